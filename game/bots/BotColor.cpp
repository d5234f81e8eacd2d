/*
 * Passes a scheme's colour and its two materials to a field visitor by name.
 */
#include "game/bots/BotColor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Material.h"

void BotColor::Fields(engine::FieldVisitor& v) {
    v.Field("color", color, engine::field::Range(0, 1));
    v.Field("material", material);
    v.Field("materialDamaged", materialDamaged);
}
