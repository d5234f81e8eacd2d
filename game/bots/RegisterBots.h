#pragma once

// Registers the bot component classes with the engine's registry.
void RegisterBotsComponents();
