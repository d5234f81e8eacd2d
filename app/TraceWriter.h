#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

namespace app {

// Writes the simulator's trace: one JSON object per line for every bus raise and every engine milestone,
// stamped with the simulated time and frame of the run.
class TraceWriter {
public:
    // An empty path makes a writer that only counts events.
    explicit TraceWriter(const std::string& path);

    void SetClock(double t, std::uint64_t frame) {
        t_ = t;
        frame_ = frame;
    }
    // `subscribers`: how many handlers the raise reached; a raise that reached none is counted as unheard.
    void Event(std::string_view name, const std::string& argsJson, std::size_t subscribers);
    void Milestone(std::string_view name, std::string_view detail);
    std::uint64_t eventCount() const { return events_; }
    // Raises that reached no handler, by event name.
    const std::map<std::string, std::uint64_t, std::less<>>& unheard() const { return unheard_; }

private:
    void Line(const std::string& body);

    std::ofstream out_;
    bool writing_ = false;
    double t_ = 0.0;
    std::uint64_t frame_ = 0;
    std::uint64_t events_ = 0;
    std::map<std::string, std::uint64_t, std::less<>> unheard_;
};

}  // namespace app
