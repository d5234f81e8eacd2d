/*
 * Stops the scene's clock while a menu is shown and turns key, pad and click presses into changes
 * of the stored sound and vibration settings. OnFrame opens or closes the menu and otherwise hands
 * the input to Navigate, which presses a Button or works on the selected row. The store is the one
 * source of the values: each change writes there and then calls Refresh, which reads them back for
 * the labels. Pause and Resume must pair up, because the time scale saved by one is restored by
 * the other.
 */
#include "game/core/PauseMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/OperationList.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Vibrator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/PhoneVibro.h"
#include "game/audio/SoundSettings.h"
#include "game/core/ScreenButtons.h"

namespace {

// Rounds to the nearest whole percent instead of cutting off, so 0.296 shows as 30%.
std::string Percent(float volume) {
    return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
}

}  // namespace

void PauseMenu::Fields(engine::FieldVisitor& v) {
    v.Field("screen", screen, engine::field::Required());
    v.Field("rows", rows);
    v.Field("musicValue", musicValue);
    v.Field("soundValue", soundValue);
    v.Field("vibrationValue", vibrationValue);
    v.Field("rowColor", rowColor, engine::field::Range(0, 1));
    v.Field("selectedColor", selectedColor, engine::field::Range(0, 1));
    v.Field("volumeStep", volumeStep, engine::field::Above(0).AtMost(1));
    v.Field("vibro", vibro);
    v.Field("vibroPreviewTime", vibroPreviewTime, engine::field::AtLeast(0).Units("0.1 s"));
}

void PauseMenu::Operations(engine::OperationList& ops) {
    ops.Add("Pause", [this] { Pause(); });
    ops.Add("Resume", [this] { Resume(); });
    ops.Add("MusicDown", [this] { ChangeMusic(-1); });
    ops.Add("MusicUp", [this] { ChangeMusic(1); });
    ops.Add("SoundDown", [this] { ChangeSound(-1); });
    ops.Add("SoundUp", [this] { ChangeSound(1); });
    ops.Add("ToggleVibration", [this] { ToggleVibration(); });
    ops.Add("Quit", [this] { Quit(); });
}

void PauseMenu::OnFirstFrame() {
    if (rows.size() != kRowCount)
        engine::Log::Error(
            "PauseMenu: 'rows' must list Resume, Music, Sound, Vibration and Quit; keys and the "
            "d-pad will not move between them",
            &object());
    // Hidden until Pause shows it, whatever state the scene saved it in.
    if (screen) screen->SetActive(false);
}

void PauseMenu::OnFrame() {
    const engine::Input& in = scene().runtime().input();
    if (!paused_) {
        // Losing focus can only open the menu; regaining it does not resume. The return below
        // keeps the press that opened the menu from also closing it in the same frame.
        if (in.menu.pause || in.focusLost) Pause();
        return;
    }
    if (in.menu.pause) {
        Resume();
        return;
    }
    Navigate();
}

// Runs only while paused, and Pause refuses to start without a screen, which is why `screen` is
// used unchecked. A click that hits a Button ends the frame's input, while a miss lets the keys
// through. Moves come before Adjust and Activate, so those act on the row just selected.
void PauseMenu::Navigate() {
    const engine::Input::MenuPresses& menu = scene().runtime().input().menu;
    if (menu.click && ScreenButtons::PressAt(*screen, menu.clickPoint)) return;
    if (menu.up) Select(selected_ - 1);
    if (menu.down) Select(selected_ + 1);
    if (menu.left) Adjust(-1);
    if (menu.right) Adjust(1);
    if (menu.confirm) Activate();
}

// The clock stops where the game had it, and starts again from there on Resume.
void PauseMenu::Pause() {
    // A second Pause would save the stopped clock's 0 as the scale to restore, and Resume would
    // then leave the game frozen.
    if (paused_ || !screen) return;
    paused_ = true;
    engine::Time& time = scene().time();
    resumeScale_ = time.timeScale;
    time.timeScale = 0.0f;
    screen->SetActive(true);
    // Each pause starts on the top row; Select also refreshes the labels, so they show the stored
    // values.
    Select(kResume);
}

void PauseMenu::Resume() {
    // Without a pause to end, restoring would overwrite the game's current time scale with an old
    // one.
    if (!paused_) return;
    paused_ = false;
    scene().time().timeScale = resumeScale_;
    screen->SetActive(false);
}

void PauseMenu::ChangeMusic(int steps) {
    engine::KeyValueStore& store = scene().runtime().store();
    SoundSettings::SetMusicVolume(store, mixer(), Stepped(SoundSettings::MusicVolume(store), steps));
    Refresh();
}

void PauseMenu::ChangeSound(int steps) {
    engine::KeyValueStore& store = scene().runtime().store();
    SoundSettings::SetEffectsVolume(store, mixer(), Stepped(SoundSettings::EffectsVolume(store), steps));
    Refresh();
}

// Switching vibration on gives a short buzz, so the player feels what was switched.
void PauseMenu::ToggleVibration() {
    engine::KeyValueStore& store = scene().runtime().store();
    const bool on = !SoundSettings::Vibration(store);
    SoundSettings::SetVibration(store, on);
    if (on) PreviewVibration();
    Refresh();
}

void PauseMenu::PreviewVibration() {
    if (vibro)
        vibro->Vibrate(vibroPreviewTime);
    else
        engine::Vibrator::Device().Pop();
}

void PauseMenu::Quit() {
    engine::Device::Quit();
}

void PauseMenu::Select(int row) {
    // Wraps at both ends. C++ keeps the sign in a remainder, so the row count is added before the
    // second one: up from row 0 gives -1, then 4, which is Quit; down from Quit gives 5, then 0.
    selected_ = (row % kRowCount + kRowCount) % kRowCount;
    Refresh();
}

void PauseMenu::Activate() {
    switch (selected_) {
        case kResume:
            Resume();
            break;
        case kVibration:
            ToggleVibration();
            break;
        case kQuit:
            Quit();
            break;
        // Confirm does nothing on the two volume rows, which only left and right change.
        default:
            break;
    }
}

void PauseMenu::Adjust(int steps) {
    switch (selected_) {
        case kMusic:
            ChangeMusic(steps);
            break;
        case kSound:
            ChangeSound(steps);
            break;
        case kVibration:
            // A switch has two states, so left and right both flip it and the direction is
            // ignored.
            ToggleVibration();
            break;
        default:
            break;
    }
}

// Volumes move on a grid of whole steps, so repeated presses land on round values.
float PauseMenu::Stepped(float volume, int steps) const {
    // Guards the division below; with no usable step the volume stays as it is.
    if (volumeStep <= 0.0f) return volume;
    // With a step of 0.1, a stored 0.72 snaps to 7 steps, so one press up gives 0.8 and one down
    // 0.6. The clamp holds the ends: up from 1.0 stays at 1.0.
    const float grid = std::round(volume / volumeStep);
    return std::clamp((grid + static_cast<float>(steps)) * volumeStep, 0.0f, 1.0f);
}

// Null when the scene has no audio system; the volume setters receive that null as it is.
engine::Mixer* PauseMenu::mixer() const {
    auto* audio = scene().system<engine::AudioSystem>();
    return audio ? &audio->mixer() : nullptr;
}

void PauseMenu::Refresh() {
    const engine::KeyValueStore& store = scene().runtime().store();
    if (musicValue) musicValue->SetText(Percent(SoundSettings::MusicVolume(store)));
    if (soundValue) soundValue->SetText(Percent(SoundSettings::EffectsVolume(store)));
    if (vibrationValue) vibrationValue->SetText(SoundSettings::Vibration(store) ? "On" : "Off");
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (auto* image = rows[i] ? rows[i]->GetComponent<engine::Image>() : nullptr)
            image->SetColor(static_cast<int>(i) == selected_ ? selectedColor : rowColor);
}
