#pragma once

#include <cstdint>

namespace engine {

// What a piece of navigation geometry is to agents: floor they may walk on, or solid they only walk around.
enum class NavArea : std::uint8_t { Walkable, NotWalkable };

}  // namespace engine
