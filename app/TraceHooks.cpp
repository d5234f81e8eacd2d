/*
 * Joins three sources to one TraceWriter through callbacks that hold it by reference, so the
 * writer must be alive whenever one of them is called.
 */
#include "app/TraceHooks.h"

#include "app/TraceWriter.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/platform/KeyValueStore.h"

namespace app {

TraceHooks::TraceHooks(TraceWriter& trace, engine::Runtime& runtime, engine::KeyValueStore& store) : store_(&store) {
    engine::EventTrace::Set([&trace](std::string_view name, const std::string& args, std::size_t subscribers) {
        trace.Event(name, args, subscribers);
    });
    runtime.SetMilestoneObserver(
        [&trace](std::string_view name, std::string_view detail) { trace.Milestone(name, detail); });
    store.SetWriteObserver([&trace](std::string_view key) { trace.Milestone("StoreWrite", key); });
}

TraceHooks::~TraceHooks() {
    engine::EventTrace::Set({});
    // The store belongs to the caller and can outlast the run, so it must not keep a callback into
    // this run's writer.
    store_->SetWriteObserver({});
}

}  // namespace app
