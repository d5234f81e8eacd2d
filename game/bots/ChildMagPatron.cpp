/*
 * Lights an icon with a pop, or darkens it and stops its routines.
 */
#include "game/bots/ChildMagPatron.h"

void ChildMagPatron::Charged(bool charged) {
    if (charged) {
        ShowLit();
        Pop();
    } else {
        ShowDark();
        StopAllRoutines();
    }
}
