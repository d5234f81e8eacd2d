#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/Mixer.h"

namespace engine {

// The sound card, through SDL2's audio subsystem: its callback pulls the mix from a Mixer on SDL's audio
// thread. SDL chooses the driver; the environment variable SDL_AUDIODRIVER picks one by name ("dummy" plays
// into nothing where there is no sound card, "disk" writes the raw stream to the file SDL_DISKAUDIOFILE).
//
// The mixer must outlive the device; closing (or destroying) the device waits for a running callback.
class AudioDevice {
  public:
    static constexpr int kBufferFrames = 1024;  // about 21 ms at 48 kHz [Units: sample frames]

    explicit AudioDevice(Mixer& mixer) : mixer_(mixer) {}
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice() { Close(); }

    // Opens the output as 32-bit float stereo at the mixer's rate and starts playing. On failure logs a
    // warning with SDL's reason and returns false: the game goes on without sound (the mixer can then be run
    // by Advance). Opening an open device does nothing.
    bool Open();
    void Close();

    bool isOpen() const { return device_ != 0; }
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", "disk", ...), empty when closed.
    std::string driverName() const;

  private:
    static void Pull(void* mixer, std::uint8_t* stream, int bytes);
    void Fail(const std::string& what);

    Mixer& mixer_;
    std::uint32_t device_ = 0;
};

}  // namespace engine
