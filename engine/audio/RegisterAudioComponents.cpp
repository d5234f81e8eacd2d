#include "engine/audio/RegisterAudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/BuiltinAudioAssets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/data/AssetDatabase.h"

namespace engine {

void RegisterAudioComponents() {
    ComponentRegistry::Instance().Register<AudioSource>("AudioSource");
    AssetDatabase::AddProvider(&BuiltinAudioAssets::Lookup);
}

}  // namespace engine
