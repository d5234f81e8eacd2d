/*
 * Stops a trail from laying new points and hides its object after a delay, so the points already
 * laid have time to fade.
 */
#include "game/combat/TrailFadeIn.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TrailRenderer.h"

namespace {

constexpr float kFadeSeconds = 1.0f;

}  // namespace

void TrailFadeIn::Fields(engine::FieldVisitor& v) {
    v.Field("trail", trail);
}

void TrailFadeIn::FadeOut() {
    if (!trail) return;
    trail->SetEmitting(false);
    Invoke("DisableDelay", kFadeSeconds, [this] { DisableDelay(); });
}

void TrailFadeIn::DisableDelay() {
    trail->object().SetActive(false);
}
