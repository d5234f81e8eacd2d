#pragma once

#include "engine/core/FieldRule.h"

// The limits a level designer works within for hit points and damage: far above anything a level needs (the
// strongest boss has 16 hit points, the heaviest blast deals 2), low enough that a slipped key (3000 for 3)
// is caught by `stickblast check` instead of making a fighter that cannot die or a heart display of thousands.
struct CombatLimits {
    static constexpr double kMaxHitPoints = 1000;
    static constexpr double kMaxDamage = 100;

    // A count of hit points, as it stands (0 is dead or destroyed).
    static constexpr engine::FieldRule kHitPoints = engine::field::Range(0, kMaxHitPoints);
    // Hit points something starts with: at least one.
    static constexpr engine::FieldRule kStartHitPoints = engine::field::Range(1, kMaxHitPoints);
    // Hit points one blast or hit takes away.
    static constexpr engine::FieldRule kDamage = engine::field::Range(0, kMaxDamage);
};
