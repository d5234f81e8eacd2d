#include "game/bots/Bot.h"

#include "engine/core/FieldVisitor.h"

void Bot::Fields(engine::FieldVisitor& v) {
    v.Field("team", team);
    v.Field("childMode", childMode);
}
