#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/bots/Bot_move_order.h"
#include "game/core/EventManager.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/ListedLevels.h"
#include "tests/support/LoadedLevel.h"

namespace {

// The arena measures the out-of-arena check and suicide runs from its floor (the first object tagged "Floor"):
// on an arena of several pieces that floor must stand in the middle, or bots that start on the far pieces count
// as fallen out at once and walk back towards the one piece measured from.
TEST(ArenaCentreTest, NoBotOfAListedLevelStartsOutsideTheArena) {
    for (const std::string& name : test::ListedLevels()) {
        test::LoadedLevel level(name);
        test::StepFrames(level.runtime(), 1);
        EventManager::Instance()->GameStarted();  // as the player's first move does
        test::StepSeconds(level.runtime(), 0.5);
        int bots = 0;
        for (const engine::SceneObject* bot : level.scene().FindAllWithTag("Bot")) {
            const auto* move = bot->GetComponent<Bot_move_order>();
            if (!move) continue;
            ++bots;
            EXPECT_FALSE(move->isOutOfMap()) << name << ": " << bot->name();
        }
        EXPECT_GT(bots, 0) << name;
    }
}

}  // namespace
