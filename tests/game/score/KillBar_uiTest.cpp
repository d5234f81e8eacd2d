/*
 * Drives the kill feed through kill events on the bus and reads its lines back as text and alpha.
 * The feed is built from three parallel lists (killers, targets, icons), where the same index
 * means the same line. Events name the victim first and the killer second, whereas a line shows
 * the killer first. Time passes only through Seconds(), so scrolling and fading can be checked at
 * chosen moments.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/score/KillBar_ui.h"
#include "tests/game/score/ScoreFixture.h"

namespace {

// Bots A, B, C and D, the player, an unregistered boss, and a three-line kill feed with the default timings.
class KillBar_uiTest : public test::ScoreFixture {
  public:
    // Everything is staged before Begin(), which hands the scene over to the runtime. The boss
    // gets no name component, so the feed has no name to look up for it.
    void SetUp() override {
        for (const char* name : {"A", "B", "C", "D"}) bots.push_back(&AddBot(name));
        me = &AddPlayer();
        boss = &Staged("Boss", "BOSS");
        feed = &Staged("KillFeed").AddComponent<KillBar_ui>();
        for (int k = 0; k < 3; ++k) {
            feed->killers.push_back(&Staged("Killer").AddComponent<engine::Text>());
            feed->targets.push_back(&Staged("Target").AddComponent<engine::Text>());
            feed->icons.push_back(&Staged("Icon").AddComponent<engine::Image>());
        }
        Begin();
    }
    // Gives the lines from top to bottom as (killer, target) pairs.
    std::vector<std::pair<std::string, std::string>> Lines() const {
        std::vector<std::pair<std::string, std::string>> lines;
        for (std::size_t k = 0; k < feed->killers.size(); ++k)
            lines.emplace_back(feed->killers[k]->text(), feed->targets[k]->text());
        return lines;
    }
    // Also checks that the three parts of a line fade together, then returns their common alpha.
    float Alpha(std::size_t line) const {
        const float a = feed->killers[line]->color().a;
        EXPECT_EQ(feed->targets[line]->color().a, a);
        EXPECT_EQ(feed->icons[line]->color().a, a);
        return a;
    }

    std::vector<engine::SceneObject*> bots;
    engine::SceneObject *me = nullptr, *boss = nullptr;
    KillBar_ui* feed = nullptr;
};

using Feed = std::vector<std::pair<std::string, std::string>>;

TEST_F(KillBar_uiTest, FillsTopDownThenScrollsUpAndWritesTheBottomLine) {
    // A is the victim and the player the killer, hence the line {"Me", "A"}.
    bus->TargetKiiledBy(bots[0], me);
    EXPECT_EQ(Lines(), (Feed{{"Me", "A"}, {"", ""}, {"", ""}}));
    bus->TargetKiiledBy(bots[1], bots[2]);
    bus->TargetKiiledBy(bots[2], bots[3]);
    EXPECT_EQ(Lines(), (Feed{{"Me", "A"}, {"C", "B"}, {"D", "C"}}));
    // Lets the first three lines use up a second of their time, so that a moved line can be told
    // from a freshly written one.
    Seconds(1);
    bus->TargetKiiledBy(me, bots[3]);
    EXPECT_EQ(Lines(), (Feed{{"C", "B"}, {"D", "C"}, {"D", "Me"}}));
    EXPECT_EQ(feed->lifeTimes[2], feed->lifeTime);
    EXPECT_LT(feed->lifeTimes[1], feed->lifeTime);  // the moved lines keep the time they had left
    // Longer than showing and fading together, so all three lines are transparent before the next
    // kill.
    Seconds(5);
    bus->TargetKiiledBy(bots[3], me);  // faded lines still scroll
    EXPECT_EQ(Lines(), (Feed{{"D", "C"}, {"D", "Me"}, {"Me", "D"}}));
}

TEST_F(KillBar_uiTest, AFighterWithoutALineIsNonameAndANumber) {
    bus->TargetKiiledBy(me, boss);
    const std::string killer = feed->killers[0]->text();
    // Fatal, because std::stoi below throws when nothing follows the six letters of "Noname".
    ASSERT_GT(killer.size(), 6u);
    EXPECT_EQ(killer.substr(0, 6), "Noname");
    const int number = std::stoi(killer.substr(6));
    EXPECT_GE(number, 0);
    EXPECT_LT(number, 100);
    EXPECT_EQ(feed->targets[0]->text(), "Me");
}

TEST_F(KillBar_uiTest, ALineStaysFullyShownThenFadesOutOverTheFadeTime) {
    EXPECT_EQ(Alpha(0), 0.0f);  // unwritten lines are transparent from the first frame
    bus->TargetKiiledBy(bots[0], me);
    struct Moment {
        double after;
        float alpha;
    };
    double elapsed = 0;
    // The moments are counted from the kill. They lie just before the fade starts at about 2 s,
    // halfway through it, and just after it ends at about 3 s.
    for (const Moment m : {Moment{1.0, 1.0f}, Moment{1.95, 1.0f}, Moment{2.5, 0.5f}, Moment{3.05, 0.0f}}) {
        // Steps only the difference to the previous moment, for example 0.95 s to get from 1.0 to
        // 1.95.
        Seconds(m.after - elapsed);
        elapsed = m.after;
        // The tolerance leaves room for one frame: at 1/60 s, a fade of one second moves alpha by
        // about 0.017.
        EXPECT_NEAR(Alpha(0), m.alpha, 0.02f) << "after " << m.after << " s";
    }
    EXPECT_EQ(Alpha(1), 0.0f);
}

}  // namespace
