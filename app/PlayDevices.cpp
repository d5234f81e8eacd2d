#include "app/PlayDevices.h"

#include "engine/audio/AudioService.h"
#include "engine/audio/BuiltinAudioAssets.h"

namespace app {

PlayDevices::PlayDevices(engine::AudioService& audio) : audio_(audio), sound_(audio.mixer()) {
    // A sound device mixes in real time, so every clip is drawn now rather than on its first mix.
    if (sound_.Open()) engine::BuiltinAudioAssets::Instance().clips().DrawAll();
    audio_.AttachDevice(&sound_);
    engine::Vibrator::Install(&vibrator_);
}

PlayDevices::~PlayDevices() {
    engine::Vibrator::Install(nullptr);
    // Closed before it is detached, so the device and the frames never run the mix at the same time.
    sound_.Close();
    audio_.AttachDevice(nullptr);
}

}  // namespace app
