#include "game/bots/BotColor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Material.h"

void BotColor::Fields(engine::FieldVisitor& v) {
    v.Field("color", color);
    v.Field("material", material);
    v.Field("materialDamaged", materialDamaged);
}
