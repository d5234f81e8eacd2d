#pragma once

namespace engine {

// The sides of the drawn "cylinder" mesh; the navigation mesh reads a CylinderCollider as a prism of as many.
inline constexpr int kCylinderSides = 24;

}  // namespace engine
