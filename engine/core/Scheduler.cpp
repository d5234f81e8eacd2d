/*
 * Holds delayed calls in a map keyed by due time and a rising sequence number, so walking it from
 * the front gives the running order.
 */
#include "engine/core/Scheduler.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void Scheduler::Schedule(Component& owner, std::string operation, double due, std::function<void()> fn) {
    calls_.emplace(std::make_pair(due, nextSeq_++), Call{&owner, std::move(operation), std::move(fn)});
}

void Scheduler::RunDue(double now) {
    // Calls added from here on get a number at or above this limit and are stepped over until the
    // next run.
    const std::uint64_t limit = nextSeq_;
    for (auto it = calls_.begin(); it != calls_.end() && it->first.first <= now + Time::kTimeEpsilon;) {
        if (it->first.second >= limit) {
            ++it;
            continue;
        }
        // Taken out of the map before it runs, so the callback may schedule or clear calls without
        // touching the one in progress.
        Call call = std::move(it->second);
        it = calls_.erase(it);
        if (call.owner->object().destroyed()) continue;
        try {
            call.fn();
        } catch (const std::exception& ex) {
            Log::Error("delayed call " + call.operation + " failed: " + ex.what(), &call.owner->object());
        }
        // The call may have scheduled more; restart from the earliest entry.
        it = calls_.begin();
    }
}

}  // namespace engine
