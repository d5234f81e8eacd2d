/*
 * Plays a recording back one frame at a time: Prepare loads the next frame's input and camera fit,
 * and Verify, called after that frame has run, compares the trace with its check.
 */
#include "app/ReplayPlayer.h"

#include "app/CameraFit.h"
#include "app/TraceWriter.h"
#include "engine/core/Runtime.h"

namespace app {

double ReplayPlayer::Prepare(engine::Runtime& runtime) {
    const Replay::Frame& f = replay_->frames()[next_++];
    runtime.input() = f.input;
    if (runtime.scene()) CameraFit::Apply(*runtime.scene(), f.screen.x, f.screen.y);
    return f.dt;
}

void ReplayPlayer::Verify(const TraceWriter& trace) {
    const Replay::Frame& f = replay_->frames()[next_ - 1];
    if (divergedAt_ || !f.check) return;
    // next_ has already moved on, so it equals this frame's number counted from one.
    if (*f.check != Replay::Check{trace.eventCount(), trace.eventHash()}) divergedAt_ = next_;
}

}  // namespace app
