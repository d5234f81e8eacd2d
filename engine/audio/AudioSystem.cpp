/*
 * After a frame, refreshes the distance fades first and then steps the audio service, so the step
 * runs with the new gains. Shutdown cuts the sources before it forgets them.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

Mixer& AudioSystem::mixer() {
    return service_.mixer();
}

std::optional<glm::vec3> AudioSystem::ListenerPosition() const {
    const SceneObject* camera = scene_.mainCamera();
    if (!camera) return std::nullopt;
    return camera->transform().position();
}

void AudioSystem::AfterFrame(float dt) {
    // Hidden or disabled sources are stopped, so only live ones need their distance fade.
    for (AudioSource* source : sources_)
        if (source->isActiveAndEnabled()) source->UpdateSpatialGain();
    service_.Step(RealSeconds(dt));
}

double AudioSystem::RealSeconds(float dt) {
    const float scale = scene_.time().timeScale;
    // At a time scale of 0.5, a dt of 0.01 means 0.02 real seconds. At scale 0 the division is
    // skipped and the previous length stands in.
    if (scale > 0.0f) lastRealSeconds_ = static_cast<double>(dt) / scale;
    return lastRealSeconds_;
}

void AudioSystem::Shutdown() {
    for (AudioSource* source : sources_) source->Cut();
    sources_.clear();
}

}  // namespace engine
