#include "game/combat/Hitpoints_ui.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Image.h"

void Hitpoints_ui::Fields(engine::FieldVisitor& v) {
    v.Field("hearts", hearts);
    v.Field("normalColor", normalColor, engine::field::Range(0, 1));
    v.Field("flashColor", flashColor, engine::field::Range(0, 1));
    v.Field("flashRate", flashRate, engine::field::AtLeast(0).Units("s"));
}

// The hearts are counted as soon as the display exists, not on its first shown frame: the display is hidden
// until a second into the match, and hearts lost before then must stay lost.
void Hitpoints_ui::OnWake() {
    hps = static_cast<int>(hearts.size());
}

// A hidden display stops its flash routine; the heart must not be left in the flash colour, nor the flag set.
void Hitpoints_ui::OnDisabled() {
    if (!flashing) return;
    flashing = false;
    PaintLastShown(normalColor);
}

void Hitpoints_ui::SetupColor(glm::vec4 clr) {
    normalColor = clr;
    for (engine::Image* heart : hearts)
        if (heart) heart->SetColor(clr);
}

void Hitpoints_ui::LostHeart() {
    if (hps <= 0) return;
    --hps;
    if (engine::Image* heart = hearts[static_cast<std::size_t>(hps)]) heart->SetEnabled(false);
}

void Hitpoints_ui::RestoreHeart() {
    if (hps >= static_cast<int>(hearts.size())) return;
    if (engine::Image* heart = hearts[static_cast<std::size_t>(hps)]) heart->SetEnabled(true);
    ++hps;
}

void Hitpoints_ui::FlashHeart() {
    if (!flashing && hps > 0) StartRoutine(FlashRoutine());
}

engine::Routine Hitpoints_ui::FlashRoutine() {
    flashing = true;
    PaintLastShown(flashColor);
    co_await engine::WaitSeconds(flashRate);
    PaintLastShown(normalColor);
    flashing = false;
}

void Hitpoints_ui::PaintLastShown(const glm::vec4& colour) {
    if (hps <= 0) return;
    if (engine::Image* heart = hearts[static_cast<std::size_t>(hps - 1)]) heart->SetColor(colour);
}
