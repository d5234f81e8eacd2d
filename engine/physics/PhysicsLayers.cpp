/*
 * Translates between layer numbers and names through one table; layers without an entry in it,
 * such as 8, give an empty name.
 */
#include "engine/physics/PhysicsLayers.h"

#include <array>

namespace engine {
namespace {

// The index is the layer number, so the order must match the constants in PhysicsLayers.
constexpr std::array<std::string_view, 8> kNames = {"Default", "Floor",    "Wall",    "Fighter",
                                                    "Bomb",    "HeldBomb", "Trigger", "Debris"};

}  // namespace

std::string_view PhysicsLayers::Name(int layer) {
    return layer >= 0 && layer < static_cast<int>(kNames.size()) ? kNames[layer] : std::string_view{};
}

int PhysicsLayers::FromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
