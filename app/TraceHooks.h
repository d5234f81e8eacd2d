#pragma once

namespace engine {
class KeyValueStore;
class Runtime;
}  // namespace engine

namespace app {

class TraceWriter;

// Sends every bus raise, engine milestone and store write of a run to a trace writer, and detaches however the
// run ends.
class TraceHooks {
  public:
    TraceHooks(TraceWriter& trace, engine::Runtime& runtime, engine::KeyValueStore& store);
    ~TraceHooks();
    TraceHooks(const TraceHooks&) = delete;
    TraceHooks& operator=(const TraceHooks&) = delete;

  private:
    engine::KeyValueStore* store_;
};

}  // namespace app
