/*
 * Turns the moments at which frames are shown into durations and reports them as JSON, each
 * measured from the frame before or, for the first, from the start.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace app {
namespace {

double Millis(FrameTimes::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The smallest value with at least `share` of all values at or below it.
nlohmann::json Percentile(std::vector<double> values, double share) {
    if (values.empty()) return nullptr;
    std::sort(values.begin(), values.end());
    // Four values and a share of 0.5 give rank 2, the second smallest; ten values and 0.99 give
    // ceil(9.9) = 10, the largest. The clamp keeps the index valid for a share of 0.
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

nlohmann::json OrNull(const std::optional<double>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

void FrameTimes::FrameShown(Clock::time_point now, bool screenshot) {
    if (!startupMs_)
        startupMs_ = Millis(now - started_);
    else if (screenshot)
        screenshotMs_ = Millis(now - last_);
    else
        framesMs_.push_back(Millis(now - last_));
    // Moves on after a screenshot too, so the next frame's time does not include the screenshot's.
    last_ = now;
}

nlohmann::json FrameTimes::Summary() const {
    return {{"startupMs", OrNull(startupMs_)},
            {"frameCount", framesMs_.size()},
            {"medianMs", Percentile(framesMs_, 0.5)},
            {"p99Ms", Percentile(framesMs_, 0.99)},
            {"framesMs", framesMs_},
            {"screenshotMs", OrNull(screenshotMs_)}};
}

void FrameTimes::Write(const std::string& file) const {
    std::ofstream out(file, std::ios::trunc);
    out << Summary().dump() << "\n";
    // Closing flushes what is buffered, so a late write error shows in the test below, as does a
    // failed open.
    out.close();
    if (!out) throw std::runtime_error(file + ": cannot write the frame times");
}

}  // namespace app
