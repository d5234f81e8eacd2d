/*
 * Connects SDL's audio callback to the mixer and balances each successful subsystem start with a
 * quit. Open starts the subsystem, opens the device and unpauses it, undoing the start if the
 * device fails; Close goes the other way. A nonzero device id is the only record of being open.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

void AudioDevice::Pull(void* mixer, std::uint8_t* stream, int bytes) {
    // A stereo float frame takes 8 bytes, so 8192 bytes are 1024 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    static_cast<Mixer*>(mixer)->Render(reinterpret_cast<float*>(stream), frames);
}

void AudioDevice::Fail(const std::string& what) {
    Log::Warning("audio device: " + what + ": " + SDL_GetError() + "; the game goes on without sound");
}

bool AudioDevice::Open() {
    if (isOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Fail("cannot start SDL audio");
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = mixer_.sampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = Pull;
    wanted.userdata = &mixer_;
    // No changes allowed: SDL converts to whatever the hardware wants, so the callback always gets our
    // format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        // Reported before the quit, while SDL still knows the driver name and the reason for the
        // failure.
        Fail(std::string("cannot open an output on driver \"") + SDL_GetCurrentAudioDriver() + "\"");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens devices paused, and the callback does not run until this call.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    if (!isOpen()) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string AudioDevice::driverName() const {
    const char* name = isOpen() ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

}  // namespace engine
