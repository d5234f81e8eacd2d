/*
 * Hooks audio into the engine's shared registry and asset database: one component type, two asset
 * type names, and a lookup function handed over as an asset provider.
 */
#include "engine/audio/RegisterAudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/BuiltinAudioAssets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/data/AssetDatabase.h"

namespace engine {

void RegisterAudioComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<AudioSource>("AudioSource");
    registry.NameAsset<AudioClip>("AudioClip");
    registry.NameAsset<AudioMixerGroup>("AudioMixerGroup");
    AssetDatabase::AddProvider(&BuiltinAudioAssets::Lookup);
}

}  // namespace engine
