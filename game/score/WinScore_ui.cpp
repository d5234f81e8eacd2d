/*
 * Builds the results table in one pass on its first frame. CreateRows makes a row for each
 * registered fighter, FillRows writes them by rank and raises the top places on the bus, then the
 * highlight is placed and surplus rows are hidden. Fighters must be registered before this runs,
 * and points earned afterwards do not appear.
 */
#include "game/score/WinScore_ui.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "game/core/EventManager.h"
#include "game/score/FighterLooks.h"
#include "game/score/LineWin_ui.h"
#include "game/score/ScoreManager.h"
#include "game/score/ScoreTable_ui.h"

void WinScore_ui::Fields(engine::FieldVisitor& v) {
    v.Field("linePrefab", linePrefab, engine::field::Required());
    v.Field("topY", topY, engine::field::Units("px"));
    v.Field("stepY", stepY, engine::field::Units("px"));
    v.Field("lines", lines);
    v.Field("linesObj", linesObj);
    v.Field("starPerPoints", starPerPoints, engine::field::AtLeast(1).Units("points"));
    v.Field("coloredNames", coloredNames);
    v.Field("highlight", highlight);
    v.Field("maxLines", maxLines, engine::field::AtLeast(0));
}

void WinScore_ui::OnFirstFrame() {
    score = ScoreManager::Instance();
    if (!score) {
        engine::Log::Error("WinScore_ui: the scene has no ScoreManager", &object());
        return;
    }
    // FillRows expects a line for every fighter, so a failed build stops here and no places are
    // raised.
    if (!CreateRows()) return;
    PlaceHighlight(FillRows());
    // With maxLines 8 and ten fighters, rows 8 and 9 are hidden. The clamp keeps a negative
    // maxLines from turning into a huge unsigned number, which would hide nothing.
    for (std::size_t row = static_cast<std::size_t>(std::max(maxLines, 0)); row < linesObj.size(); ++row)
        linesObj[row]->SetActive(false);
}

bool WinScore_ui::CreateRows() {
    if (!linePrefab) return false;
    for (std::size_t k = 0; k < score->gamers.size(); ++k) {
        engine::SceneObject& row = linePrefab->Instantiate(scene(), &object());
        row.transform().SetLocalPosition({0.0f, RowY(static_cast<int>(k)), 0.0f});
        row.transform().SetLocalScale(glm::vec3(1.0f));
        LineWin_ui* line = row.GetComponent<LineWin_ui>();
        if (!line) {
            engine::Log::Error("WinScore_ui: template '" + linePrefab->name() + "' has no LineWin_ui", &object());
            return false;
        }
        // FillRows writes rank k into lines[k], so the lists must start empty for entry k to be
        // the row at RowY(k).
        lines.push_back(line);
        linesObj.push_back(&row);
    }
    return true;
}

int WinScore_ui::FillRows() {
    const ScoreTable_ui* places = ScoreTable_ui::Instance();
    if (!places) engine::Log::Error("WinScore_ui: the scene has no ScoreTable_ui for the place texts", &object());
    EventManager* bus = EventManager::Instance();
    int playerRank = 0;
    const std::vector<int> order = score->Ranking();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t f = static_cast<std::size_t>(order[i]);
        engine::SceneObject* gamer = score->gamers[f];
        const int rank = static_cast<int>(i);
        // Whole stars only: 59 points at 20 per star give 2. The test avoids dividing by zero.
        const int stars = starPerPoints > 0 ? score->points[f] / starPerPoints : 0;
        const glm::vec4 color = coloredNames ? FighterLooks::Color(gamer) : glm::vec4(1.0f);
        const std::string place = places ? places->PlaceText(rank) : std::to_string(rank + 1);
        lines[i]->Setup(place, score->nicknames[f], stars, color);
        if (FighterLooks::IsPlayer(gamer)) playerRank = rank;
        // Ranks 0 to 2 are raised even when maxLines hides their rows.
        if (rank <= 2 && bus) bus->GamersPlaceAtWin(gamer, rank);
    }
    return playerRank;
}

void WinScore_ui::PlaceHighlight(int playerRank) {
    if (!highlight) return;
    // Ranks count from 0, so with maxLines 8 rank 7 is the last visible row.
    if (playerRank >= maxLines) {
        highlight->SetActive(false);
        return;
    }
    highlight->transform().SetLocalPosition({0.0f, RowY(playerRank), 0.0f});
}

// Rows run downwards: with topY 400 and stepY 100, row 2 sits at 200.
float WinScore_ui::RowY(int row) const {
    return topY - static_cast<float>(row) * stepY;
}
