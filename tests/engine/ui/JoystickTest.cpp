/*
 * Checks what a Joystick component reports for input written straight into the runtime. The
 * fixture adopts a one-object scene and runs a frame, then tests alternate Push and Read, calling
 * Frame only where a change must last through an update.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Joystick.h"
#include "tests/support/FrameStepper.h"

namespace {

using test::kFrame;

class JoystickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<engine::Scene>(rt, "t");
        control = &owned->CreateStagedObject("Joystick");
        joystick = &control->AddComponent<engine::Joystick>();
        // Moving the unique_ptr hands over ownership without relocating the scene, so the raw
        // pointers taken above stay usable.
        rt.AdoptScene(std::move(owned));
        rt.Frame(kFrame);
    }
    void Push(glm::vec2 axes, bool held = true) {
        rt.input().joystick = axes;
        rt.input().joystickHeld = held;
    }
    glm::vec2 Read() const { return {joystick->Horizontal(), joystick->Vertical()}; }

    engine::Runtime rt;
    engine::SceneObject* control = nullptr;
    engine::Joystick* joystick = nullptr;
};

TEST_F(JoystickTest, ShownItReadsTheInputAxesClampedToMinusOneToOne) {
    struct Case {
        glm::vec2 input, read;
    };
    // Each axis is clamped alone: {1.5, -3} becomes {1, -1}, and {-1, 1} stays whole although its
    // length exceeds 1.
    const std::vector<Case> cases = {
        {{0, 0}, {0, 0}}, {{0.25f, -0.5f}, {0.25f, -0.5f}}, {{1.5f, -3}, {1, -1}}, {{-1, 1}, {-1, 1}}};
    for (const Case& c : cases) {
        Push(c.input);
        EXPECT_EQ(Read(), c.read) << c.input.x << "," << c.input.y;
    }
}

TEST_F(JoystickTest, HiddenOrDisabledItReadsZero) {
    Push({0.5f, 1});
    control->SetActive(false);
    EXPECT_EQ(Read(), glm::vec2(0));
    control->SetActive(true);
    // The object is active again here, so the zero comes from the disabled component alone.
    joystick->SetEnabled(false);
    EXPECT_EQ(Read(), glm::vec2(0));
}

TEST_F(JoystickTest, HidingReleasesTheStickUntilTheInputRestsOnceAfterItIsShownAgain) {
    Push({0.5f, 1});
    control->SetActive(false);
    rt.Frame(kFrame);
    control->SetActive(true);
    rt.Frame(kFrame);
    EXPECT_EQ(Read(), glm::vec2(0)) << "the touch held through the hiding no longer counts";

    // The frame after this must see the stick at rest, or the next push would still count as the
    // old touch.
    Push({0, 0}, false);
    rt.Frame(kFrame);
    Push({-1, 0});
    EXPECT_EQ(Read(), glm::vec2(-1, 0)) << "a new touch after the release";
}

}  // namespace
