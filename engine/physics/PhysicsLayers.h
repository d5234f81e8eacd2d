#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The layers the game puts its objects on (SceneObject::layer, 0..31) and their names. The default collision
// matrix (CollisionMatrix) lets every pair collide except:
//   HeldBomb with Fighter, Bomb, HeldBomb and Debris: a bomb held at a hand never shoves its holder or other
//     fighters; it still meets floors, walls and trigger volumes (water);
//   Trigger with anything but Fighter: volumes that only look for fighters (auto-aim, bomb ranges, touch
//   areas)
//     skip floors, walls and each other, which keeps their tests cheap. Volumes that must see scenery
//     (blasts, water, pickups) stay on Default.
// Unnamed layers (8..31) collide with everything except Trigger.
class PhysicsLayers {
  public:
    static constexpr int Default = 0;
    static constexpr int Floor = 1;
    static constexpr int Wall = 2;
    static constexpr int Fighter = 3;
    static constexpr int Bomb = 4;
    static constexpr int HeldBomb = 5;
    static constexpr int Trigger = 6;
    static constexpr int Debris = 7;  // pieces, bricks, hats
    static constexpr int kCount = 32;
    static constexpr std::uint32_t kAll = 0xffffffffu;

    static constexpr bool Valid(int layer) { return layer >= 0 && layer < kCount; }
    // The bit of one layer in a layer mask; 0 for a layer outside 0..31.
    static constexpr std::uint32_t Mask(int layer) { return Valid(layer) ? 1u << layer : 0u; }
    // "Default", "Floor", ...; empty for an unnamed layer.
    static std::string_view Name(int layer);
    // The layer of a name, or -1.
    static int FromName(std::string_view name);
};

}  // namespace engine
