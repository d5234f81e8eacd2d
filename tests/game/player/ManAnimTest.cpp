/*
 * Checks which animation the player's stickman shows for a given mix of movement, weapon, score
 * and match events, and that celebrations launch fireworks. The fixture builds a small scene by
 * hand and switches movement and weapon off, so the values a test writes into them stay as
 * written. A priority case applies its events in order, runs a few frames and reads the condition
 * number from the animator. The fireworks test uses the shipped template and counts the objects it
 * leaves in the scene.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "game/combat/weapon_bomb.h"
#include "game/core/EventManager.h"
#include "game/player/Man_anim.h"
#include "game/player/Man_move.h"
#include "game/score/ScoreManager.h"
#include "tests/support/FrameStepper.h"

namespace {

using test::kFrame;

// The player's animation choice over a stickman whose movement and weapon are set by hand (their own logic
// switched off), with a score table in which the player or a bot leads.
class ManAnimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<engine::Scene>(rt, "arena");
        engine::SceneObject& managers = owned->CreateStagedObject("Managers");
        bus = &managers.AddComponent<EventManager>();
        scores = &managers.AddComponent<ScoreManager>();
        man = &owned->CreateStagedObject("Player");
        bot = &owned->CreateStagedObject("Bot");
        animator = &man->AddComponent<engine::Animator>();
        move = &man->AddComponent<Man_move>();
        // Switched off so that its own update can't overwrite the direction and walkBlocked that
        // the cases set.
        move->SetEnabled(false);
        weapon = &man->AddComponent<weapon_bomb>();
        weapon->SetEnabled(false);
        anim = &man->AddComponent<Man_anim>();
        anim->anim = animator;
        anim->moves = move;
        anim->main = &man->transform();
        anim->bombScript = weapon;
        rt.AdoptScene(std::move(owned));
        // The order of these two calls matters: the player becomes entry 0 and the bot entry 1,
        // and the cases write scores->points by that index, so {5, 0} means that the player leads.
        scores->AddGamer(man, "me");
        scores->AddGamer(bot, "bot");
        rt.Frame(kFrame);
    }
    // Runs three frames of 1/60 s, 0.05 s in all, so that at least one 0.02 s physics step falls
    // inside, then returns the number the animator was last given.
    int Condition() {
        test::StepFrames(rt, 3);  // at least one physics step
        return animator->GetInteger(engine::Animator::kCondition);
    }

    engine::Runtime rt;
    EventManager* bus = nullptr;
    ScoreManager* scores = nullptr;
    engine::SceneObject* man = nullptr;
    engine::SceneObject* bot = nullptr;
    engine::Animator* animator = nullptr;
    Man_move* move = nullptr;
    weapon_bomb* weapon = nullptr;
    Man_anim* anim = nullptr;
};

struct Moment {
    const char* what;
    std::vector<const char*> happened;  // in order: see Apply
    int condition;
};
void PrintTo(const Moment& c, std::ostream* os) {
    *os << c.what;
}

class ManAnimPriorityTest : public ManAnimTest, public ::testing::WithParamInterface<Moment> {
  protected:
    // Turns one word of a case into the field or event it stands for. The word must match exactly,
    // as one that matches no line changes nothing and the case would then test less than it says.
    void Apply(const std::string& step) {
        if (step == "run") move->direction = {0, 0, 1};
        if (step == "stop") move->direction = {0, 0, 0};
        if (step == "airborne") move->walkBlocked = true;
        if (step == "bomb") weapon->bomb = bot;  // any object: the weapon holds something
        if (step == "stunned") bus->PlayerStunned(true);
        if (step == "unstunned") bus->PlayerStunned(false);
        if (step == "I lead") scores->points = {5, 0};
        if (step == "bot leads") scores->points = {0, 5};
        if (step == "game over") bus->GameOver();
        if (step == "bowled") bus->BowlBall_Kill(man);
        if (step == "bot bowled") bus->BowlBall_Kill(bot);
        if (step == "celebration") bus->AllHappy();
    }
};

// Several conditions hold at once in many cases, and the expected value tells which one wins.
// Running after a lost match still gives Serf, a win beats a stun, being bowled beats a win, and a
// celebration beats being bowled.
TEST_P(ManAnimPriorityTest, TheFirstMatchingRuleOfThePriorityListPicksTheAnimation) {
    for (const char* step : GetParam().happened) Apply(step);
    EXPECT_EQ(Condition(), GetParam().condition);
}

// The score is set before "game over" in the cases that end the match, so the leader is already
// known when the event arrives.
INSTANTIATE_TEST_SUITE_P(
    Moments, ManAnimPriorityTest,
    ::testing::Values(Moment{"standing", {}, Man_anim::Idle}, Moment{"running", {"run"}, Man_anim::Run},
                      Moment{"standing with a bomb", {"bomb"}, Man_anim::IdleBomb},
                      Moment{"running with a bomb", {"run", "bomb"}, Man_anim::RunBomb},
                      Moment{"in the air while running", {"run", "airborne"}, Man_anim::Jump},
                      Moment{"stunned while running", {"run", "stunned"}, Man_anim::Serf},
                      Moment{"after the stun", {"run", "stunned", "unstunned"}, Man_anim::Run},
                      Moment{"lost", {"bot leads", "game over", "run"}, Man_anim::Serf},
                      Moment{"won while stunned", {"I lead", "stunned", "game over"}, Man_anim::Win},
                      Moment{"someone else bowled", {"bot bowled", "run"}, Man_anim::Run},
                      Moment{"bowled after winning", {"I lead", "game over", "bowled"}, Man_anim::BowledToFloor},
                      Moment{"celebrating after being bowled", {"bowled", "celebration"}, Man_anim::Win}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in these names, so "running with a
        // bomb" becomes runningwithabomb. The results must stay unique, so two cases may not
        // differ by spaces alone. The cast is needed because isalnum is undefined for negative
        // char values.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST_F(ManAnimTest, EachCelebrationStartsItsOwnFireworksOnePerCooldown) {
    app::Game::RegisterComponents();
    // This database is local and dies at the end of the test, while the runtime lives on in the
    // fixture. The scene uses its template, which is why an empty scene is put in place before the
    // test returns.
    engine::AssetDatabase shipped(STICKBLAST_ASSET_DIR);
    engine::SceneObject& place = rt.scene()->CreateObject("FireworkPosition");
    place.transform().SetPosition({0, 3, 0});
    anim->fireworkFXprefab = &shipped.GetTemplate("FireworkFX");
    anim->fireworkPosition = &place.transform();
    const auto fireworks = [&] {
        long n = 0;
        // Counts the fireworks still present in the scene, so the total of four needs the first
        // pair to be there when the second is launched.
        for (const auto& o : rt.scene()->objects()) n += o->name() == "FireworkFX";
        return n;
    };
    bus->AllHappy();
    bus->AllHappy();
    test::StepFrames(rt, 63);  // 1.05 s: past the first cooldown
    EXPECT_EQ(fireworks(), 2);
    // Now 123 frames, or 2.05 s, have passed. Two celebrations with one launch each per second
    // give 2 after the first cooldown and 4 after the second.
    test::StepFrames(rt, 60);
    EXPECT_EQ(fireworks(), 4);
    rt.Frame(kFrame);  // the scene goes before the assets it points at
    rt.AdoptScene(std::make_unique<engine::Scene>(rt, "empty"));
}

}  // namespace
