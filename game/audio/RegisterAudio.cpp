/*
 * Enters the audio types in the shared component registry, each under a string equal to its class
 * name. PhoneVIbrateCustom and SoundSettings are absent because their constructors are deleted and
 * they have only static methods.
 */
#include "game/audio/RegisterAudio.h"

#include "engine/core/ComponentRegistry.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioSources_Pool.h"
#include "game/audio/AudioSources_return.h"
#include "game/audio/CompositeAudioEvent.h"
#include "game/audio/MatchMusic.h"
#include "game/audio/Music_Volume.h"
#include "game/audio/PhoneVibro.h"
#include "game/audio/SimpleAudioEvent.h"
#include "game/audio/Vibration_init.h"

void RegisterAudioComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<AudioManager>("AudioManager");
    registry.Register<Music_Volume>("Music_Volume");
    registry.Register<MatchMusic>("MatchMusic");
    registry.Register<AudioSources_Pool>("AudioSources_Pool");
    registry.Register<AudioSources_return>("AudioSources_return");
    registry.Register<PhoneVibro>("PhoneVibro");
    registry.Register<Vibration_init>("Vibration_init");
    // Sound events are data assets, not components on scene objects, so they go through
    // RegisterAsset.
    registry.RegisterAsset<SimpleAudioEvent>("SimpleAudioEvent");
    registry.RegisterAsset<CompositeAudioEvent>("CompositeAudioEvent");
}
