#pragma once

#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

// A sound on a scene object: a clip with its volume, pitch and looping, played through a mixer group. Plain
// state for the game; the scene's AudioSystem carries it to the mixer. A source marked "play while shown"
// (playOnEnable) starts when it becomes active and enabled; every source stops when it stops being so.
// Spatial sources fade with their distance to the listener: full up to minDistance, falling linearly to
// silence at maxDistance.
//
// In a scene without an AudioSystem (file checks, tests of other parts) the settings are kept and nothing
// plays.
class AudioSource : public Component {
  public:
    static constexpr float kDefaultMinDistance = 1.0f;
    static constexpr float kDefaultMaxDistance = 30.0f;

    AudioSource() = default;
    ~AudioSource() override;

    void Fields(FieldVisitor& v) override;

    AudioClip* clip() const { return clip_; }
    // Stops the source; the new clip plays at the next Play.
    void SetClip(AudioClip* clip);
    float volume() const { return volume_; }
    // Kept within 0..1.
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    // Playback rate (2: twice as fast, an octave up); must be above 0, other values are refused with a warning.
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool playOnEnable() const { return playOnEnable_; }
    void SetPlayOnEnable(bool play) { playOnEnable_ = play; }
    bool spatial() const { return spatial_; }
    void SetSpatial(bool spatial);
    // Null plays through Master.
    const AudioMixerGroup* output() const { return output_; }
    void SetOutput(AudioMixerGroup* group);
    MixerGroup outputGroup() const;

    // Plays the clip from its start. Needs the source active and enabled and a clip.
    void Play();
    void Stop();
    // Plays `clip` once over whatever the source plays, at its volume times `volumeScale`.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    // Whether the source's own clip is playing (one-shots do not count).
    bool isPlaying() const;
    // Seconds into the clip; 0 when not playing.
    float time() const;
    // How long the clip lasts at this pitch: its length over the pitch; 0 without a clip.
    float clipLength() const;
    // The distance fade of a spatial source heard from `distance` away.
    float DistanceGain(float distance) const;

    // For the AudioSystem: refreshes the distance fade after a frame; forgets the mixer source when the scene
    // is discarded.
    void UpdateSpatialGain();
    void Cut();

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    // The mixer source, made on first need with the current settings; 0 when the scene has no AudioSystem.
    SourceId Source();
    Mixer* mixer() const;

    AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnEnable_ = false;
    bool spatial_ = false;
    float minDistance_ = kDefaultMinDistance;
    float maxDistance_ = kDefaultMaxDistance;
    AudioMixerGroup* output_ = nullptr;

    AudioSystem* system_ = nullptr;
    SourceId source_ = 0;
    bool cut_ = false;
    float spatialGain_ = 1.0f;  // as last sent to the mixer
};

}  // namespace engine
