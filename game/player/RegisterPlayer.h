#pragma once

// Registers the player-avatar component classes and the PlayerData asset with the engine's registry.
void RegisterPlayerComponents();
