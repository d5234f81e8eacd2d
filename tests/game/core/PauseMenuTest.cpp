/*
 * Drives the pause screen one frame at a time with simulated key presses, clicks and focus loss,
 * then checks what the player would notice. Each helper builds a set of presses and passes it
 * through one frame, after which the tests read the menu's state, the clock scale, the stored
 * settings, the mixer and the recorded vibrations. The quit request lives outside the fixture, so
 * it is cleared around every test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/data/RegisterDataComponents.h"
#include "engine/platform/Device.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Vibrator.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/Text.h"
#include "game/audio/RegisterAudio.h"
#include "game/core/PauseMenu.h"
#include "game/core/RegisterCore.h"
#include "tests/engine/platform/VibratorRecorder.h"
#include "tests/support/SceneFixture.h"

namespace {

using Presses = engine::Input::MenuPresses;

// The shipped pause screen over a camera, in a scene with sound.
class PauseMenuTest : public ::testing::Test {
  protected:
    PauseMenuTest() : scenes(std::filesystem::path(STICKBLAST_TEST_DIR).parent_path() / "assets") {
        engine::RegisterDataComponents();
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        engine::RegisterAudioComponents();
        RegisterAudioComponents();
        RegisterCoreComponents();
        // The audio service is captured by reference and declared before the scenes, so it is
        // destroyed after the scene whose system uses it.
        scenes.SetSceneSetup([this](engine::Scene& s) { s.AddSystem<engine::AudioSystem>(s, audio); });
        scenes.Load(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"template": "PauseScreen", "name": "PauseScreen"}]})");
        scenes.Step(test::kFrame);
        menu = &scenes.Get<PauseMenu>("PauseScreen");
        // Installed after the first frame, so the recorder holds only the vibrations asked for
        // from here on.
        recorder.Install();
        engine::Device::ClearQuit();
    }
    ~PauseMenuTest() override { engine::Device::ClearQuit(); }

    // One frame with `press` down.
    void Press(bool Presses::*press) {
        // The argument is a pointer to a member of the presses struct, so one helper can hold down
        // whichever key the caller names.
        Presses p;
        p.*press = true;
        Frame(p);
    }
    void Frame(const Presses& p, bool focusLost = false) {
        scenes.runtime().input().menu = p;
        scenes.runtime().input().focusLost = focusLost;
        scenes.Step(test::kFrame);
        // Clearing the input after the step makes a press last exactly one frame; otherwise it
        // would still be down in the next one.
        scenes.runtime().input().menu = {};
        scenes.runtime().input().focusLost = false;
    }
    void ClickOn(const std::string& path) {
        const auto r = scenes.Get<engine::RectTransform>("PauseScreen/Screen/Box/" + path).Screen();
        Presses p;
        p.click = true;
        // Aims at the centre of the control: a rectangle with min (100, 200) and size (40, 20) is
        // clicked at (120, 210).
        p.clickPoint = r.min + r.size * 0.5f;
        Frame(p);
    }
    // Uses the row's enum value as the number of down presses, so it relies on pausing with the
    // first row selected and on the enum following the order on screen. The assertion ends only
    // this helper, not the test that calls it.
    void PauseAndSelect(PauseMenu::Row row) {
        Press(&Presses::pause);
        for (int i = 0; i < row; ++i) Press(&Presses::down);
        ASSERT_EQ(menu->selected(), row);
    }
    engine::SceneObject& screen() const { return scenes.Find("PauseScreen/Screen"); }
    std::string Value(const std::string& row) const {
        return scenes.Get<engine::Text>("PauseScreen/Screen/Box/" + row + "/Value").text();
    }
    engine::KeyValueStore& store() { return scenes.runtime().store(); }
    float timeScale() { return scenes.runtime().time().timeScale; }

    engine::AudioService audio;
    test::SceneFixture scenes;
    test::VibratorRecorder recorder;
    PauseMenu* menu = nullptr;
};

// --- Pausing ---------------------------------------------------------------------------------------------------

TEST_F(PauseMenuTest, EscapeStartOrLosingFocusStopsTheClockAndShowsTheScreenAndPauseAgainResumes) {
    EXPECT_FALSE(screen().activeSelf()) << "hidden while playing";
    struct Case {
        const char* label;
        Presses presses;
        bool focusLost;
    };
    Presses pause;
    pause.pause = true;
    for (const Case& c : {Case{"pause key", pause, false}, Case{"focus lost", {}, true}}) {
        SCOPED_TRACE(c.label);
        // A scale other than 1 tells restoring the earlier value apart from simply setting the
        // clock back to normal speed.
        scenes.runtime().time().timeScale = 0.5f;
        Frame(c.presses, c.focusLost);
        EXPECT_TRUE(menu->paused());
        EXPECT_TRUE(screen().activeSelf());
        EXPECT_EQ(timeScale(), 0.0f);
        // If this second loss of focus were taken as a new pause, the saved scale would become 0
        // and the check for 0.5 below would fail.
        Frame({}, true);  // losing focus again while paused changes nothing
        EXPECT_TRUE(menu->paused());
        Press(&Presses::pause);
        EXPECT_FALSE(menu->paused());
        EXPECT_FALSE(screen().activeSelf());
        EXPECT_EQ(timeScale(), 0.5f) << "the clock runs again at the scale it had";
    }
}

TEST_F(PauseMenuTest, WhilePlayingMenuKeysAndClicksDoNothing) {
    Press(&Presses::confirm);
    Press(&Presses::left);
    ClickOn("Quit");
    EXPECT_FALSE(menu->paused());
    EXPECT_FALSE(engine::Device::quitRequested());
    // The left press above would have stored a volume had the hidden menu handled it, so a missing
    // key shows that it was ignored.
    EXPECT_FALSE(store().HasKey("VolumeMusic"));
}

// --- Keys and d-pad --------------------------------------------------------------------------------------------

TEST_F(PauseMenuTest, UpAndDownMoveTheHighlightBetweenTheRowsAndWrapAround) {
    Press(&Presses::pause);
    EXPECT_EQ(menu->selected(), PauseMenu::kResume) << "Resume is selected on pausing";
    Press(&Presses::up);
    EXPECT_EQ(menu->selected(), PauseMenu::kQuit);
    // Up wrapped from Resume to Quit, so the first down wraps back to Resume and the second
    // reaches Music.
    Press(&Presses::down);
    Press(&Presses::down);
    EXPECT_EQ(menu->selected(), PauseMenu::kMusic);
    // Checks all five rows, so a highlight left behind on Quit or Resume fails as well as a
    // missing one on Music.
    for (const char* row : {"Resume", "Music", "Sound", "Vibration", "Quit"}) {
        const auto& color = scenes.Get<engine::Image>(std::string("PauseScreen/Screen/Box/") + row).color();
        EXPECT_EQ(color, std::string(row) == "Music" ? menu->selectedColor : menu->rowColor) << row;
    }
}

TEST_F(PauseMenuTest, LeftAndRightStepTheSelectedVolumeStoreItAndApplyItAtOnce) {
    PauseAndSelect(PauseMenu::kMusic);
    EXPECT_EQ(Value("Music"), "100%");
    Press(&Presses::right);
    EXPECT_FLOAT_EQ(store().GetFloat("VolumeMusic"), 1.0f) << "full volume is the top";
    Press(&Presses::left);
    // Each press takes off a tenth: 1.0 to 0.9 to 0.8.
    Press(&Presses::left);
    EXPECT_NEAR(store().GetFloat("VolumeMusic"), 0.8f, 1e-6f);
    // The mixer works in decibels while the store keeps the linear value, hence the conversion:
    // 0.8 becomes about -1.94 dB.
    EXPECT_NEAR(*audio.mixer().GetParameter("VolumeMusic"), 20.0f * std::log10(0.8f), 0.01f);
    EXPECT_EQ(Value("Music"), "80%");

    Press(&Presses::down);
    Press(&Presses::left);
    EXPECT_NEAR(store().GetFloat("VolumeEffects"), 0.9f, 1e-6f);
    EXPECT_NEAR(audio.mixer().GroupVolume(engine::MixerGroup::Sfx), 20.0f * std::log10(0.9f), 0.01f);
    EXPECT_EQ(Value("Sound"), "90%");
    // From 0.9 nine presses reach the bottom, and the other three check that the volume does not
    // go below it.
    for (int i = 0; i < 12; ++i) Press(&Presses::left);
    // The fallback of -1 tells a stored zero from a key that was never written. The exact
    // comparison also rejects a tiny remainder left by repeated subtraction.
    EXPECT_EQ(store().GetFloat("VolumeEffects", -1.0f), 0.0f) << "silence is the bottom";
    // The logarithm of zero has no finite value, so silence is checked against the mixer's own
    // floor instead of the formula.
    EXPECT_EQ(audio.mixer().GroupVolume(engine::MixerGroup::Sfx), engine::Mixer::kSilentDecibels);
}

TEST_F(PauseMenuTest, ConfirmOnVibrationSwitchesItStoresItAndBuzzesWhenSwitchedOn) {
    PauseAndSelect(PauseMenu::kVibration);
    EXPECT_EQ(Value("Vibration"), "On");
    Press(&Presses::confirm);
    EXPECT_EQ(store().GetInt("Vibration", -1), 0);
    EXPECT_FALSE(engine::Vibrator::enabled());
    EXPECT_EQ(Value("Vibration"), "Off");
    EXPECT_TRUE(recorder.calls.empty());
    // Right switches the setting just as confirm does; the single recorded call below shows that
    // only switching on buzzes.
    Press(&Presses::right);
    EXPECT_EQ(store().GetInt("Vibration", -1), 1);
    EXPECT_TRUE(engine::Vibrator::enabled());
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"150"})
        << "the shipped screen buzzes for 1.5 tenths of a second";
}

TEST_F(PauseMenuTest, SwitchingVibrationOnWithoutAVibroGivesTheShortPop) {
    // Removes the component that supplies the longer buzz, which leaves the menu with its
    // fallback.
    menu->vibro = nullptr;
    PauseAndSelect(PauseMenu::kVibration);
    Press(&Presses::confirm);
    // The first confirm switches vibration off and the second switches it on again, so just one
    // pop is expected.
    Press(&Presses::confirm);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{std::to_string(engine::Vibrator::kPopMilliseconds)});
}

TEST_F(PauseMenuTest, ConfirmOnResumeResumesAndOnQuitAsksTheGameToQuit) {
    Press(&Presses::pause);
    Press(&Presses::confirm);
    EXPECT_FALSE(menu->paused());
    // The menu has resumed by now, so this pauses it a second time before walking down to the last
    // row.
    PauseAndSelect(PauseMenu::kQuit);
    Press(&Presses::confirm);
    EXPECT_TRUE(engine::Device::quitRequested());
}

// --- Mouse and touch -------------------------------------------------------------------------------------------

TEST_F(PauseMenuTest, AClickOrTouchPressesTheControlUnderIt) {
    Press(&Presses::pause);
    ClickOn("Music/Down");
    EXPECT_NEAR(store().GetFloat("VolumeMusic"), 0.9f, 1e-6f);
    ClickOn("Sound/Down");
    ClickOn("Sound/Down");
    ClickOn("Sound/Up");
    // Two steps down and one up leave 1.0 - 0.2 + 0.1 = 0.9, which shows that both arrows act on
    // the effects volume.
    EXPECT_NEAR(store().GetFloat("VolumeEffects"), 0.9f, 1e-6f);
    ClickOn("Vibration");
    EXPECT_FALSE(engine::Vibrator::enabled());
    ClickOn("Music/Label");  // the row itself has no control
    EXPECT_NEAR(store().GetFloat("VolumeMusic"), 0.9f, 1e-6f);
    // A click that hits no control must not close the menu either.
    EXPECT_TRUE(menu->paused());
    ClickOn("Resume");
    EXPECT_FALSE(menu->paused());
}

}  // namespace
