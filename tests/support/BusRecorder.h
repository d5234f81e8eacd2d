#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TraceValue.h"

namespace test {

// Records the raises of chosen bus events as lines such as "OnDamageTarget(Bot#3, 2, Player#1)", in the
// order they reach it. A component, so it lives exactly as long as the scene and its bus: add it to any
// object, then Listen() to the events a test cares about.
class BusRecorder : public engine::Component {
  public:
    template <class... Args>
    void Listen(engine::Event<Args...>& event) {
        auto tap = std::make_unique<Tap<Args...>>(this, event.name());
        event.Subscribe(tap.get(), &Tap<Args...>::Heard);
        taps_.push_back(std::move(tap));
    }

    const std::vector<std::string>& lines() const { return lines_; }
    void Clear() { lines_.clear(); }

  private:
    struct AnyTap {
        virtual ~AnyTap() = default;
    };
    template <class... Args>
    struct Tap : AnyTap {
        Tap(BusRecorder* owner, std::string_view event) : owner(owner), event(event) {}
        void Heard(Args... args) { owner->Record(event, {Text(args)...}); }
        BusRecorder* owner;
        std::string_view event;
    };

    // Objects as "Name#id", other values as the trace writes them.
    template <class T>
    static std::string Text(const T& v) {
        if constexpr (std::is_pointer_v<T>)
            return v ? engine::TraceName(*v) : "null";
        else
            return engine::TraceValue(v);
    }
    void Record(std::string_view event, const std::vector<std::string>& args);

    std::vector<std::unique_ptr<AnyTap>> taps_;
    std::vector<std::string> lines_;
};

}  // namespace test
