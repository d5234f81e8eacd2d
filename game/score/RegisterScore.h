#pragma once

// Registers the scoring component classes with the engine's registry.
void RegisterScoreComponents();
