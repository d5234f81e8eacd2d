/*
 * Names a level entry's two strings for the field visitor.
 */
#include "game/core/LevelDescription.h"

#include "engine/core/FieldVisitor.h"

void LevelDescription::Fields(engine::FieldVisitor& v) {
    v.Field("scene", scene);
    v.Field("text", text);
}
