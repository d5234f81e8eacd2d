#pragma once

// Registers every game component and data asset class with the engine's registry. Safe to call again.
void RegisterGameComponents();
