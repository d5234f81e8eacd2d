/*
 * Checks the on-screen markers over bots and the boss, the quest pointer and the counter of living
 * enemies against a real scene built from shipped templates. The tests stage their objects and
 * settings first, because Begin() adopts the scene and runs its first frame. They then drive the
 * UI from outside, by raising events on the bus or moving and deactivating targets, and read the
 * result from the active flags, colours and angles of the UI objects. Where a result depends on
 * the camera or on time passing, frames are stepped before the check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/bots/BotPointer.h"
#include "game/bots/BotPointersUI.h"
#include "game/bots/Bots_alive_UI.h"
#include "game/bots/QuestPointer_followBot.h"
#include "tests/game/bots/BotFixture.h"

namespace test {
namespace {

// A free-for-all with markers on their own screen layer, from the shipped marker template.
class BotMarkersTest : public BotFixture {
  public:
    BotMarkersTest() {
        engine::SceneObject& markers = Staged("Markers");
        engine::SceneObject& layer = Staged("Layer", "Untagged", &markers);
        layer.AddComponent<engine::Canvas>();
        ui = &markers.AddComponent<BotPointersUI>();
        // The template belongs to the fixture's asset database, which is declared before the
        // runtime and so outlives the scene using it.
        ui->uiPrefab = &Shipped("BotMarker");
        ui->canvas = &layer.transform();
        ui->colored = true;
    }
    // Dereferences both lookups unchecked, so call it only once a marker has been made for that
    // bot.
    BotPointer& MarkerOf(const Bot& bot) const { return *ui->MarkerOf(&bot.object())->GetComponent<BotPointer>(); }

    BotPointersUI* ui = nullptr;
};

TEST_F(BotMarkersTest, ThreeBotsLeftGetAMarkerEachInTheirColourAndAKilledOnesGoes) {
    std::vector<Bot*> bots{&AddBot("A"), &AddBot("B"), &AddBot("C")};
    Begin();
    EXPECT_FALSE(ui->canvas->object().activeSelf()) << "the layer is hidden until markers are made";
    bus->CreateBotPointers();
    ASSERT_EQ(ui->botsPointerUI.size(), 3u);
    EXPECT_TRUE(ui->canvas->object().activeSelf());
    for (Bot* bot : bots) {
        const engine::Image* picture = MarkerOf(*bot).object().FindChild("Pointer")->GetComponent<engine::Image>();
        // Compared with the scheme the registry gave this bot, so the test does not depend on
        // which bot gets which colour.
        EXPECT_EQ(picture->color(), registry->GetBotColorData(&bot->object())->color);
    }
    bus->TargetKiiledBy(&bots[1]->object(), player);
    EXPECT_FALSE(MarkerOf(*bots[1]).object().activeSelf());
    EXPECT_TRUE(MarkerOf(*bots[0]).object().activeSelf());
    bus->CreateBotPointers();
    // The killed bot's marker was only deactivated, so it still counts among the three.
    EXPECT_EQ(ui->botsPointerUI.size(), 3u) << "a bot keeps its one marker";
}

TEST_F(BotMarkersTest, ATargetInViewShowsTheCrossAndOneOutOfViewTheArrow) {
    Bot& near = AddBot("Near");
    near.object().transform().SetPosition({0.0f, 0.0f, 0.0f});
    Bot& far = AddBot("Far");
    // From the camera at z = -10 this is 60 to the left and 10 ahead, about 80 degrees off the
    // view axis.
    far.object().transform().SetPosition({-60.0f, 0.0f, 0.0f});
    Begin();
    bus->CreateBotPointers();
    Frames(1);
    EXPECT_FALSE(MarkerOf(near).showsArrow());
    EXPECT_TRUE(MarkerOf(far).showsArrow());
    // Straight left is both 180 and -180 degrees, so the sign is dropped before comparing.
    EXPECT_NEAR(std::abs(MarkerOf(far).angle), 180.0f, 5.0f) << "the far bot is off the left edge";
}

TEST_F(BotMarkersTest, TheBossMarkerKeepsTheTemplatesColour) {
    engine::SceneObject& boss = Staged("Boss", "BOSS");
    Begin();
    Levels_boss::Instance()->BossHere(&boss);
    ASSERT_EQ(ui->botsPointerUI.size(), 1u);
    const engine::Image* picture = ui->MarkerOf(&boss)->FindChild("Pointer")->GetComponent<engine::Image>();
    // Colouring is on in this fixture, so the unchanged red shows that the boss is exempt from it.
    EXPECT_EQ(picture->color(), glm::vec4(1.0f, 0.25f, 0.2f, 1.0f)) << "the shipped marker's own red";
}

TEST_F(BotMarkersTest, AQuestPointerFollowsItsTargetAndGoesWhileTheTargetIsOutOfTheScene) {
    engine::SceneObject& quest = Staged("Quest");
    engine::SceneObject& target = Staged("Target");
    target.transform().SetPosition({-60.0f, 0.0f, 0.0f});
    Begin();
    engine::SceneObject& copy = Shipped("ChildPointer").Instantiate(scene(), &quest);
    // The target is a scene object, so it is linked on the live copy rather than in the template.
    copy.GetComponent<QuestPointer_followBot>()->target = &target.transform();
    engine::SceneObject& widget = *copy.FindChild("Widget");
    Seconds(0.1);
    EXPECT_TRUE(widget.activeSelf());
    EXPECT_TRUE(widget.FindChild("Shadow")->activeSelf()) << "off the left edge: the arrow with its shadow";
    target.SetActive(false);
    Seconds(0.1);
    EXPECT_FALSE(widget.activeSelf());
    target.SetActive(true);
    target.transform().SetPosition({0.0f, 0.0f, 0.0f});
    Seconds(0.1);
    EXPECT_TRUE(widget.activeSelf());
    EXPECT_FALSE(widget.FindChild("Shadow")->activeSelf()) << "in view: the cross, no shadow";
}

// The alive counter of a team match, and of a free-for-all.
struct CounterCase {
    const char* name;
    BotsTeam team;
    int icons;
};
// Makes a failing case print its name instead of its raw bytes.
void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

class AliveCounterTest : public BotFixture, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(AliveCounterTest, OneLitIconPerEnemyEachGoingDarkAtItsDeath) {
    // Set before Begin(), since a level without it hides the counter's holder within the first
    // frame.
    settings->botsALiveUI = true;
    engine::SceneObject& holder = Staged("Holder");
    Bots_alive_UI& counter = Staged("Counter", "Untagged", &holder).AddComponent<Bots_alive_UI>();
    counter.patronPrefab = &Shipped("EnemyIcon");
    std::vector<Bot*> bots{&AddBot("E1", GetParam().team), &AddBot("E2", GetParam().team)};
    // One of the player's side, who must get no icon: counting it would give three in the team
    // match.
    AddBot("Friend", BotsTeam::PlayerTeam);
    Begin();
    Seconds(0.3);
    ASSERT_EQ(static_cast<int>(counter.scripts.size()), GetParam().icons);
    EXPECT_EQ(counter.lastCharged(), GetParam().icons - 1);
    bus->TargetKiiledBy(&bots[0]->object(), player);
    // Two enemies leave index 0 lit after one death; with no icons the index stays at -1 instead
    // of falling to -2.
    EXPECT_EQ(counter.lastCharged(), std::max(GetParam().icons - 2, -1));
}

INSTANTIATE_TEST_SUITE_P(Teams, AliveCounterTest,
                         ::testing::Values(CounterCase{"EnemyTeam", BotsTeam::Enemies, 2},
                                           CounterCase{"FreeForAll", BotsTeam::NoTeam, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

using AliveCounterOffTest = BotFixture;

TEST_F(AliveCounterOffTest, TheAliveCounterHidesItsHolderWhenTheLevelDoesNotAskForIt) {
    engine::SceneObject& holder = Staged("Holder");
    Staged("Counter", "Untagged", &holder).AddComponent<Bots_alive_UI>();
    Begin();
    EXPECT_FALSE(holder.activeSelf());
}

}  // namespace
}  // namespace test
