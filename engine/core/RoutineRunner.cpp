/*
 * Resumes coroutines once their waits end. Start, ResumeTimed and ResumeEndOfFrame go through
 * Step, which runs a routine to its next suspension and records the new wait. Stopping only marks
 * an entry; Compact later destroys the coroutine, and it holds back while depth_ shows a resume on
 * the stack, so a running routine can start others or stop itself.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

RoutineRunner::~RoutineRunner() {
    StopAll();
}

void RoutineRunner::Start(Component& owner, Routine routine, double now, std::uint64_t frame, bool inEndOfFrame) {
    if (!routine.valid()) return;
    // Entries live on the heap, so the reference Step holds survives the vector growing when this
    // routine starts another.
    entries_.push_back(std::make_unique<Entry>(Entry{&owner, routine.Release()}));
    Step(*entries_.back(), now, frame, inEndOfFrame);
    Compact();
}

void RoutineRunner::ResumeTimed(double now, std::uint64_t frame) {
    // Routines started during this pass are appended and wait at least until the next frame.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || frame < e.eligibleFrame) continue;
        // The tolerance ends a wait on a frame whose summed time falls a rounding error short of
        // due.
        if (e.wait == RoutineWait::NextFrame || (e.wait == RoutineWait::Seconds && now >= e.due - Time::kTimeEpsilon))
            Step(e, now, frame, false);
    }
    Compact();
}

void RoutineRunner::ResumeEndOfFrame(double now, std::uint64_t frame) {
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (!e.stopped && e.wait == RoutineWait::EndOfFrame && frame >= e.eligibleFrame) Step(e, now, frame, true);
    }
    Compact();
}

void RoutineRunner::StopOwnedBy(const Component& owner) {
    for (auto& e : entries_)
        if (e->owner == &owner) e->stopped = true;
    Compact();
}

void RoutineRunner::StopAll() {
    for (auto& e : entries_) e->stopped = true;
    Compact();
}

std::size_t RoutineRunner::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineRunner::Step(Entry& e, double now, std::uint64_t frame, bool inEndOfFrame) {
    e.running = true;
    ++depth_;
    e.handle.resume();
    --depth_;
    e.running = false;
    auto& promise = e.handle.promise();
    // The promise stored an exception that escaped the coroutine, so resume() returned normally;
    // rethrowing it here gives access to its message.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            Log::Error(std::string("routine failed: ") + ex.what(), &e.owner->object());
        } catch (...) {
            Log::Error("routine failed", &e.owner->object());
        }
        e.stopped = true;
        return;
    }
    if (e.handle.done()) {
        e.stopped = true;
        return;
    }
    // Asked in frame 7, NextFrame and WaitSeconds make the entry eligible from frame 8; EndOfFrame
    // gives 7, or 8 during the end-of-frame pass. So even WaitSeconds(0) cannot resume again in
    // the same frame.
    e.wait = promise.wait;
    e.due = now + promise.seconds;
    // A wait for the end of the frame asked during the end of the frame means the next one.
    e.eligibleFrame = (e.wait == RoutineWait::EndOfFrame && !inEndOfFrame) ? frame : frame + 1;
}

void RoutineRunner::Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
        if (!e->stopped || e->running) return false;
        e->handle.destroy();
        return true;
    });
}

}  // namespace engine
