#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace engine {

class Component;

// Delayed calls by operation name. Due calls run in due order, ties in scheduling order; a call scheduled
// while the due calls run waits for the next frame even when its delay is zero.
class Scheduler {
  public:
    void Schedule(Component& owner, std::string operation, double due, std::function<void()> fn);
    void RunDue(double now);
    std::size_t pending() const { return calls_.size(); }
    void Clear() { calls_.clear(); }

  private:
    struct Call {
        Component* owner;
        std::string operation;
        std::function<void()> fn;
    };
    std::map<std::pair<double, std::uint64_t>, Call> calls_;
    std::uint64_t nextSeq_ = 0;
};

}  // namespace engine
