#include "game/combat/BombMagPatron.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void BombMagPatron::Fields(engine::FieldVisitor& v) {
    v.Field("animate", animate);
    v.Field("maxSize", maxSize);
    v.Field("speed", speed);
    v.Field("bomb", bomb);
    v.Field("outline", outline);
}

void BombMagPatron::SetupColors(glm::vec4 _bombColor, glm::vec4 _outlineColor, glm::vec4 _bombDiableColor) {
    bombColor = _bombColor;
    outlineColor = _outlineColor;
    bombDiableColor = _bombDiableColor;
}

void BombMagPatron::Charged(bool charged) {
    if (bomb) bomb->SetColor(charged ? bombColor : bombDiableColor);
    if (outline) {
        if (charged) outline->SetColor(outlineColor);
        outline->object().SetActive(charged);
    }
    if (!animate) return;
    if (charged)
        StartRoutine(PulseRoutine());
    else
        StopAllRoutines();
}

engine::Routine BombMagPatron::PulseRoutine() {
    float size = 1.0f;
    while (size < maxSize) {
        size += scene().time().deltaTime * speed;
        Resize(size);
        co_await engine::NextFrame();
    }
    while (size > 1.0f) {
        size -= scene().time().deltaTime * speed;
        Resize(size);
        co_await engine::NextFrame();
    }
}

void BombMagPatron::Resize(float size) {
    if (bomb) bomb->transform().SetLocalScale(glm::vec3(size));
    if (outline) outline->transform().SetLocalScale(glm::vec3(size));
}
