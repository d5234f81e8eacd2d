/*
 * Fills one row of the results table from values the caller has already worked out, skipping any
 * label or star image that is not set.
 */
#include "game/score/LineWin_ui.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void LineWin_ui::Fields(engine::FieldVisitor& v) {
    v.Field("place", place);
    v.Field("nickname", nickname);
    v.Field("stars", stars, engine::field::Required());
    v.Field("winColorStar", winColorStar, engine::field::Range(0, 1));
    v.Field("emptyColorStar", emptyColorStar, engine::field::Range(0, 1));
}

void LineWin_ui::Setup(const std::string& _place, const std::string& _nickname, int _starsCount,
                       const glm::vec4& nicknameColor) {
    if (place) place->SetText(_place);
    if (nickname) {
        nickname->SetText(_nickname);
        nickname->SetColor(nicknameColor);
    }
    // With five images and a count of 3, images 0 to 2 get the earned colour and 3 and 4 the empty
    // one; a count of zero or below leaves them all empty.
    for (std::size_t k = 0; k < stars.size(); ++k)
        if (stars[k]) stars[k]->SetColor(static_cast<int>(k) < _starsCount ? winColorStar : emptyColorStar);
}
