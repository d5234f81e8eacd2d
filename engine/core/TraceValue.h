#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

// JSON text of values written to traces; scene objects appear as "Name#id".
std::string JsonString(std::string_view s);
std::string TraceValue(const SceneObject* object);
std::string TraceValue(int v);
std::string TraceValue(float v);
std::string TraceValue(double v);
std::string TraceValue(bool v);
std::string TraceValue(const glm::vec3& v);
// "Name#id", the way traces and state dumps name an object.
std::string TraceName(const SceneObject& object);

}  // namespace engine
