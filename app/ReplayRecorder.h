#pragma once

#include <cstdint>
#include <string>

#include "app/Replay.h"

namespace app {

// Writes a recording as the run goes: the header at once, then one line per frame, each handed to the system in
// one write so that a run killed at any moment leaves every whole frame before it readable. A write that fails
// stops the recording (the game goes on) and is reported by Close().
class ReplayRecorder {
  public:
    // Throws std::runtime_error naming the file when it cannot be created.
    ReplayRecorder(const std::string& path, const Replay::Header& header);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void Frame(const Replay::Frame& frame);
    // Closes the file; throws std::runtime_error naming the file when any write or the close failed.
    void Close();
    std::uint64_t frames() const { return count_; }

  private:
    void Write(const std::string& line);

    std::string path_;
    int fd_ = -1;
    Replay::Frame previous_;
    std::uint64_t count_ = 0;
    std::string error_;  // the first failure, if any
};

}  // namespace app
