#pragma once

namespace engine {

// Registers the render components and the Material asset with the component registry. Safe to call again.
void RegisterRenderComponents();

}  // namespace engine
