/*
 * Plays out a bot's death in a stepped scene and checks what is shown, what moves and when the bot
 * goes away. The base fixture wires one Bot_death to a body, an effect, a trail, a view object and
 * loose pieces. A test sets the fields it cares about, steps two frames and then, as a rule, kills
 * the bot over the message bus with the player as the source. Scene state is read either straight
 * after the kill or after more stepped time. The slide and tilt suites run tables of cases on the
 * same fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/AngleMath.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/bots/Bot.h"
#include "game/bots/Bot_death.h"
#include "game/bots/stickmanDeath_parts.h"
#include "game/combat/Hitpoints.h"
#include "tests/game/bots/BotLooksFixture.h"

namespace {

// More than one is needed, because the first piece flies slower than the others.
constexpr int kPieces = 3;

// A bot at (2, 0, 0) with one hit point, a body mesh on a child, a hidden death effect and trail, a view
// indicator and three hidden loose pieces; it slides away from the origin at 2 units a second when asked to.
class BotLooksDeathTest : public test::BotLooksFixture {
  public:
    // The bot has to be made first, since the objects built after it are placed from its transform
    // and parented to it.
    BotLooksDeathTest() {
        bot = &MakeBot("Bot", {2.0f, 0.0f, 0.0f});
        points = &bot->AddComponent<Hitpoints>();
        points->main = bot;
        points->hp = 1;
        scores->AddGamer(bot, "Bot");
        scores->AddGamer(&player, "Player");
        engine::SceneObject& body = Object("Body", bot->transform().position(), bot);
        mesh = &body.AddComponent<engine::MeshRenderer>();
        fx = &Hidden("FX");
        trail = &Hidden("Trail");
        fov = &Object("FOV", bot->transform().position(), bot);
        parts = &bot->AddComponent<stickmanDeath_parts>();
        parts->power = 6.0f;
        for (int i = 0; i < kPieces; ++i) {
            engine::SceneObject& piece = Hidden("Piece" + std::to_string(i));
            parts->meshes.push_back(&piece.AddComponent<engine::MeshRenderer>());
            parts->rbs.push_back(&piece.AddComponent<engine::RigidBody>());
            piece.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        }
        death = &bot->AddComponent<Bot_death>();
        death->speed = 2.0f;
        death->hps = points;
        death->FX = fx;
        death->FX_trail = trail;
        death->main = bot;
        death->mesh = mesh;
        death->deathParts = parts;
        // graphic and grahpic are two separate fields aimed at one transform, so a turn made
        // through one is seen through the other. The tests aim the pieces through the first and
        // read the tilt through the second.
        death->graphic = &body.transform();
        death->grahpic = &body.transform();
        // These three are fetched, not added, so MakeBot must already have put them on the bot;
        // the slide tests dereference them.
        death->coll = bot->GetComponent<engine::SphereCollider>();
        death->agent = bot->GetComponent<engine::NavAgent>();
        death->rb = bot->GetComponent<engine::RigidBody>();
        death->FOV = fov;
    }

    // Clears only the object's own active flag. To be seen later it needs that flag set and no
    // inactive parent above it.
    engine::SceneObject& Hidden(const std::string& name) {
        engine::SceneObject& o = Object(name, bot->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f), bot);
        o.SetActive(false);
        return o;
    }
    // Damage of 5 against 1 hit point kills in a single call.
    void Kill() { bus->DamageTarget(bot, 5, &player); }
    engine::Transform& grahpic() const { return *death->grahpic; }
    // Degrees between the tilted body's up and the world's.
    float Lean() const { return glm::degrees(std::acos(glm::clamp(grahpic().up().y, -1.0f, 1.0f))); }

    engine::SceneObject* bot = nullptr;
    Hitpoints* points = nullptr;
    engine::MeshRenderer* mesh = nullptr;
    engine::SceneObject* fx = nullptr;
    engine::SceneObject* trail = nullptr;
    engine::SceneObject* fov = nullptr;
    stickmanDeath_parts* parts = nullptr;
    Bot_death* death = nullptr;
};

TEST_F(BotLooksDeathTest, DeathShowsTheEffectWhereTheBotStoodAndHidesTheBotsExtras) {
    Frames(2);
    Kill();
    EXPECT_FALSE(bot->activeSelf());
    // The bot itself is now inactive, so an effect still parented to it would be inactive in the
    // hierarchy whatever its own flag said. Its x of 2 shows that detaching kept the world
    // position.
    EXPECT_EQ(fx->parent(), nullptr);
    EXPECT_TRUE(fx->activeInHierarchy());
    EXPECT_FLOAT_EQ(fx->transform().position().x, 2.0f);
    EXPECT_TRUE(trail->activeSelf());
    EXPECT_FALSE(fov->activeSelf());
    EXPECT_FALSE(mesh->castShadows());
}

TEST_F(BotLooksDeathTest, TheDeathOnExplodeIsNotThisComponentsToPlay) {
    Frames(2);
    // Raised directly with no damage dealt, so the hit points stay at 1 and only a listener on
    // this event could remove the bot.
    points->OnExplode.Raise();
    EXPECT_TRUE(bot->activeSelf());
    EXPECT_FALSE(fx->activeSelf());
}

struct SlideCase {
    std::string name;
    bool pushAway;
    bool child;  // a child's Bot clears pushAway when it wakes
    // Whether the bot is still active, with its collider off, half a second after the kill.
    bool slides;
};
// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of its
// type. Without it a failing case is printed as raw bytes.
void PrintTo(const SlideCase& c, std::ostream* os) {
    *os << c.name;
}

class BotLooksSlideTest : public BotLooksDeathTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(BotLooksSlideTest, OnlyAPushAwayBotSlidesBeforeItIsRemoved) {
    death->pushAway = GetParam().pushAway;
    if (GetParam().child) {
        engine::SceneObject& child = MakeBot("Child", {-3.0f, 0.0f, 0.0f});
        // The child is switched off while its Bot is added and filled in, so that it wakes with
        // childMode and deathScript already set. Waking earlier, it would have no death script
        // whose pushAway it could clear.
        child.SetActive(false);
        auto& identity = child.AddComponent<Bot>();
        identity.childMode = true;
        identity.deathScript = death;
        child.SetActive(true);
    }
    Frames(2);
    Kill();
    Seconds(0.5);
    // A removed bot is inactive but its collider keeps its own enabled flag, hence the opposite
    // expectations. The sliding case relies on the default kill time being longer than 0.5 s.
    EXPECT_EQ(bot->activeSelf(), GetParam().slides);
    EXPECT_EQ(death->coll->enabled(), !GetParam().slides);
}

INSTANTIATE_TEST_SUITE_P(Cases, BotLooksSlideTest,
                         ::testing::Values(SlideCase{"PushAway", true, false, true},
                                           SlideCase{"Removed", false, false, false},
                                           SlideCase{"Child", true, true, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BotLooksDeathTest, TheSlideCarriesTheBotAwayFromItsPointSpinningUntilTheKillTime) {
    death->pushAway = true;
    death->killTime = 1.0f;
    Frames(2);
    Kill();
    EXPECT_FALSE(death->agent->enabled());
    EXPECT_FALSE(death->rb->useGravity());
    EXPECT_FLOAT_EQ(death->dir.x, 2.0f);
    EXPECT_FLOAT_EQ(death->dir.z, 0.0f);
    Seconds(0.5);
    const glm::vec3 at = bot->transform().position();
    // Half a second at 2 units a second adds 1 to the starting x of 2. The tolerance covers a
    // frame of travel, about 0.033 units at 60 frames a second.
    EXPECT_NEAR(at.x, 3.0f, 0.05f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
    const float yaw = bot->transform().eulerAngles().y;
    Frames(1);
    // DeltaAngle takes the short way round, so a yaw that wraps past a full turn still gives 10
    // degrees for the frame.
    EXPECT_NEAR(engine::DeltaAngle(yaw, bot->transform().eulerAngles().y), 10.0f, 1e-3f);
    // The time since the kill is now 0.5 s, one frame and 0.35 s, about 0.87 s in all and short of
    // the 1 s kill time. The next 0.15 s takes it to about 1.02 s.
    Seconds(0.35);
    EXPECT_TRUE(bot->activeSelf());
    Seconds(0.15);
    EXPECT_FALSE(bot->activeSelf());
}

struct TiltCase {
    std::string name;
    bool limited;
};
void PrintTo(const TiltCase& c, std::ostream* os) {
    *os << c.name;
}

class BotLooksTiltTest : public BotLooksDeathTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(BotLooksTiltTest, ALimitedTiltStopsAtTheLimitAndAnUnlimitedOneTumblesOn) {
    // Without the slide the bot is switched off at the kill, which leaves no time to watch the
    // tilt.
    death->pushAway = true;
    death->xRotLimited = GetParam().limited;
    Frames(2);
    Kill();
    Seconds(1.5);
    const glm::quat settled = grahpic().localRotation();
    const float lean = Lean();
    Seconds(0.5);
    // The inverse of the earlier rotation times the present one leaves just the turn made in the
    // last half second, about whatever axis.
    const float turned = glm::degrees(glm::angle(glm::inverse(settled) * grahpic().localRotation()));
    if (GetParam().limited) {
        // A body tipped level has an up vector with y of 0, and the arc cosine of 0 is 90 degrees.
        EXPECT_NEAR(lean, 90.0f, 0.01f);
        EXPECT_NEAR(turned, 0.0f, 0.01f);
    } else {
        EXPECT_GT(turned, 30.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, BotLooksTiltTest,
                         ::testing::Values(TiltCase{"Limited", true}, TiltCase{"Unlimited", false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BotLooksDeathTest, ThePiecesFlyAlongTheBodysForwardTheFirstAtAThird) {
    engine::Material painted;
    parts->Setup(&painted);
    death->useDeathParts = true;
    // A yaw of 90 degrees turns forward onto the x axis, so the pieces' speed should show up in x
    // alone.
    death->graphic->SetEulerAngles({0.0f, 90.0f, 0.0f});
    Frames(2);
    Kill();
    for (int i = 0; i < kPieces; ++i) {
        const engine::SceneObject& piece = parts->meshes[i]->object();
        EXPECT_TRUE(piece.activeInHierarchy()) << i;
        EXPECT_EQ(piece.parent(), nullptr) << i;
        EXPECT_EQ(parts->meshes[i]->material(), &painted) << i;
        const glm::vec3 v = parts->rbs[i]->velocity();
        // With a power of 6 the first piece gets 6 / 3 = 2 and the others the full 6. Matching
        // both x and the length leaves nothing for y and z.
        const float expected = i == 0 ? 2.0f : 6.0f;
        EXPECT_NEAR(v.x, expected, 1e-4f) << i;
        EXPECT_NEAR(glm::length(v), expected, 1e-4f) << i;
    }
}

TEST_F(BotLooksDeathTest, WithoutDeathPartsThePiecesStayHidden) {
    // The fixture assigns deathParts but never touches useDeathParts, so this depends on that flag
    // being off by default.
    Frames(2);
    Kill();
    for (const engine::MeshRenderer* piece : parts->meshes) EXPECT_FALSE(piece->object().activeSelf());
}

}  // namespace
