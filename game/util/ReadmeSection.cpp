/*
 * Names a section's four strings for the visitor, none marked as required.
 */
#include "game/util/ReadmeSection.h"

#include "engine/core/FieldVisitor.h"

void ReadmeSection::Fields(engine::FieldVisitor& v) {
    v.Field("heading", heading);
    v.Field("text", text);
    v.Field("linkText", linkText);
    v.Field("url", url);
}
