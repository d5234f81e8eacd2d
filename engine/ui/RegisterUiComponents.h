#pragma once

namespace engine {

// Registers the screen-interface components and the Sprite asset with the component registry. Safe to call
// again.
void RegisterUiComponents();

}  // namespace engine
