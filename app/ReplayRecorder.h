#pragma once

#include <cstdint>
#include <string>

#include "app/Replay.h"
#include "engine/platform/OutputFile.h"

namespace app {

// Writes a recording as the run goes: the header at once, then one line per frame, each handed to the system
// before the next frame, so that a run killed at any moment leaves every whole frame before it readable. A write
// that fails stops the recording (the game goes on) and is reported by Close().
class ReplayRecorder {
  public:
    // Throws std::runtime_error naming the file when it cannot be created.
    ReplayRecorder(const std::string& path, const Replay::Header& header);

    void Frame(const Replay::Frame& frame);
    // Closes the file; throws std::runtime_error naming the file when any write or the close failed.
    void Close() { out_.Close(); }
    std::uint64_t frames() const { return count_; }

  private:
    engine::OutputFile out_;
    Replay::Frame previous_;
    std::uint64_t count_ = 0;
};

}  // namespace app
