/*
 * Turns values into JSON text through one overload per type. Objects become quoted names, floats
 * go through the double version, and vectors are arrays built from their parts.
 */
#include "engine/core/TraceValue.h"

#include <cmath>
#include <cstdio>

#include "engine/core/SceneObject.h"

namespace engine {

std::string JsonString(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string TraceName(const SceneObject& object) {
    return object.name() + "#" + std::to_string(object.id());
}

std::string TraceValue(const SceneObject* object) {
    return object ? JsonString(TraceName(*object)) : "null";
}
std::string TraceValue(int v) {
    return std::to_string(v);
}
std::string TraceValue(bool v) {
    return v ? "true" : "false";
}
std::string TraceValue(float v) {
    return TraceValue(static_cast<double>(v));
}

std::string TraceValue(double v) {
    // JSON has no way to write NaN or infinity.
    if (!std::isfinite(v)) return "null";
    char buf[32];
    // Six significant digits hide the noise of widened floats: 0.1f prints as 0.1.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::string TraceValue(const glm::vec3& v) {
    return "[" + TraceValue(v.x) + "," + TraceValue(v.y) + "," + TraceValue(v.z) + "]";
}

}  // namespace engine
