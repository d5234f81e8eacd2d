#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/data/PreparedValue.h"

namespace engine {

// A component as a file describes it. Layers apply in order: a template's own values, then each override
// written over it by a file that places the template.
struct PreparedComponent {
    std::string type{};
    bool enabled = true;
    std::vector<FieldLayer> layers{};
};

// An object as a file describes it, with its parent's index in the prepared tree (-1 at the top).
struct PreparedNode {
    std::string name{};
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int parent = -1;
    std::vector<PreparedComponent> components{};
};

}  // namespace engine
