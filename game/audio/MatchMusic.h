#pragma once

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

// The scene's music through the audio manager: the match track fades in when the scene starts, and at game
// over the results track crossfades in over it.
class MatchMusic : public engine::Component {
  public:
    engine::AudioClip* matchTrack = nullptr;
    engine::AudioClip* resultsTrack = nullptr;
    float volume = 0.7f;
    float fadeInTime = 1.0f;
    float crossFadeTime = 2.0f;

    void Fields(engine::FieldVisitor& v) override;

    // Bus handler of OnGameOver.
    void GameOverEvent();

  protected:
    void OnFirstFrame() override;

  private:
    bool resultsStarted = false;
};
