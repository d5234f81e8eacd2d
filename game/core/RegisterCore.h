#pragma once

// Registers the match-core component classes with the engine's registry.
void RegisterCoreComponents();
