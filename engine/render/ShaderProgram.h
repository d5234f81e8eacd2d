#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/GlApi.h"

namespace engine {

// A linked vertex + fragment program. Sources are written in the GLSL ES 3.0 subset without a version line;
// the desktop header (#version 330 core) is added here, and a phone build would add "#version 300 es" and a
// default precision instead.
class ShaderProgram {
  public:
    // Throws std::runtime_error with the compiler's log, naming the program.
    ShaderProgram(std::string_view name, std::string_view vertex, std::string_view fragment);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    // -1 when the program has no such uniform (the driver removed an unused one); setting it is then a no-op.
    GLint Uniform(std::string_view name);
    void Set(std::string_view name, float v) { glUniform1f(Uniform(name), v); }
    void Set(std::string_view name, int v) { glUniform1i(Uniform(name), v); }
    void Set(std::string_view name, const glm::vec2& v) { glUniform2fv(Uniform(name), 1, &v[0]); }
    void Set(std::string_view name, const glm::vec3& v) { glUniform3fv(Uniform(name), 1, &v[0]); }
    void Set(std::string_view name, const glm::vec4& v) { glUniform4fv(Uniform(name), 1, &v[0]); }
    void Set(std::string_view name, const glm::mat4& v) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, &v[0][0]); }

  private:
    std::string name_;
    GLuint program_ = 0;
    std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace engine
