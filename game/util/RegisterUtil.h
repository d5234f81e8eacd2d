#pragma once

// Registers the scene utilities and the development test components with the component registry.
void RegisterUtilComponents();
