#pragma once

// The values of a stickman animator's "condition", each selecting one clip, shared by the player's and the
// bots' animation choice. Win and WinDance are the two win variants; SitGlide and StandUp are the tied-up
// child's.
struct StickmanCondition {
    enum Value {
        Idle = 0,
        Run = 1,
        Win = 2,
        Serf = 3,
        Jump = 4,
        BowledToFloor = 5,
        RunBomb = 6,
        IdleBomb = 7,
        WinDance = 8,
        SitGlide = 9,
        StandUp = 10
    };
};
