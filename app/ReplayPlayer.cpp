#include "app/ReplayPlayer.h"

#include "app/CameraFit.h"
#include "app/TraceWriter.h"
#include "engine/core/Runtime.h"

namespace app {

// A recorded loss of focus reaches the game as the window's does: through the input, to the pause screen.
double ReplayPlayer::Prepare(engine::Runtime& runtime) {
    const Replay::Frame& f = replay_->frames()[next_++];
    runtime.input() = f.input;
    runtime.input().focusLost = f.focused.has_value() && !*f.focused;
    if (runtime.scene()) FitCameras(*runtime.scene(), f.screen.x, f.screen.y);
    return f.dt;
}

void ReplayPlayer::Verify(const TraceWriter& trace) {
    const Replay::Frame& f = replay_->frames()[next_ - 1];
    if (divergedAt_ || !f.check) return;
    if (*f.check != Replay::Check{trace.eventCount(), trace.eventHash()}) divergedAt_ = next_;
}

}  // namespace app
