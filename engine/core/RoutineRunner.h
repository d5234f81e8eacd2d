#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

// Owns the running routines of one scene and resumes them in start order.
class RoutineRunner {
  public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the first step now; keeps the routine if it suspended.
    void Start(Component& owner, Routine routine, double now, std::uint64_t frame, bool inEndOfFrame);
    // Resumes routines waiting on time or on the next frame.
    void ResumeTimed(double now, std::uint64_t frame);
    // Resumes routines waiting for the end of this frame.
    void ResumeEndOfFrame(double now, std::uint64_t frame);
    void StopOwnedBy(const Component& owner);
    void StopAll();
    std::size_t count() const;

  private:
    struct Entry {
        Component* owner;
        Routine::Handle handle;
        RoutineWait wait = RoutineWait::None;
        double due = 0.0;
        std::uint64_t eligibleFrame = 0;
        bool running = false;
        bool stopped = false;
    };

    void Step(Entry& e, double now, std::uint64_t frame, bool inEndOfFrame);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    int depth_ = 0;  // > 0 while resuming: removal waits until the outermost resume returns
};

}  // namespace engine
