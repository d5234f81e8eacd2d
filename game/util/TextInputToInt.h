#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

// Each frame reads a text label as a number into `time`. A text that is not a number is reported once, naming
// the text, and `time` keeps its last value.
class TextInputToInt : public engine::Component {
  public:
    engine::Text* text = nullptr;
    float time = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFrame() override;

  private:
    std::string reported_;
};
