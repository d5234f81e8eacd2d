/*
 * Shows the results table on a campaign level and checks which input asks for the next scene.
 * Input goes in for a single frame, and the answer is read from the runtime's pending scene before
 * another frame can take it up. Both ways of pressing the button share one parameterised test, and
 * the remaining tests cover input that must ask for nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/RegisterDataComponents.h"
#include "engine/platform/Input.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiComponents.h"
#include "game/audio/RegisterAudio.h"
#include "game/core/RegisterCore.h"
#include "game/score/RegisterScore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneFixture.h"

namespace {

using Presses = engine::Input::MenuPresses;

// The shipped results table on a level of the shipped campaign, whose next level is "new_lvl_barrels".
class ScreenButtonsTest : public ::testing::Test {
  protected:
    ScreenButtonsTest() : scenes(std::filesystem::path(STICKBLAST_TEST_DIR).parent_path() / "assets") {
        // The level holds the results table alone; the table reports the score manager it lacks when shown.
        test::Log().AllowError("WinScore_ui: the scene has no ScoreManager");
        // The component types named in the scene text and in the template must be registered
        // before the load below.
        engine::RegisterDataComponents();
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        RegisterAudioComponents();
        RegisterCoreComponents();
        RegisterScoreComponents();
        scenes.Load(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "Levels", "components": [{"type": "LevelManager", "data": "Levels"}]},
            {"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
             "children": [{"template": "ResultsTable", "name": "ResultsTable"}]}]})",
                    "new_lvl_2");
        scenes.Step(test::kFrame);
    }

    // One frame with `p` down; the scene asked for is left pending until the next frame.
    void Frame(const Presses& p) {
        scenes.runtime().input().menu = p;
        scenes.Step(test::kFrame);
        scenes.runtime().input().menu = {};
    }
    // Only builds the presses, aimed at the centre of the element; nothing happens until the
    // caller passes them to a frame.
    Presses ClickOn(const std::string& path) {
        const auto r = scenes.Get<engine::RectTransform>("UI/ResultsTable/" + path).Screen();
        Presses p;
        p.click = true;
        p.clickPoint = r.min + r.size * 0.5f;
        return p;
    }
    static Presses Confirm() {
        Presses p;
        p.confirm = true;
        return p;
    }
    // Activates the table without stepping, so the frame that carries the press is also the first
    // one in which the table is shown.
    void ShowResults() { scenes.Find("UI/ResultsTable").SetActive(true); }
    // Empty means that no scene change was asked for, which is how the negative tests tell that a
    // press was ignored.
    const std::optional<std::string>& asked() { return scenes.runtime().pendingScene(); }

    test::SceneFixture scenes;
};

class NextButtonTest : public ScreenButtonsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NextButtonTest, NextOnTheResultsScreenSkipsToTheNextLevel) {
    ShowResults();
    Frame(GetParam() ? ClickOn("Next") : Confirm());
    EXPECT_EQ(asked(), "new_lvl_barrels");
}

// The generator turns the flag into a readable test name, Click for true and Confirm for false.
INSTANTIATE_TEST_SUITE_P(Press, NextButtonTest, ::testing::Bool(),
                         [](const auto& i) { return std::string(i.param ? "Click" : "Confirm"); });

TEST_F(ScreenButtonsTest, AClickBesideTheButtonSkipsNothing) {
    ShowResults();
    // The title belongs to the same table, so this shows that a click must land on the button and
    // not merely on the screen.
    Frame(ClickOn("Title"));
    EXPECT_FALSE(asked().has_value());
}

TEST_F(ScreenButtonsTest, WhileTheResultsAreHiddenNeitherClickNorConfirmSkips) {
    // The button's rectangle can be read while the table is inactive, so the click lands exactly
    // where the button would be.
    const Presses click = ClickOn("Next");
    Frame(click);
    Frame(Confirm());
    EXPECT_FALSE(asked().has_value());
}

}  // namespace
