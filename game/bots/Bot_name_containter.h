#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

// The inside of a name plate: the name label and an optional country flag.
class Bot_name_containter : public engine::Component {
  public:
    engine::Text* txt = nullptr;
    engine::Image* flagImg = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    // Writes the name and, when the plate has a flag image, shows `flagCountry` in it.
    void Setup(const std::string& text, engine::Sprite* flagCountry);
};
