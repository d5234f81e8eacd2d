#pragma once

#include "engine/anim/StickmanPose.h"

namespace engine {

// The procedural animations of the stickman, one per value of the animator's "condition".
enum class StickmanClip {
    Idle,           // 0
    Run,            // 1
    Win,            // 2
    Dejected,       // 3
    Airborne,       // 4
    Flattened,      // 5
    RunWithBomb,    // 6
    StandWithBomb,  // 7
    WinDance,       // 8
    SeatedRoped,    // 9
    StandingUp,     // 10
};

// The clip a condition value selects; values without a clip select Idle.
StickmanClip ClipForCondition(int condition);
bool IsKnownCondition(int condition);
// Clips that are variants of one another (the two wins) and so do not interrupt each other.
bool SameClipFamily(StickmanClip a, StickmanClip b);
// The pose of `clip` at `seconds` of its playback (looping clips repeat; one-shot clips hold their end).
StickmanPose EvaluateClip(StickmanClip clip, float seconds);

}  // namespace engine
