#pragma once

// Registers the scene utilities, the development test components and the editor note asset with the registry.
void RegisterUtilComponents();
