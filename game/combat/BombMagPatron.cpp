/*
 * Switches one magazine icon between its lit and darkened look, with the outline object shown only
 * while it is lit.
 */
#include "game/combat/BombMagPatron.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

void BombMagPatron::Charged(bool charged) {
    if (bomb) bomb->SetColor(charged ? bombColor : bombDiableColor);
    if (outline) {
        if (charged) outline->SetColor(outlineColor);
        outline->object().SetActive(charged);
    }
    if (charged)
        Pop();
    else
        StopAllRoutines();
}
