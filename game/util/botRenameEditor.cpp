/*
 * Exposes the bot reference to the field visitor, without requiring it.
 */
#include "game/util/botRenameEditor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"

void botRenameEditor::Fields(engine::FieldVisitor& v) {
    v.Field("bot", bot);
}
