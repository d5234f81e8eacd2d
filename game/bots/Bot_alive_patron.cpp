/*
 * Sets the icon's lit or dark look before popping it.
 */
#include "game/bots/Bot_alive_patron.h"

void Bot_alive_patron::Charged(bool charged) {
    if (charged)
        ShowLit();
    else
        ShowDark();
    Pop();
}
