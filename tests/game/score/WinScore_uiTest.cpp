/*
 * Plays short matches to their end and checks the results table and the podium that appear
 * afterwards. SetUp wires the staged rating, figures, table and highlight together and gives
 * GameOver the podium and the table. ShowResults then registers the fighters, sets their points,
 * raises the game over event and steps past the delay; the tests read the outcome through Names,
 * EarnedStars and Places. Points and scores->gamers are indexed in the order of registration,
 * player included, while bot colours and materials count the bots alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameOver.h"
#include "game/score/LineWin_ui.h"
#include "game/score/Piedestal.h"
#include "game/score/ScoreTable_ui.h"
#include "game/score/WinScore_ui.h"
#include "tests/game/score/ScoreFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// The end of a match as GameOver shows it: a podium of three figures and the results table made of the
// shipped row template, both hidden until the results appear 3 s after game over. Place texts come from the
// rating.
class WinScore_uiTest : public test::ScoreFixture {
  public:
    void SetUp() override {
        app::Game::RegisterComponents();
        auto& over = managers->AddComponent<GameOver>();
        auto& rating = Staged("Rating").AddComponent<ScoreTable_ui>();
        for (int k = 1; k <= 10; ++k) rating.numbersStrings.push_back("#" + std::to_string(k));
        podium = &Staged("Podium");
        for (int k = 0; k < 3; ++k) {
            auto& figure = Staged("Figure" + std::to_string(k), "Untagged").AddComponent<engine::MeshRenderer>();
            // Each figure starts with a look of its own, so a figure that was never dressed can be
            // told by its material's address.
            figure.SetMaterial(&ownLook);
            figures.push_back(&figure);
        }
        podium->AddComponent<Piedestal>().winnerMeshes = figures;
        resultsObject = &Staged("Results");
        results = &resultsObject->AddComponent<WinScore_ui>();
        results->linePrefab = &shipped.GetTemplate("ResultsLine");
        results->highlight = &Staged("Highlight");
        // Hidden before the match starts, so the check at the end of ShowResults proves that the
        // game over sequence turned the results on.
        podium->SetActive(false);
        resultsObject->SetActive(false);
        over.piedestal = podium;
        over.winScoreTable = resultsObject;
    }
    // ownLook and shipped belong to this class and are destroyed before the inherited members.
    // Swapping in an empty scene here lets go of the figures, which point at ownLook, while it
    // still exists.
    void TearDown() override { rt.AdoptScene(std::make_unique<engine::Scene>(rt, "empty")); }
    // Adds the bots named and the player (at `playerAt` among them), gives them their points and ends the
    // match.
    void ShowResults(const std::vector<std::string>& botNames, std::size_t playerAt, const std::vector<int>& points) {
        // Runs one step past the last bot, so that a playerAt equal to the number of bots
        // registers the player last: {"A"} with 1 gives A, Me.
        for (std::size_t k = 0; k <= botNames.size(); ++k) {
            if (k == playerAt) AddPlayer();
            if (k < botNames.size()) AddBot(botNames[k]);
        }
        Begin();
        SetPoints(points);
        bus->GameOver();
        // Just past the 3 s wait, so the table has only just been built when the tests look at it.
        Seconds(3.05);
        ASSERT_TRUE(resultsObject->activeSelf());
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const LineWin_ui* line : results->lines) names.push_back(line->nickname->text());
        return names;
    }
    static int EarnedStars(const LineWin_ui& line) {
        int n = 0;
        // A comparison adds 0 or 1; a star counts as earned when it has exactly the line's win
        // colour.
        for (const engine::Image* star : line.stars) n += star->color() == line.winColorStar;
        return n;
    }
    std::vector<std::string> Places() const {
        std::vector<std::string> places;
        for (const std::string& line : recorder->lines())
            if (line.rfind("OnGamersPlaceAtWin", 0) == 0) places.push_back(line);
        return places;
    }

    engine::AssetDatabase shipped{STICKBLAST_ASSET_DIR};
    engine::Material ownLook;
    engine::SceneObject *podium = nullptr, *resultsObject = nullptr;
    std::vector<engine::MeshRenderer*> figures;
    WinScore_ui* results = nullptr;
};

TEST_F(WinScore_uiTest, RowsRankEveryFighterWithStarsColoursAndThePlayersHighlight) {
    // B and Me tie at 60 and B registered first, so B leads. 60 points earn three stars, 59 only
    // two and 0 none.
    ShowResults({"A", "B", "C"}, 2, {59, 60, 60, 0});  // A, B, Me, C
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "Me", "A", "C"}));
    const std::vector<int> stars = {3, 3, 2, 0};
    // In row order. C is the fourth fighter but the third bot, hence BotColorOf(2).
    const std::vector<glm::vec4> colors = {BotColorOf(1), kPlayerColor, BotColorOf(0), BotColorOf(2)};
    for (std::size_t row = 0; row < results->lines.size(); ++row) {
        const LineWin_ui& line = *results->lines[row];
        EXPECT_EQ(line.place->text(), "#" + std::to_string(row + 1));
        EXPECT_EQ(EarnedStars(line), stars[row]) << row;
        EXPECT_EQ(line.nickname->color(), colors[row]) << row;
        // Rows go down in steps of 100 from y 400: 400, 300, 200 and 100.
        EXPECT_EQ(results->linesObj[row]->transform().localPosition(),
                  glm::vec3(0, 400.0f - 100.0f * static_cast<float>(row), 0));
    }
    EXPECT_TRUE(results->highlight->activeSelf());
    // The highlight lies on the player's row, the second one, at 400 - 100.
    EXPECT_EQ(results->highlight->transform().localPosition(), glm::vec3(0, 300, 0));
}

TEST_F(WinScore_uiTest, ThePodiumDressesTheFirstThreeInTheirLooks) {
    ShowResults({"A", "B", "C"}, 2, {59, 60, 60, 0});
    // One event for each podium place, in order, with the place counted from 0. C came fourth and
    // gets none. The ids come from scores->gamers, where A, B and Me are 0, 1 and 2.
    EXPECT_EQ(Places(),
              (std::vector<std::string>{"OnGamersPlaceAtWin(B#" + std::to_string(scores->gamers[1]->id()) + ", 0)",
                                        "OnGamersPlaceAtWin(Player#" + std::to_string(scores->gamers[2]->id()) + ", 1)",
                                        "OnGamersPlaceAtWin(A#" + std::to_string(scores->gamers[0]->id()) + ", 2)"}));
    EXPECT_EQ(figures[0]->material(), &botMats[1]);
    EXPECT_EQ(figures[1]->material(), &playerMat);
    EXPECT_EQ(figures[2]->material(), &botMats[0]);
}

TEST_F(WinScore_uiTest, WithTwoFightersTheThirdFigureKeepsItsOwnLook) {
    ShowResults({"A"}, 0, {5, 5});  // Me, A: the tie goes to the earlier registered
    EXPECT_EQ(Names(), (std::vector<std::string>{"Me", "A"}));
    // Only two places are announced, so nothing dresses the third figure.
    EXPECT_EQ(Places().size(), 2u);
    EXPECT_EQ(figures[0]->material(), &playerMat);
    EXPECT_EQ(figures[1]->material(), &botMats[0]);
    EXPECT_EQ(figures[2]->material(), &ownLook);
}

TEST_F(WinScore_uiTest, RowsBeyondTheShownOnesAreHiddenAndSoIsAPlayerRankedThere) {
    // Eight bots share 9 points, the ninth has 1 and the player 0, which puts the player in the
    // tenth row, index 9.
    ShowResults({"A", "B", "C", "D", "E", "F", "G", "H", "I"}, 9, {9, 9, 9, 9, 9, 9, 9, 9, 1, 0});
    ASSERT_EQ(results->linesObj.size(), 10u);
    // All ten rows exist, but only indices 0 to 7 are shown.
    for (std::size_t row = 0; row < 10; ++row) EXPECT_EQ(results->linesObj[row]->activeSelf(), row < 8) << row;
    EXPECT_EQ(results->lines[9]->nickname->text(), "Me");
    EXPECT_FALSE(results->highlight->activeSelf());
}

TEST_F(WinScore_uiTest, ResultsAreBuiltOnceAndDoNotFollowLaterAwards) {
    // The rating staged in SetUp gets place texts and none of the lists named here, so the message
    // is declared as expected before the match runs.
    test::Log().ExpectError("ScoreTable_ui: fields 'lines', 'nicknames', 'numbers' and 'icons' each need");
    ShowResults({"A"}, 1, {0, 20});  // A, Me
    // A large award for A after the end: a table that still followed the scores would no longer
    // have Me on top with 20 points.
    scores->damageTarget = 100;
    bus->DamageTarget(scores->player, 1, scores->gamers[0]);
    Seconds(0.5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Me", "A"}));
    // 20 points are worth one star.
    EXPECT_EQ(EarnedStars(*results->lines[0]), 1);
}

}  // namespace
