/*
 * Switches a counter icon between lit and dark, and plays its pop as a routine that scales the
 * body and outline together, a step per frame. Either picture may be unset; it is then skipped.
 */
#include "engine/ui/ColumnIcon.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace engine {

void ColumnIcon::Fields(FieldVisitor& v) {
    v.Field("animate", animate);
    v.Field("maxSize", maxSize, field::AtLeast(0));
    v.Field("speed", speed, field::AtLeast(0));
    v.Field("bomb", bomb);
    v.Field("outline", outline);
}

void ColumnIcon::SetupColors(glm::vec4 _bombColor, glm::vec4 _outlineColor, glm::vec4 _bombDiableColor) {
    bombColor = _bombColor;
    outlineColor = _outlineColor;
    bombDiableColor = _bombDiableColor;
}

void ColumnIcon::ShowLit() {
    if (bomb) {
        bomb->SetColor(bombColor);
        // ShowDark switches the whole body object off, so the colour alone would not bring it
        // back.
        bomb->object().SetActive(true);
    }
    if (outline) outline->SetColor(outlineColor);
}

void ColumnIcon::ShowDark() {
    if (outline) outline->SetColor(bombDiableColor);
    if (bomb) bomb->object().SetActive(false);
}

void ColumnIcon::Pop() {
    if (animate) StartRoutine(PopRoutine());
}

Routine ColumnIcon::PopRoutine() {
    float size = 1.0f;
    while (size < maxSize) {
        size += scene().time().deltaTime * speed;
        Resize(size);
        // Waiting here spreads the change over frames; at the default speed, growing by 0.2 takes
        // about 0.2 seconds. A maxSize of 1 or less skips both loops.
        co_await NextFrame();
    }
    while (size > 1.0f) {
        size -= scene().time().deltaTime * speed;
        Resize(size);
        co_await NextFrame();
    }
}

void ColumnIcon::Resize(float size) {
    if (bomb) bomb->transform().SetLocalScale(glm::vec3(size));
    if (outline) outline->transform().SetLocalScale(glm::vec3(size));
}

}  // namespace engine
