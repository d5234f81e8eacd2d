/*
 * Shows a three-line live rating built from ScoreManager's lists. DelaySetup reveals the lines and
 * fills them in registration order, while each score change makes ScoreChanged rank the fighters
 * anew, rewrite the lines and move the highlight. Both stop unless HasLines passes, which lets the
 * small line helpers index their lists unchecked. The score pointer is taken on the first frame,
 * so neither does anything before that.
 */
#include "game/score/ScoreTable_ui.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/OperationList.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/score/FighterLooks.h"
#include "game/score/ScoreManager.h"

void ScoreTable_ui::OnWake() {
    ClaimOrDeactivate(*this);
}

void ScoreTable_ui::Fields(engine::FieldVisitor& v) {
    v.Field("coloredNames", coloredNames);
    v.Field("playerHighlight", playerHighlight);
    v.Field("lines", lines, engine::field::Required());
    v.Field("nicknames", nicknames, engine::field::Required());
    v.Field("numbers", numbers, engine::field::Required());
    v.Field("icons", icons, engine::field::Required());
    v.Field("numbersStrings", numbersStrings);
    v.Field("allLines", allLines);
    v.Field("sortedPoints", sortedPoints, engine::field::Units("points"));
}

void ScoreTable_ui::Operations(engine::OperationList& ops) {
    ops.Add("DelaySetup", [this] { DelaySetup(); });
}

void ScoreTable_ui::OnFirstFrame() {
    if (EventManager* bus = EventManager::Instance())
        bus->OnScoreChanged.Subscribe(this, &ScoreTable_ui::ScoreChanged);
    else
        engine::Log::Error("ScoreTable_ui: the scene has no EventManager", &object());
    score = ScoreManager::Instance();
    if (allLines) allLines->SetActive(false);
}

// The first two lines show the first two fighters to register other than the player, who has line 2 below
// them: a player registered among the first two would otherwise be listed twice. Each line is coloured by its
// own fighter.
void ScoreTable_ui::DelaySetup() {
    if (!score || !HasLines()) return;
    if (allLines) allLines->SetActive(true);
    SetPlace(0, 0);
    SetPlace(1, 1);
    SetPlace(2, static_cast<int>(score->gamers.size()));
    const std::vector<int> others = FirstOthersThanThePlayer(2);
    for (int line = 0; line < 2; ++line) {
        const std::size_t k = static_cast<std::size_t>(line);
        // With fewer than two other fighters the spare line is blanked, so it does not keep older
        // text; the null fighter leaves its colour alone.
        if (k < others.size())
            SetName(line, score->nicknames[static_cast<std::size_t>(others[k])],
                    score->gamers[static_cast<std::size_t>(others[k])]);
        else
            SetName(line, std::string(), nullptr);
    }
    SetName(2, score->playerName, score->player);
    MoveHighlightTo(2);
}

std::vector<int> ScoreTable_ui::FirstOthersThanThePlayer(std::size_t count) const {
    std::vector<int> others;
    // If a bot, the player and another bot registered in that order, a count of 2 gives indices 0
    // and 2.
    for (std::size_t g = 0; g < score->gamers.size() && others.size() < count; ++g)
        if (!FighterLooks::IsPlayer(score->gamers[g])) others.push_back(static_cast<int>(g));
    return others;
}

// Line 2 shows the player below the leaders; in a scene without a registered player it shows the third.
void ScoreTable_ui::ScoreChanged() {
    // An empty table must leave here, because the fallback in rank below reads entry 0.
    if (!score || score->gamers.empty() || !HasLines()) return;
    const std::vector<int> order = score->Ranking();
    // With fewer fighters than lines, the first registered one stands in, which keeps the index
    // valid.
    const auto rank = [&](std::size_t k) { return k < order.size() ? order[k] : 0; };
    const auto isPlayer = [&](int g) { return FighterLooks::IsPlayer(score->gamers[static_cast<std::size_t>(g)]); };
    ShowFighter(0, rank(0));
    ShowFighter(1, rank(1));
    const int p = isPlayer(rank(0)) ? 0 : isPlayer(rank(1)) ? 1 : 2;
    MoveHighlightTo(p);
    const int place = p == 2 ? GetPlayerPlace() : -1;
    if (place >= 0) {
        SetPlace(2, place);
        // Relies on score->player being the fighter that IsPlayer recognised, since ShowFighter
        // needs an index of 0 or more.
        ShowFighter(2, score->GetGamer(score->player));
    } else {
        SetPlace(2, 2);
        ShowFighter(2, rank(2));
    }
}

// Also rebuilds sortedPoints, from the best score down to the player's. With ranked points 90, 70,
// 40 and the player on 70, the list becomes 90, 70 and the result is 1. Without a player it ends
// up holding every score.
int ScoreTable_ui::GetPlayerPlace() {
    sortedPoints.clear();
    if (!score) return -1;
    for (int gamer : score->Ranking()) {
        sortedPoints.push_back(score->points[static_cast<std::size_t>(gamer)]);
        if (FighterLooks::IsPlayer(score->gamers[static_cast<std::size_t>(gamer)]))
            return static_cast<int>(sortedPoints.size()) - 1;
    }
    return -1;
}

std::string ScoreTable_ui::PlaceText(int place) const {
    if (place >= 0 && static_cast<std::size_t>(place) < numbersStrings.size())
        return numbersStrings[static_cast<std::size_t>(place)];
    // With three entries, place 3 is logged and shown as "4". The message repeats on every such
    // call, unlike the one in HasLines.
    engine::Log::Error("ScoreTable_ui: field 'numbersStrings' has no entry for place " + std::to_string(place),
                       &object());
    return std::to_string(place + 1);
}

bool ScoreTable_ui::HasLines() {
    const auto enough = [](const auto& list) {
        // Extra entries are allowed; only the first three must be set.
        if (list.size() < kLines) return false;
        for (std::size_t i = 0; i < kLines; ++i)
            if (!list[i]) return false;
        return true;
    };
    if (enough(lines) && enough(nicknames) && enough(numbers) && enough(icons)) return true;
    // The lists are tested again on every call, so the rating starts working once they are filled.
    // The flag silences only the message.
    if (linesReported_) return false;
    linesReported_ = true;
    engine::Log::Error("ScoreTable_ui: fields 'lines', 'nicknames', 'numbers' and 'icons' each need 3 set entries",
                       &object());
    return false;
}

// Neither index is checked: line must be below kLines and gamer a valid index in the score lists.
void ScoreTable_ui::ShowFighter(int line, int gamer) {
    const std::size_t g = static_cast<std::size_t>(gamer);
    const engine::SceneObject* who = score->gamers[g];
    SetName(line, score->nicknames[g], who);
    icons[static_cast<std::size_t>(line)]->SetSprite(FighterLooks::Icon(who));
}

void ScoreTable_ui::SetName(int line, const std::string& name, const engine::SceneObject* colorOf) {
    engine::Text* label = nicknames[static_cast<std::size_t>(line)];
    label->SetText(name);
    // With coloredNames off, or no fighter given, the label keeps the colour it had.
    if (coloredNames && colorOf) label->SetColor(FighterLooks::Color(colorOf));
}

void ScoreTable_ui::SetPlace(int line, int place) {
    numbers[static_cast<std::size_t>(line)]->SetText(PlaceText(place));
}

void ScoreTable_ui::MoveHighlightTo(int line) {
    if (playerHighlight)
        playerHighlight->transform().SetPosition(lines[static_cast<std::size_t>(line)]->transform().position());
}
