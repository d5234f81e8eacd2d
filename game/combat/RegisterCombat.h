#pragma once

// Registers the bomb, blast, hit-point, weapon, auto-aim and knockback component classes with the engine's
// registry.
void RegisterCombatComponents();
