/*
 * Hands the note's values to the field visitor by name, without limits.
 */
#include "game/util/Readme.h"

#include "engine/core/FieldVisitor.h"

void Readme::Fields(engine::FieldVisitor& v) {
    v.Field("icon", icon);
    v.Field("title", title);
    v.Field("sections", sections);
    v.Field("loadedLayout", loadedLayout);
}
