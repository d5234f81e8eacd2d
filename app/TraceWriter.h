#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/OutputFile.h"

namespace app {

// Writes the simulator's trace: one JSON object per line for every bus raise and every engine milestone,
// stamped with the simulated time and frame of the run.
class TraceWriter {
  public:
    // An empty path makes a writer that only counts events. Throws std::runtime_error naming the file when
    // it cannot be created.
    explicit TraceWriter(const std::string& path);

    // Finishes the file; throws std::runtime_error naming it when any line could not be written.
    void Close();

    void SetClock(double t, std::uint64_t frame) {
        t_ = t;
        frame_ = frame;
    }
    // `subscribers`: how many handlers the raise reached; a raise that reached none is counted as unheard.
    void Event(std::string_view name, const std::string& argsJson, std::size_t subscribers);
    void Milestone(std::string_view name, std::string_view detail);
    std::uint64_t eventCount() const { return events_; }
    // A running hash of every event's name and arguments so far, to tell two runs apart cheaply.
    std::uint64_t eventHash() const { return hash_; }
    // Raises that reached no handler, by event name.
    const std::map<std::string, std::uint64_t, std::less<>>& unheard() const { return unheard_; }

  private:
    void Line(const std::string& body);
    void Hash(std::string_view bytes);

    std::unique_ptr<engine::OutputFile> out_;
    double t_ = 0.0;
    std::uint64_t frame_ = 0;
    std::uint64_t events_ = 0;
    std::uint64_t hash_ = 14695981039346656037ull;  // FNV-1a
    std::map<std::string, std::uint64_t, std::less<>> unheard_;
};

}  // namespace app
