#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

class ScoreManager;

// The live rating: three lines showing the two leaders and the player (or the third when the player leads),
// refreshed after every award. Hidden until the scene runs DelaySetup. One per scene; its place texts are
// also read by the results table.
class ScoreTable_ui : public engine::Component, public engine::SceneSingleton<ScoreTable_ui> {
  public:
    static constexpr int kLines = 3;

    bool coloredNames = false;
    engine::RectTransform* playerHighlight = nullptr;
    std::vector<engine::RectTransform*> lines;
    std::vector<engine::Text*> nicknames;
    std::vector<engine::Text*> numbers;
    std::vector<engine::Image*> icons;
    std::vector<std::string> numbersStrings;
    engine::SceneObject* allLines = nullptr;
    std::vector<int> sortedPoints;

    void Fields(engine::FieldVisitor& v) override;
    void Operations(engine::OperationList& ops) override;

    // Shows the rating with its initial places and names.
    void DelaySetup();
    // Bus handler of OnScoreChanged.
    void ScoreChanged();
    // The player's 0-based rank (ties to the earlier registered), or -1 when the player is not registered.
    int GetPlayerPlace();
    // The text for a 0-based place; its number counted from 1 (an error is logged) beyond numbersStrings.
    std::string PlaceText(int place) const;

  protected:
    void OnWake() override;
    void OnFirstFrame() override;

  private:
    // False, reported once, while the three lines are not all set.
    bool HasLines();
    void ShowFighter(int line, int gamer);
    void SetName(int line, const std::string& name, const engine::SceneObject* colorOf);
    // The indices of the first `count` registered fighters other than the player, in registration order.
    std::vector<int> FirstOthersThanThePlayer(std::size_t count) const;
    void SetPlace(int line, int place);
    void MoveHighlightTo(int line);

    ScoreManager* score = nullptr;
    bool linesReported_ = false;
};
