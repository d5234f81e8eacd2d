#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Wall-clock times of a windowed run, for `play --frame-times FILE`: the start-up (from the start of the
// program's main to the first frame on screen) and the time of every frame after it, in milliseconds, with
// their median and 99th percentile (nearest rank).
class FrameTimes {
  public:
    using Clock = std::chrono::steady_clock;

    explicit FrameTimes(Clock::time_point started) : started_(started) {}

    // A frame reached the screen at `now`. A frame that also read the window back for a screenshot is kept
    // apart, out of the played frames' count, median and 99th percentile: the read-back and the PNG encoding
    // cost several frames' worth.
    void FrameShown(Clock::time_point now = Clock::now(), bool screenshot = false);

    // {"startupMs", "frameCount", "medianMs", "p99Ms", "framesMs": [...], "screenshotMs"}; nulls before the
    // first frame, and "screenshotMs" without a screenshot.
    nlohmann::json Summary() const;
    // Throws std::runtime_error naming the file when it cannot be written.
    void Write(const std::string& file) const;

  private:
    Clock::time_point started_;
    Clock::time_point last_;
    std::optional<double> startupMs_;
    std::vector<double> framesMs_;
    std::optional<double> screenshotMs_;
};

}  // namespace app
