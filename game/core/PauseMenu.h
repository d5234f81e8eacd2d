#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace engine {
class Mixer;
class SceneObject;
class Text;
}  // namespace engine

class PhoneVibro;

// The pause screen. Escape, a gamepad's start button or the window losing focus stops the game's clock and shows
// `screen`, whose rows are Resume, Music volume, Sound volume, Vibration and Quit. Keys and the d-pad move
// between the rows and change the selected one; clicks and touches press the screen's Buttons. Volumes and the
// vibration switch are stored with the progress and applied at once.
class PauseMenu : public engine::Component {
  public:
    enum Row { kResume, kMusic, kSound, kVibration, kQuit, kRowCount };

    engine::SceneObject* screen = nullptr;
    // The rows in the order of Row; each row's Image shows whether it is selected.
    std::vector<engine::SceneObject*> rows;
    engine::Text* musicValue = nullptr;
    engine::Text* soundValue = nullptr;
    engine::Text* vibrationValue = nullptr;
    engine::Color rowColor{0.18f, 0.2f, 0.3f, 0.95f};
    engine::Color selectedColor{0.22f, 0.48f, 0.9f, 1.0f};
    float volumeStep = 0.1f;
    // Buzzes when vibration is switched on, for `vibroPreviewTime` (in PhoneVibro's tenths of a second); without
    // it the switch gives the motor's short pop.
    PhoneVibro* vibro = nullptr;
    float vibroPreviewTime = 1.5f;

    void Fields(engine::FieldVisitor& v) override;
    // "Pause", "Resume", "MusicDown", "MusicUp", "SoundDown", "SoundUp", "ToggleVibration", "Quit".
    void Operations(engine::OperationList& ops) override;

    bool paused() const { return paused_; }
    int selected() const { return selected_; }

    void Pause();
    void Resume();
    void ChangeMusic(int steps);
    void ChangeSound(int steps);
    void ToggleVibration();
    void Quit();

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    void Navigate();
    void Select(int row);
    void Activate();
    void Adjust(int steps);
    void PreviewVibration();
    float Stepped(float volume, int steps) const;
    engine::Mixer* mixer() const;
    void Refresh();

    bool paused_ = false;
    float resumeScale_ = 1.0f;
    int selected_ = kResume;
};
