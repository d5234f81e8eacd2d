#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

// A fighter's display name, read by the score table. With GetRandomBotName the name is taken from the bot
// registry's pool on the first frame.
class Bot_name : public engine::Component {
  public:
    bool GetRandomBotName = true;
    std::string currentName;
    engine::SceneObject* main = nullptr;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFirstFrame() override;
};
