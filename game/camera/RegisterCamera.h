#pragma once

// Registers the camera rig, shake and view-cone components under their class names.
void RegisterCameraComponents();
