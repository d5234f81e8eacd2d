#pragma once

namespace engine {

// Registers the components of engine/data (Button, TimedCall) with the registry. Safe to call again.
void RegisterDataComponents();

}  // namespace engine
