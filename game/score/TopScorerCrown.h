#pragma once

namespace engine {
class SceneObject;
}

// The winner's look at the match end, shared by the bots' hats and the player's bought hats: the living top
// scorer takes its hat off and wears its crown.
class TopScorerCrown {
  public:
    // When `wearer` is the scene's top scorer, shows `crown` and hides `hat` (either may be unset); anyone
    // else, or a scene without a ScoreManager, keeps its look.
    static void PutOn(const engine::SceneObject* wearer, engine::SceneObject* crown, engine::SceneObject* hat);
};
