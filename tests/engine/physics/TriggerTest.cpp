/*
 * Steps a small physics scene and checks which trigger calls each object hears, in what order and
 * on which step. Loggers on the objects turn each call into a line of text; the fixture keeps them
 * all in `lines` in delivery order, and LinesOf picks out one object's. Tests build the lines they
 * expect with Line and Overlap and compare whole lists, so a missing, doubled or misplaced call
 * fails. Objects must be made in the order shown, since reports follow creation order, and stepNow
 * must be read after Steps to name the step just run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/physics/PhysicsLayers.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::PhysicsLayers;
using engine::SceneObject;
using Lines = std::vector<std::string>;

// Runs a function when its object's trigger volume is entered.
class EnterHook : public engine::Component {
  public:
    // Must be set before the first step that can enter the volume: calling an empty std::function
    // throws std::bad_function_call.
    std::function<void(const engine::Collider&)> onEnter;
    void OnTriggerEnter(const engine::Collider& other) override { onEnter(other); }
};

class TriggerTest : public test::PhysicsFixture {
  protected:
    // A static box volume of side 2 that logs what it hears.
    SceneObject& Volume(const std::string& name, const glm::vec3& position) {
        SceneObject& v = Object(name, position);
        // The last argument makes the box a trigger; solid boxes in these tests leave it out. The
        // volume reaches 1 unit from its centre along each axis.
        Box(v, glm::vec3(2.0f), true);
        Log(v);
        return v;
    }
    // A logging ball floating without gravity.
    SceneObject& Ball(const std::string& name, const glm::vec3& position) {
        SceneObject& b = Object(name, position);
        Sphere(b, 0.5f);
        // Without gravity the ball stays where it is put, so the tests can count on an overlap
        // lasting from step to step.
        Body(b, false);
        Log(b);
        return b;
    }
    // Must match the logger's text exactly, as results are compared as strings: Line("Ball",
    // "enter", "Volume", 7) gives "Ball:enter:Volume@7".
    static std::string Line(const std::string& who, const std::string& what, const std::string& other, int step) {
        return who + ":" + what + ":" + other + "@" + std::to_string(step);
    }
    // enter at `from`, stay on every step up to `to` (included).
    static Lines Overlap(const std::string& who, const std::string& other, int from, int to) {
        // From 4 to 6 this gives enter@4, stay@5, stay@6; with `to` equal to `from` it is the
        // enter alone. A leave is not included, so callers add it on the step after `to`.
        Lines out{Line(who, "enter", other, from)};
        for (int s = from + 1; s <= to; ++s) out.push_back(Line(who, "stay", other, s));
        return out;
    }
    // The number of the last step run. After Steps(n), those n steps are stepNow() - n + 1 up to
    // stepNow().
    int stepNow() { return static_cast<int>(runtime.time().physicsStepCount); }
};

TEST_F(TriggerTest, BodyCrossingAVolumeEntersOnceStaysEveryStepAndLeavesBothSidesTold) {
    Volume("Volume", {0.0f, 0.0f, 0.0f});
    SceneObject& ball = Ball("Ball", {-3.0f, 0.0f, 0.0f});
    ball.GetComponent<engine::RigidBody>()->SetVelocity({5.0f, 0.0f, 0.0f});
    Steps(60);

    const Lines volume = LinesOf("Volume");
    // An ASSERT, because front() below must not be called on an empty list.
    ASSERT_GE(volume.size(), 20u);
    // The step is read from the log instead of being fixed, since rounding may move the moment of
    // touching by a step. The number follows the '@'.
    const int enter = std::stoi(volume.front().substr(volume.front().find('@') + 1));
    // One line a step, with the enter and the leave counted: 31 lines starting at step 15 put the
    // leave at 15 + 31 - 1 = 45.
    const int leave = enter + static_cast<int>(volume.size()) - 1;
    Lines expected = Overlap("Volume", "Ball", enter, leave - 1);
    expected.push_back(Line("Volume", "leave", "Ball", leave));
    EXPECT_EQ(volume, expected);
    // The overlap lasts while the ball's centre is within 1.5 of the volume's: 3 units at 0.1 per step.
    EXPECT_NEAR(leave - enter, 30, 1);

    // The ball must hear the same calls on the same steps, with the two names swapped.
    Lines mirrored = Overlap("Ball", "Volume", enter, leave - 1);
    mirrored.push_back(Line("Ball", "leave", "Volume", leave));
    EXPECT_EQ(LinesOf("Ball"), mirrored);
}

TEST_F(TriggerTest, HidingTheOtherObjectLeavesAndShowingItEntersAgain) {
    Volume("Volume", {0.0f, 0.0f, 0.0f});
    SceneObject& ball = Ball("Ball", {0.0f, 0.0f, 0.0f});
    Steps(3);
    // Three steps have run, so the enter was two steps before the current one.
    const int first = stepNow() - 2;
    ball.SetActive(false);
    Steps(2);
    ball.SetActive(true);
    Steps(1);

    // Steps first to first + 2 overlap, the ball is hidden for first + 3 and first + 4, and is
    // back for first + 5. The leave comes on the first hidden step, and the second is silent.
    Lines expected = Overlap("Volume", "Ball", first, first + 2);  // at rest: a stay on every step
    expected.push_back(Line("Volume", "leave", "Ball", first + 3));
    expected.push_back(Line("Volume", "enter", "Ball", first + 5));
    EXPECT_EQ(LinesOf("Volume"), expected);
    // Hidden, the ball's components hear nothing of the leave.
    Lines ballSide = Overlap("Ball", "Volume", first, first + 2);
    // Its next line is a new enter, not a stay, although it never heard the first overlap end.
    ballSide.push_back(Line("Ball", "enter", "Volume", first + 5));
    EXPECT_EQ(LinesOf("Ball"), ballSide);
}

TEST_F(TriggerTest, DisablingTheOtherColliderLeavesAndBothSidesAreTold) {
    Volume("Volume", {0.0f, 0.0f, 0.0f});
    SceneObject& ball = Ball("Ball", {0.0f, 0.0f, 0.0f});
    Steps(1);
    const int first = stepNow();
    // Only the collider goes; the object stays active, so its logger still hears the leave, unlike
    // that of a hidden object.
    ball.GetComponent<engine::SphereCollider>()->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(LinesOf("Volume"),
              (Lines{Line("Volume", "enter", "Ball", first), Line("Volume", "leave", "Ball", first + 1)}));
    EXPECT_EQ(LinesOf("Ball"),
              (Lines{Line("Ball", "enter", "Volume", first), Line("Ball", "leave", "Volume", first + 1)}));
}

TEST_F(TriggerTest, DestroyingTheOtherObjectLeaves) {
    SceneObject& volume = Volume("Volume", {0.0f, 0.0f, 0.0f});
    SceneObject& ball = Ball("Ball", {0.0f, 0.0f, 0.0f});
    Steps(1);
    const int first = stepNow();
    scene->Destroy(ball);  // at the end of the next frame, after its step
    Steps(2);
    // The ball is still there for step first + 1, hence the stay. The leave on first + 2 must
    // still give its name, though the object has been destroyed by then.
    EXPECT_EQ(LinesOf("Volume"),
              (Lines{Line("Volume", "enter", "Ball", first), Line("Volume", "stay", "Ball", first + 1),
                     Line("Volume", "leave", "Ball", first + 2)}));
    EXPECT_TRUE(volume.GetComponent<engine::Collider>()->isActiveAndEnabled());
}

TEST_F(TriggerTest, VolumeShownOverABodyAtRestEntersOnTheNextStep) {
    SceneObject& volume = Volume("Volume", {0.0f, 0.0f, 0.0f});
    volume.SetActive(false);
    Ball("Ball", {0.3f, 0.0f, 0.0f});
    Steps(3);
    EXPECT_TRUE(lines.empty());
    volume.SetActive(true);
    Steps(2);
    // Two steps have run since the volume was shown, so the first of them is one before the
    // current step.
    const int shown = stepNow() - 1;
    EXPECT_EQ(LinesOf("Volume"), Overlap("Volume", "Ball", shown, shown + 1));
    EXPECT_EQ(LinesOf("Ball"), Overlap("Ball", "Volume", shown, shown + 1));
}

// Wall is static, Mover kinematic, Ball dynamic and Zone another trigger, and each of them reaches
// into the volume. Far spans 4.5 to 5.5 on x, well outside, and must not appear.
TEST_F(TriggerTest, VolumePairsWithStaticKinematicDynamicAndTriggerCollidersInCreationOrder) {
    Volume("Volume", {0.0f, 0.0f, 0.0f});
    Box(Object("Wall", {0.5f, 0.0f, 0.0f}), glm::vec3(1.0f));
    SceneObject& mover = Object("Mover", {-0.5f, 0.0f, 0.0f});
    Box(mover, glm::vec3(1.0f));
    Body(mover).SetIsKinematic(true);
    Ball("Ball", {0.0f, 0.5f, 0.0f});
    Sphere(Object("Zone", {0.0f, -0.5f, 0.0f}), 0.5f, true);
    Box(Object("Far", {5.0f, 0.0f, 0.0f}), glm::vec3(1.0f));
    Steps(1);
    const int s = stepNow();
    EXPECT_EQ(LinesOf("Volume"), (Lines{Line("Volume", "enter", "Wall", s), Line("Volume", "enter", "Mover", s),
                                        Line("Volume", "enter", "Ball", s), Line("Volume", "enter", "Zone", s)}));
}

// A body's colliders pair one by one, in their own creation order among the others'.
TEST_F(TriggerTest, BodyWithSeveralCollidersPairsEachInCreationOrderAmongOtherColliders) {
    Volume("Volume", {0.0f, 0.0f, 0.0f});
    SceneObject& cart = Object("Cart", {0.0f, 0.0f, 0.0f});
    Body(cart, false);
    // Front and Back are children of Cart and share its body, with Crate made between them.
    // Reporting body by body would give Front, Back, Crate; the expected order has Crate in the
    // middle, and the lines name the child objects, not Cart.
    Sphere(Object("Front", {0.5f, 0.0f, 0.0f}, &cart), 0.25f);
    Box(Object("Crate", {0.0f, 0.5f, 0.0f}), glm::vec3(0.5f));
    Sphere(Object("Back", {-0.5f, 0.0f, 0.0f}, &cart), 0.25f);
    Steps(1);
    const int s = stepNow();
    EXPECT_EQ(LinesOf("Volume"), (Lines{Line("Volume", "enter", "Front", s), Line("Volume", "enter", "Crate", s),
                                        Line("Volume", "enter", "Back", s)}));
}

// Partners are found by the boxes the world keeps for them, which follow bodies and colliders moved by code.
TEST_F(TriggerTest, BodyAndColliderMovedByCodeIntoAVolumeEnterOnThatStep) {
    Volume("Volume", {0.0f, 0.0f, 0.0f});
    SceneObject& ball = Ball("Ball", {10.0f, 0.0f, 0.0f});
    SceneObject& crate = Object("Crate", {-10.0f, 0.0f, 0.0f});
    Box(crate, glm::vec3(1.0f));
    // Lets the world record both objects at their far places first, so the later enters depend on
    // those boxes being brought up to date.
    Steps(2);
    EXPECT_TRUE(LinesOf("Volume").empty());

    ball.transform().SetPosition({0.5f, 0.0f, 0.0f});
    crate.transform().SetPosition({-0.5f, 0.0f, 0.0f});
    Steps(1);
    const int s = stepNow();
    EXPECT_EQ(LinesOf("Volume"), (Lines{Line("Volume", "enter", "Ball", s), Line("Volume", "enter", "Crate", s)}));
}

// Volumes are found by their boxes: a volume moved by code must be found where it went, by a volume made
// earlier (which reports the pair) and one made later.
TEST_F(TriggerTest, VolumeMovedByCodeMeetsOtherVolumesWhereItWent) {
    Volume("Early", {10.0f, 0.0f, 0.0f});
    SceneObject& carried = Volume("Carried", {0.0f, 0.0f, 0.0f});
    Volume("Late", {-10.0f, 0.0f, 0.0f});
    Steps(2);
    EXPECT_TRUE(lines.empty());

    // Carried now spans 8 to 10 on x and Early 9 to 11, so they share one unit. At -9 it meets
    // Late in the same way.
    carried.transform().SetPosition({9.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(LinesOf("Early"), (Lines{Line("Early", "enter", "Carried", stepNow())}));
    carried.transform().SetPosition({-9.0f, 0.0f, 0.0f});
    Steps(1);
    const int s = stepNow();
    // Both calls fall in one step, and the leave of the old partner comes before the enter of the
    // new one.
    EXPECT_EQ(LinesOf("Carried"), (Lines{Line("Carried", "enter", "Early", s - 1), Line("Carried", "leave", "Early", s),
                                         Line("Carried", "enter", "Late", s)}));
}

TEST_F(TriggerTest, VolumeOnABodyIgnoresItsOwnBodyAndTheBodyObjectHearsToo) {
    SceneObject& bot = Ball("Bot", {0.0f, 0.0f, 0.0f});
    SceneObject& range = Object("Range", {0.0f, 0.0f, 0.0f}, &bot);
    // The sphere of radius 3 surrounds Bot's own ball, yet no line may pair them, as both belong
    // to one body. Crate begins at x = 1.5, inside the sphere but clear of the ball, so Bot hears
    // of it only through Range.
    Sphere(range, 3.0f, true);
    Log(range);
    Box(Object("Crate", {2.0f, 0.0f, 0.0f}), glm::vec3(1.0f));
    Log(*scene->FindByName("Crate"));
    Steps(1);
    const int s = stepNow();
    EXPECT_EQ(LinesOf("Range"), (Lines{Line("Range", "enter", "Crate", s)}));
    EXPECT_EQ(LinesOf("Bot"), (Lines{Line("Bot", "enter", "Crate", s)}));
    EXPECT_EQ(LinesOf("Crate"), (Lines{Line("Crate", "enter", "Range", s)}));
}

TEST_F(TriggerTest, LayersThatDoNotMeetDoNotPairUntilTheMatrixSaysSo) {
    SceneObject& a = Volume("A", {0.0f, 0.0f, 0.0f});
    SceneObject& b = Volume("B", {0.5f, 0.0f, 0.0f});
    a.SetLayer(PhysicsLayers::Trigger);
    b.SetLayer(PhysicsLayers::Trigger);
    Steps(2);
    EXPECT_TRUE(lines.empty());
    // The volumes have overlapped all along without moving, so the changed matrix alone must bring
    // the enter on the next step.
    physics->SetLayerCollision(PhysicsLayers::Trigger, PhysicsLayers::Trigger, true);
    Steps(1);
    const int s = stepNow();
    EXPECT_EQ(lines, (Lines{Line("A", "enter", "B", s), Line("B", "enter", "A", s)}));
}

// A Trigger-layer volume looks for fighters only, so it meets a volume on the Fighter layer but no other.
TEST_F(TriggerTest, VolumeMeetsAnotherVolumeOnlyOnALayerItSees) {
    Volume("Range", {0.0f, 0.0f, 0.0f}).SetLayer(PhysicsLayers::Trigger);
    Volume("Reach", {0.5f, 0.0f, 0.0f}).SetLayer(PhysicsLayers::Fighter);
    // Range and Zone overlap too, from -1 to 0.5 on x, so only their shared layer keeps them
    // apart.
    Volume("Zone", {-0.5f, 0.0f, 0.0f}).SetLayer(PhysicsLayers::Trigger);
    Steps(1);
    const int s = stepNow();
    EXPECT_EQ(lines, (Lines{Line("Range", "enter", "Reach", s), Line("Reach", "enter", "Range", s),
                            Line("Reach", "enter", "Zone", s), Line("Zone", "enter", "Reach", s)}));
}

// An object whose components all turned out not to handle trigger calls is passed by; one that gains a
// handler hears from the next step on.
TEST_F(TriggerTest, HandlerAddedToAnObjectThatHeardNothingHearsTheNextStep) {
    Volume("Volume", {0.0f, 0.0f, 0.0f});
    SceneObject& crate = Object("Crate", {0.5f, 0.0f, 0.0f});
    Box(crate, glm::vec3(1.0f));
    Steps(2);
    EXPECT_FALSE(crate.MayHandle(engine::Component::Repeated::TriggerStay));
    Log(crate);
    Steps(1);
    // A stay, not an enter: the overlap began before the logger was added, and the enter is not
    // repeated for it.
    EXPECT_EQ(LinesOf("Crate"), (Lines{Line("Crate", "stay", "Volume", stepNow())}));
}

TEST_F(TriggerTest, DeliveryFollowsCreationOrderAndSkipsObjectsHiddenDuringDispatch) {
    SceneObject& v1 = Volume("V1", {0.0f, 0.0f, 0.0f});
    SceneObject& v2 = Volume("V2", {0.2f, 0.0f, 0.0f});
    v1.SetLayer(PhysicsLayers::Trigger);  // the volumes ignore each other, not fighters
    v2.SetLayer(PhysicsLayers::Trigger);
    SceneObject& zed = Ball("Zed", {0.0f, 0.6f, 0.0f});
    Ball("Amy", {0.0f, -0.6f, 0.0f}).SetLayer(PhysicsLayers::Fighter);
    zed.SetLayer(PhysicsLayers::Fighter);
    // The first volume hides Zed as soon as it hears of it; Zed hears nothing more in this dispatch.
    v1.AddComponent<EnterHook>().onEnter = [&](const engine::Collider& other) {
        // V1's logger was added before this hook, so V1's line about Zed is written before Zed is
        // hidden.
        if (&other.object() == &zed) zed.SetActive(false);
    };
    Steps(1);
    const int s = stepNow();
    // V2 still hears of Zed, as hiding it does not drop the pairs of this step; only calls to Zed
    // itself are skipped.
    EXPECT_EQ(lines,
              (Lines{Line("V1", "enter", "Zed", s), Line("V1", "enter", "Amy", s), Line("Amy", "enter", "V1", s),
                     Line("V2", "enter", "Zed", s), Line("V2", "enter", "Amy", s), Line("Amy", "enter", "V2", s)}));
}

TEST_F(TriggerTest, HandlerThatThrowsIsLoggedAndTheOthersAreStillTold) {
    // Qualified, because plain Log in this fixture adds a logger to an object.
    test::Log().ExpectError("OnTriggerEnter of ? failed: boom");
    SceneObject& volume = Volume("Volume", {0.0f, 0.0f, 0.0f});
    volume.AddComponent<EnterHook>().onEnter = [](const engine::Collider&) { throw std::runtime_error("boom"); };
    Log(volume);  // a second logger after the hook
    Ball("Ball", {0.0f, 0.0f, 0.0f});
    const Lines logged = Logged([&] { Steps(1); });
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("OnTriggerEnter"), std::string::npos);
    EXPECT_NE(logged[0].find("boom"), std::string::npos);
    // One line from the logger before the hook and one from the logger after it, so the exception
    // did not stop the later component.
    EXPECT_EQ(LinesOf("Volume").size(), 2u);
    EXPECT_EQ(LinesOf("Ball").size(), 1u);
}

TEST_F(TriggerTest, HandlersMayCreateAndDestroyObjectsDuringDispatch) {
    SceneObject& volume = Volume("Volume", {0.0f, 0.0f, 0.0f});
    Ball("Ball", {0.0f, 0.0f, 0.0f});
    int made = 0;
    volume.AddComponent<EnterHook>().onEnter = [&](const engine::Collider& other) {
        if (other.object().name() != "Ball") return;
        Volume("Late", {0.5f, 0.0f, 0.0f});
        ++made;
        // Takes effect only at the end of the frame, so the hook may destroy its own object while
        // it runs. Volume is gone before the second step, where Late meets the ball.
        scene->Destroy(volume);
    };
    Steps(2);
    const int s = stepNow();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(LinesOf("Late"), (Lines{Line("Late", "enter", "Ball", s)}));
    EXPECT_EQ(LinesOf("Volume"), (Lines{Line("Volume", "enter", "Ball", s - 1)}));
}

}  // namespace
