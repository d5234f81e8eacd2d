#pragma once

#include <cstdint>
#include <optional>

#include "app/Replay.h"

namespace engine {
class Runtime;
}

namespace app {

class TraceWriter;

// Feeds a recording back into a runtime frame by frame, as the recorded run fed its own: the input and the screen
// size before the frame, the recorded time step for it; after the frame it compares the bus with the
// recording's checks and remembers the first frame where they part.
class ReplayPlayer {
  public:
    explicit ReplayPlayer(const Replay& replay) : replay_(&replay) {}

    bool done() const { return next_ >= replay_->frames().size(); }
    // Applies the next frame's input to `runtime` and returns its time step.
    double Prepare(engine::Runtime& runtime);
    // Compares the bus after the frame just run with the recording.
    void Verify(const TraceWriter& trace);
    // The first frame whose check did not match, if any.
    std::optional<std::uint64_t> divergedAt() const { return divergedAt_; }

  private:
    const Replay* replay_;
    std::size_t next_ = 0;
    std::optional<std::uint64_t> divergedAt_;
};

}  // namespace app
