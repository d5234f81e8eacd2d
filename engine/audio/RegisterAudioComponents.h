#pragma once

namespace engine {

// Registers AudioSource with the registry and makes the synthesised clips and the mixer groups findable by
// name in every scene, template and asset file. Safe to call again.
void RegisterAudioComponents();

}  // namespace engine
