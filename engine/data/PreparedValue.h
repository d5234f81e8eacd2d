#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace engine {

// A reference field's value as a file sets it: unset (null), a named asset or template, or an object of the
// prepared tree with, for component references, the index of the component on that object.
struct PreparedRef {
    RefKind kind = RefKind::Object;
    const void* named = nullptr;  // asset or template, as a pointer to its base class
    int node = -1;                // object index in the prepared tree
    int component = -1;           // component index on that object
    std::string componentType{};  // registered class of that component

    bool internal() const { return node >= 0; }
};

// The item count a file gives a list of records.
struct RecordCount {
    std::size_t count = 0;
};

using PreparedValue = std::variant<bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4, std::vector<int>,
                                   std::vector<float>, std::vector<std::string>, std::vector<glm::vec3>,
                                   std::vector<glm::vec4>, PreparedRef, std::vector<PreparedRef>, RecordCount>;

// One value a file sets, keyed by the position of its field in the component's visiting order (every Value,
// Reference, ReferenceList, BeginRecord and BeginRecordList call counts one).
struct FieldEntry {
    std::uint32_t index = 0;
    PreparedValue value;
};

// The values one file sets on one component, in visiting order; fields it does not set keep their defaults.
using FieldLayer = std::vector<FieldEntry>;

}  // namespace engine
