/*
 * Compiles a vertex and a fragment source, links them into one GL program and remembers its
 * uniforms' locations by name. Compile returns a compiled shader or throws, so the constructor
 * links only stages that compiled. Building, looking up and destroying all need the GL context
 * current.
 */
#include "engine/render/ShaderProgram.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kDesktopHeader = "#version 330 core\n";

GLuint Compile(std::string_view program, GLenum type, std::string_view body) {
    const std::string source = std::string(kDesktopHeader) + std::string(body);
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra byte stays zero, so the log is a terminated string even when the driver reports a
    // length of 0.
    std::vector<char> log(static_cast<std::size_t>(length) + 1);
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error("shader \"" + std::string(program) + "\" (" +
                             (type == GL_VERTEX_SHADER ? "vertex" : "fragment") + "): " + log.data());
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertex, std::string_view fragment) : name_(name) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Still attached, the shaders are only marked for deletion here and go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return;
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    // The destructor does not run for an object whose constructor throws, so the program is freed
    // here, after its log is read.
    glDeleteProgram(program_);
    throw std::runtime_error("shader \"" + name_ + "\": link failed: " + log);
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program_);
}

// A location of -1 is cached too, so a missing name asks the driver once.
GLint ShaderProgram::Uniform(std::string_view name) {
    const auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint location = glGetUniformLocation(program_, std::string(name).c_str());
    uniforms_.emplace(std::string(name), location);
    return location;
}

}  // namespace engine
