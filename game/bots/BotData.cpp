/*
 * Passes the bots' shared names, icons, colour schemes and materials to a field visitor; the flag
 * list is the one field marked as required.
 */
#include "game/bots/BotData.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"

void BotData::Fields(engine::FieldVisitor& v) {
    v.Field("botsIcon", botsIcon);
    v.Field("names", names);
    v.Field("botsColors", botsColors);
    v.Field("botCountryFlags", botCountryFlags, engine::field::Required());
    v.Field("defaultDamagedMaterial", defaultDamagedMaterial);
    v.Field("childMaterial", childMaterial);
    v.Field("botEnemyMaterial", botEnemyMaterial);
}
