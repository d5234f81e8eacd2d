#pragma once

namespace engine {

// Registers NavSurface and NavAgent by their class names.
void RegisterNavComponents();

}  // namespace engine
