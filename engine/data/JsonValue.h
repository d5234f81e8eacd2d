#pragma once

#include <climits>
#include <cmath>
#include <glm/glm.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// How one field type is written in JSON: Parse reads it (false on a value of another shape), kExpected names
// the shape for messages ("expected a number, got \"fast\""), ToJson writes it back.
template <class T>
struct JsonValue;

template <>
struct JsonValue<bool> {
    static constexpr const char* kExpected = "true or false";
    static bool Parse(const nlohmann::json& j, bool& out) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    }
    static nlohmann::json ToJson(bool v) { return v; }
};

template <>
struct JsonValue<int> {
    static constexpr const char* kExpected = "an integer";
    static constexpr const char* kPlural = "integers";
    // Whole numbers written with a fraction part (3.0) are accepted.
    static bool Parse(const nlohmann::json& j, int& out) {
        if (!j.is_number()) return false;
        const double d = j.get<double>();
        if (d != std::floor(d) || d < INT_MIN || d > INT_MAX) return false;
        out = static_cast<int>(d);
        return true;
    }
    static nlohmann::json ToJson(int v) { return v; }
};

template <>
struct JsonValue<float> {
    static constexpr const char* kExpected = "a number";
    static constexpr const char* kPlural = "numbers";
    // A number beyond a float's range (1e300) is refused: narrowing it is undefined, and an infinite speed or
    // size would poison physics and drawing.
    static bool Parse(const nlohmann::json& j, float& out) {
        if (!j.is_number()) return false;
        const double d = j.get<double>();
        if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
        out = static_cast<float>(d);
        return true;
    }
    static nlohmann::json ToJson(float v) { return v; }
};

template <>
struct JsonValue<std::string> {
    static constexpr const char* kExpected = "a string";
    static constexpr const char* kPlural = "strings";
    static bool Parse(const nlohmann::json& j, std::string& out) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
    static nlohmann::json ToJson(const std::string& v) { return v; }
};

// Vectors and colours are arrays of numbers: [x, y], [x, y, z], [r, g, b, a].
template <glm::length_t L>
struct JsonValue<glm::vec<L, float, glm::defaultp>> {
    using Vec = glm::vec<L, float, glm::defaultp>;
    static constexpr const char* kExpected = L == 2   ? "an array of 2 numbers [x, y]"
                                             : L == 3 ? "an array of 3 numbers [x, y, z]"
                                                      : "an array of 4 numbers [r, g, b, a]";
    static constexpr const char* kPlural = L == 2   ? "[x, y] arrays"
                                           : L == 3 ? "[x, y, z] arrays"
                                                    : "[r, g, b, a] arrays";
    static bool Parse(const nlohmann::json& j, Vec& out) {
        if (!j.is_array() || j.size() != static_cast<std::size_t>(L)) return false;
        for (glm::length_t i = 0; i < L; ++i) {
            if (!JsonValue<float>::Parse(j[static_cast<std::size_t>(i)], out[i])) return false;
        }
        return true;
    }
    static nlohmann::json ToJson(const Vec& v) {
        nlohmann::json out = nlohmann::json::array();
        for (glm::length_t i = 0; i < L; ++i) out.push_back(v[i]);
        return out;
    }
};

template <class T>
struct JsonValue<std::vector<T>> {
    static inline const std::string kExpected = std::string("an array of ") + JsonValue<T>::kPlural;
    static bool Parse(const nlohmann::json& j, std::vector<T>& out) {
        if (!j.is_array()) return false;
        std::vector<T> items(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!JsonValue<T>::Parse(j[i], items[i])) return false;
        out = std::move(items);
        return true;
    }
    static nlohmann::json ToJson(const std::vector<T>& v) {
        nlohmann::json out = nlohmann::json::array();
        for (const T& item : v) out.push_back(JsonValue<T>::ToJson(item));
        return out;
    }
};

}  // namespace engine
