/*
 * Checks the on-screen rating: which fighters its three lines show, and with what place, name,
 * colour, icon and highlight. The rating stays hidden after the first frame until DelaySetup(),
 * which the tests call directly. Later updates come through the bus, either from a hand-raised
 * ScoreChanged() after points are written directly, or from real damage events. Expected results
 * rely on registration order, which breaks ties.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/score/ScoreTable_ui.h"
#include "tests/game/score/ScoreFixture.h"

namespace {

// Bots A, B and C, then the player (or in the order `registration` spells, "*" for the player), and the
// three-line rating with coloured names. Line k sits at y = -k × 50.
class ScoreTable_uiTest : public test::ScoreFixture {
  public:
    // Fighters are added in the order of the string's characters, which becomes their order on the
    // score table. Begin() comes last because nothing can be staged after it.
    void SetUp() override {
        for (const char c : registration) {
            if (c == '*')
                me = &AddPlayer();
            else
                AddBot(std::string(1, c));
        }
        engine::SceneObject& ratingObject = Staged("Rating");
        rating = &ratingObject.AddComponent<ScoreTable_ui>();
        rating->coloredNames = true;
        // Labels are indexed from zero, so place 3 reads "4th".
        rating->numbersStrings = {"1st", "2nd", "3rd", "4th", "5th"};
        rating->allLines = &Staged("AllLines");
        for (int k = 0; k < 3; ++k) {
            engine::SceneObject& line = Staged("Line" + std::to_string(k));
            line.transform().SetPosition({0, -50.0f * static_cast<float>(k), 0});
            rating->lines.push_back(&line.AddComponent<engine::RectTransform>());
            rating->nicknames.push_back(&Staged("Nick").AddComponent<engine::Text>());
            rating->numbers.push_back(&Staged("Number").AddComponent<engine::Text>());
            rating->icons.push_back(&Staged("Icon").AddComponent<engine::Image>());
        }
        rating->playerHighlight = &Staged("Highlight").AddComponent<engine::RectTransform>();
        Begin();
    }
    std::vector<std::string> Column(const std::vector<engine::Text*>& labels) const {
        std::vector<std::string> texts;
        for (const engine::Text* t : labels) texts.push_back(t->text());
        return texts;
    }
    int HighlightLine() const { return static_cast<int>(-rating->playerHighlight->transform().position().y / 50.0f); }

    // Read by SetUp(), so a derived fixture has to change it in its constructor.
    std::string registration = "ABC*";
    engine::SceneObject* me = nullptr;
    ScoreTable_ui* rating = nullptr;
};

TEST_F(ScoreTable_uiTest, IsHiddenUntilSetUpThenShowsTheFirstTwoAndThePlayer) {
    EXPECT_FALSE(rating->allLines->activeSelf());
    rating->DelaySetup();
    EXPECT_TRUE(rating->allLines->activeSelf());
    // Before any award the player's line carries "5th", the last label, although four fighters are
    // registered.
    EXPECT_EQ(Column(rating->numbers), (std::vector<std::string>{"1st", "2nd", "5th"}));
    EXPECT_EQ(Column(rating->nicknames), (std::vector<std::string>{"A", "B", "Me"}));
    EXPECT_EQ(rating->nicknames[0]->color(), BotColorOf(0));
    EXPECT_EQ(rating->nicknames[1]->color(), BotColorOf(1));
    EXPECT_EQ(rating->nicknames[2]->color(), kPlayerColor);
    EXPECT_EQ(HighlightLine(), 2);
}

// Before any award the rating shows the first two bots to register and the player below them, each once,
// whenever the player registered.
struct Registration {
    const char* what;
    const char* order;
};
void PrintTo(const Registration& c, std::ostream* os) {
    *os << c.what;
}

class RatingSetUpTest : public ScoreTable_uiTest, public ::testing::WithParamInterface<Registration> {
  public:
    // GoogleTest constructs the fixture before calling SetUp(), so the order is in place when the
    // fighters are added.
    RatingSetUpTest() { registration = GetParam().order; }
};

TEST_P(RatingSetUpTest, ListsEachFighterOnceWhenThePlayerRegistersBeforeTheBots) {
    rating->DelaySetup();
    EXPECT_EQ(Column(rating->nicknames), (std::vector<std::string>{"A", "B", "Me"}));
    EXPECT_EQ(Column(rating->numbers), (std::vector<std::string>{"1st", "2nd", "5th"}));
    EXPECT_EQ(rating->nicknames[0]->color(), BotColorOf(0));
    EXPECT_EQ(rating->nicknames[1]->color(), BotColorOf(1));
    EXPECT_EQ(rating->nicknames[2]->color(), kPlayerColor);
    EXPECT_EQ(HighlightLine(), 2);
}

INSTANTIATE_TEST_SUITE_P(Orders, RatingSetUpTest,
                         ::testing::Values(Registration{"PlayerFirst", "*ABC"}, Registration{"PlayerSecond", "A*BC"}),
                         [](const ::testing::TestParamInfo<Registration>& info) {
                             return std::string(info.param.what);
                         });

struct Rating {
    const char* what;
    std::vector<int> points;  // A, B, C, Me
    std::vector<std::string> names;
    std::string thirdPlace;
    int highlight;
    int playerPlace;
};
void PrintTo(const Rating& c, std::ostream* os) {
    *os << c.what;
}

class LiveRatingTest : public ScoreTable_uiTest, public ::testing::WithParamInterface<Rating> {};

TEST_P(LiveRatingTest, ShowsTheLeadersAndThePlayer) {
    rating->DelaySetup();
    SetPoints(GetParam().points);
    // Writing the points raises no event, so the rating is told by hand.
    bus->ScoreChanged();
    EXPECT_EQ(Column(rating->nicknames), GetParam().names);
    EXPECT_EQ(Column(rating->numbers), (std::vector<std::string>{"1st", "2nd", GetParam().thirdPlace}));
    EXPECT_EQ(HighlightLine(), GetParam().highlight);
    EXPECT_EQ(rating->GetPlayerPlace(), GetParam().playerPlace);
    for (int line = 0; line < 3; ++line) {
        const bool mine = rating->nicknames[line]->text() == "Me";
        // Icons are compared by address with the fixture's two sprites, so a line that changed
        // hands must have swapped its icon too.
        EXPECT_EQ(rating->icons[line]->sprite(), mine ? &playerIcon : &botIcon) << line;
        if (mine) {
            EXPECT_EQ(rating->nicknames[line]->color(), kPlayerColor);
        }
    }
}

// Equal points go to the earlier registered fighter: with 5, 0, 0, 5, A stays ahead of the player.
// When the player is fourth, the last line shows them in place of the third-placed fighter, as
// with 3, 3, 3, 0, where C is left out.
INSTANTIATE_TEST_SUITE_P(
    Standings, LiveRatingTest,
    ::testing::Values(Rating{"player leads", {0, 4, 0, 9}, {"Me", "B", "A"}, "3rd", 0, 0},
                      Rating{"player second", {6, 0, 0, 2}, {"A", "Me", "B"}, "3rd", 1, 1},
                      Rating{"player third", {1, 5, 0, 1}, {"B", "A", "Me"}, "3rd", 2, 2},
                      Rating{"player last", {3, 3, 3, 0}, {"A", "B", "Me"}, "4th", 2, 3},
                      Rating{"tie at the top", {0, 7, 7, 1}, {"B", "C", "Me"}, "3rd", 2, 2},
                      Rating{"player tied with the leader", {5, 0, 0, 5}, {"A", "Me", "B"}, "3rd", 1, 1}),
    [](const auto& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST_F(ScoreTable_uiTest, FollowsAwardsAsTheyHappen) {
    rating->DelaySetup();
    scores->damageTarget = 1;
    // C (index 2) earns 1 point. A, B and the player are level at 0, so A takes the second line
    // and the player, fourth, the last.
    bus->DamageTarget(me, 1, scores->gamers[2]);
    EXPECT_EQ(Column(rating->nicknames), (std::vector<std::string>{"C", "A", "Me"}));
    EXPECT_EQ(rating->nicknames[0]->color(), BotColorOf(2));
    // Two hits give the player 2 points against C's 1, and A leads those left at 0.
    bus->DamageTarget(scores->gamers[2], 1, me);
    bus->DamageTarget(scores->gamers[2], 1, me);
    EXPECT_EQ(Column(rating->nicknames), (std::vector<std::string>{"Me", "C", "A"}));
    EXPECT_EQ(HighlightLine(), 0);
}

}  // namespace
