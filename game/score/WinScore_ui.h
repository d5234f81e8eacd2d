#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

class LineWin_ui;
class ScoreManager;

// The results table, built once when the match is over and the table is shown: one row per registered fighter
// by rank, stars for points, the player's row highlighted; the first three places are raised for the podium.
class WinScore_ui : public engine::Component {
  public:
    const engine::Template* linePrefab = nullptr;
    float topY = 400.0f;
    float stepY = 100.0f;
    std::vector<LineWin_ui*> lines;
    std::vector<engine::SceneObject*> linesObj;
    int starPerPoints = 20;
    bool coloredNames = true;
    engine::SceneObject* highlight = nullptr;
    int maxLines = 8;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFirstFrame() override;

  private:
    bool CreateRows();
    // Fills the rows by rank; returns the player's rank (0 when the player is not registered).
    int FillRows();
    void PlaceHighlight(int playerRank);
    float RowY(int row) const;

    ScoreManager* score = nullptr;
};
