#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

// The podium: dresses the figures of the first three places in their fighters' materials as the results table
// raises the places. Must start before the results table so that it hears them.
class Piedestal : public engine::Component {
  public:
    std::vector<engine::MeshRenderer*> winnerMeshes;

    void Fields(engine::FieldVisitor& v) override;

    // Bus handler of OnGamersPlaceAtWin.
    void GamersPlace(engine::SceneObject* gamer, int place);

  protected:
    void OnFirstFrame() override;
};
