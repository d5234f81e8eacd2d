#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

class Bot;
class Hitpoints;

// A bot's hat and winner's crown: on the first frame a roll decides whether the bot keeps one of the hats placed
// on its head; the top scorer wears the crown at the match end, and a dead bot's hat falls off.
class BotHats : public engine::Component {
  public:
    std::vector<engine::SceneObject*> hatsPrefabs;
    std::vector<engine::SceneObject*> hatsChildsPrefabs;
    Bot* botScript = nullptr;
    engine::SceneObject* curHat = nullptr;
    engine::SceneObject* crown = nullptr;
    int hatNumber = 0;
    bool randomHat = true;
    int hatChanche = 0;
    Hitpoints* hp = nullptr;
    engine::SceneObject* main = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void Operations(engine::OperationList& ops) override;

    // Bus and hit-point handlers.
    void GameOverEvent();
    void Death();
    // Lets the current hat fall: detached, with a body, a box and a knockback receiver.
    void delayHatDrop();

  protected:
    void OnFirstFrame() override;

  private:
    void PutOnHat();

    bool childMode = false;
};
