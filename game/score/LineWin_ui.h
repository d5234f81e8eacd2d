#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One row of the results table: place, name and a row of stars, earned ones first.
class LineWin_ui : public engine::Component {
  public:
    engine::Text* place = nullptr;
    engine::Text* nickname = nullptr;
    std::vector<engine::Image*> stars;
    glm::vec4 winColorStar{1.0f, 0.85f, 0.2f, 1.0f};
    glm::vec4 emptyColorStar{0.3f, 0.3f, 0.3f, 1.0f};

    void Fields(engine::FieldVisitor& v) override;

    // A count at or above the number of star images shows them all earned.
    void Setup(const std::string& _place, const std::string& _nickname, int _starsCount,
               const glm::vec4& nicknameColor);
};
