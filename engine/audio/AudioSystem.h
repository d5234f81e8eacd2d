#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {

class AudioService;
class AudioSource;
class Mixer;
class Scene;

// A scene's part of the sound: it knows the scene's audio sources, fades the spatial ones by their distance
// to the listener (the main camera) after every frame, and runs the run's mixer on by the frame's wall-clock
// time. When the scene is discarded every one of its sources is cut.
class AudioSystem : public SceneSystem {
  public:
    AudioSystem(Scene& scene, AudioService& service) : scene_(scene), service_(service) {}

    Mixer& mixer();
    // Where spatial sources are heard from; nullopt without a main camera (they then play unfaded).
    std::optional<glm::vec3> ListenerPosition() const;

    // Sources join when they first make their mixer source.
    void Add(AudioSource& source) { sources_.push_back(&source); }

    void AfterFrame(float dt) override;
    void Shutdown() override;

  private:
    // The frame's wall-clock length: scaled time over the time scale, or the last known length while time
    // stands still.
    double RealSeconds(float dt);

    Scene& scene_;
    AudioService& service_;
    std::vector<AudioSource*> sources_;  // in the order they joined
    double lastRealSeconds_ = 1.0 / 60.0;
};

}  // namespace engine
