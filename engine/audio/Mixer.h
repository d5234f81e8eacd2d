#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerGroup.h"
#include "engine/audio/MixerVoice.h"

namespace engine {

// Handle of a mixer source; 0 is none. Handles are never reused.
using SourceId = std::uint32_t;

// Mixes sound sources through the groups Master, Music and SFX into a stereo stream.
//
// Two sides, on two threads. The game thread creates, sets, plays and stops sources and sets group volumes;
// every such call only queues a command under a lock. The audio thread calls Render (or Advance), which first
// applies all queued commands in order, then mixes, then publishes each source's playing state. The game side
// never touches the voices; IsPlaying combines what the game last asked for with the latest published state:
// a source told to play counts as playing until the audio side reports that very Play finished.
//
// Clips are read by the audio thread while they play: a clip must outlive every source that holds it.
class Mixer {
  public:
    static constexpr int kDefaultSampleRate = AudioClip::kDefaultSampleRate;  // [Units: Hz]
    // Group volumes are kept between these; at the floor a group is silent. [Units: dB]
    static constexpr float kSilentDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;
    // The exposed parameter that sets the Music group's volume in decibels.
    static constexpr std::string_view kMusicVolumeParameter = "VolumeMusic";

    explicit Mixer(int sampleRate = kDefaultSampleRate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // 20·log10(volume), or the silent floor for a volume of 0 or less.
    static float LinearToDecibels(float volume);
    // 10^(decibels/20), and exactly 0 at or below the silent floor.
    static float DecibelsToGain(float decibels);

    // Game thread. Calls naming a source that does not exist (destroyed, or never made) log a warning and do
    // nothing.
    SourceId CreateSource(MixerGroup group = MixerGroup::Sfx);
    void DestroySource(SourceId source);
    // Stops the source; the clip plays at the next Play. nullptr leaves it without a clip.
    void SetClip(SourceId source, const AudioClip* clip);
    // Clamped to 0..1.
    void SetVolume(SourceId source, float volume);
    // Playback rate: 2 plays twice as fast and an octave up. Must be above 0; other values are refused.
    void SetPitch(SourceId source, float pitch);
    void SetLoop(SourceId source, bool loop);
    // The owner's distance fade, clamped to 0..1.
    void SetSpatialGain(SourceId source, float gain);
    void SetGroup(SourceId source, MixerGroup group);
    // Plays the clip from its start (again, if it is playing). Without a clip nothing plays.
    void Play(SourceId source);
    // Stops the clip and the source's one-shots.
    void Stop(SourceId source);
    // Plays `clip` once on the source, over its own clip, at volume × `volumeScale`.
    void PlayOneShot(SourceId source, const AudioClip& clip, float volumeScale = 1.0f);
    // Whether the source's own clip is playing; one-shots do not count.
    bool IsPlaying(SourceId source) const;
    // Seconds into the source's own clip as the audio side last reported it; 0 when it is not playing.
    float Position(SourceId source) const;

    // Clamped between the silent floor and kMaxDecibels.
    void SetGroupVolume(MixerGroup group, float decibels);
    float GroupVolume(MixerGroup group) const;
    // Exposed parameters by name: "VolumeMusic" is the Music group's volume. An unknown name logs a warning
    // and returns false.
    bool SetParameter(std::string_view name, float decibels);
    std::optional<float> GetParameter(std::string_view name) const;

    // Audio thread. Applies the queued commands, adds every source into `stereoOut` (`frames` interleaved
    // left/right pairs, overwritten, clipped to [-1, 1]) and publishes the playing state.
    void Render(float* stereoOut, int frames);
    // Applies the queued commands and runs the sources on by `frames` without sound, so that clips still end
    // on time where there is no device (headless runs, a device that failed to open).
    void Advance(int frames);

    int sampleRate() const { return sampleRate_; }

  private:
    struct Command {
        enum class Kind {
            Create,
            Destroy,
            Clip,
            Volume,
            Pitch,
            Loop,
            SpatialGain,
            Group,
            Play,
            Stop,
            OneShot,
            GroupVolume
        };
        Kind kind;
        SourceId source = 0;
        const AudioClip* clip = nullptr;
        float value = 0.0f;
        bool flag = false;
        MixerGroup group = MixerGroup::Master;
        std::uint32_t generation = 0;
    };

    // What the game side knows of a source.
    struct SourceState {
        bool hasClip = false;
        bool playing = false;
        std::uint32_t generation = 0;  // of the last Play
    };

    // A source on the audio side, kept in order of the handle so the mix adds them in a fixed order.
    struct Voice {
        SourceId source;
        MixerGroup group;
        MixerVoice voice;
    };

    // A source's state as the audio side last published it.
    struct Status {
        SourceId source;
        std::uint32_t generation;
        bool playing;
        float seconds;  // into the clip
    };

    // Game side.
    SourceState* Find(SourceId source, std::string_view operation);
    // The audio side's latest report on a source, if any; call with statusMutex_ held.
    const Status* Published(SourceId source) const;
    void Send(const Command& command);
    static std::optional<MixerGroup> ParameterGroup(std::string_view name);

    // Audio side.
    void ApplyCommands();
    void Apply(const Command& command);
    Voice* FindVoice(SourceId source);
    float GroupGain(MixerGroup group) const;
    void Publish();

    const int sampleRate_;

    // Game thread only.
    std::map<SourceId, SourceState> sources_;
    SourceId lastSource_ = 0;
    std::array<float, kMixerGroups.size()> groupDecibels_{};

    std::mutex commandMutex_;
    std::vector<Command> pending_;  // guarded by commandMutex_

    mutable std::mutex statusMutex_;
    std::vector<Status> published_;  // guarded by statusMutex_, ordered by handle

    // Audio thread only.
    std::vector<Command> applying_;
    std::vector<Voice> voices_;
    std::array<float, kMixerGroups.size()> groupGains_;
    std::vector<float> mono_;
    std::vector<Status> status_;
};

}  // namespace engine
