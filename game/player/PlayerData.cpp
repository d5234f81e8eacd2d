/*
 * Exposes the profile's values as named fields, with the colour channels declared as 0 to 1.
 */
#include "game/player/PlayerData.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Sprite.h"

void PlayerData::Fields(engine::FieldVisitor& v) {
    v.Field("playerIcon", playerIcon);
    v.Field("playerName", playerName);
    v.Field("playerColor", playerColor, engine::field::Range(0, 1));
}
