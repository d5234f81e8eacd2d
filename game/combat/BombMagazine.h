#pragma once

#include "engine/ui/IconColumn.h"
#include "game/combat/BombMagPatron.h"

// The column of bomb-charge icons above the bomb button, lit up to the last charge.
class BombMagazine : public engine::IconColumn<BombMagPatron> {};
