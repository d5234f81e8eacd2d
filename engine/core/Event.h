#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TraceValue.h"

namespace engine {

// Told of every raise while set (the simulator's trace): event name, its arguments as a JSON object text, and
// how many handlers the raise reaches.
class EventTrace {
  public:
    using Observer = std::function<void(std::string_view event, const std::string& argsJson, std::size_t subscribers)>;
    static void Set(Observer observer) { observer_() = std::move(observer); }
    static const Observer& Get() { return observer_(); }

  private:
    static Observer& observer_() {
        static Observer o;
        return o;
    }
};

// A named event with typed arguments. Handlers are (receiver, member function) pairs called synchronously in
// subscription order. A raise works on the list as it was when the raise began: handlers added during a raise
// are first called by the next one, handlers removed during a raise still run in it if they had not yet.
// The same pair may be subscribed several times; unsubscribing removes the latest entry only.
template <class... Args>
class Event {
  public:
    Event(std::string_view name, std::array<std::string_view, sizeof...(Args)> argNames)
        : name_(name), argNames_(argNames), list_(std::make_shared<const List>()) {}

    template <class R>
    void Subscribe(R* receiver, void (R::*handler)(Args...)) {
        auto next = std::make_shared<List>(*list_);
        next->push_back(MakeEntry(receiver, handler));
        list_ = std::move(next);
    }

    template <class R>
    void Unsubscribe(R* receiver, void (R::*handler)(Args...)) {
        const Entry wanted = MakeEntry(receiver, handler);
        for (std::size_t i = list_->size(); i-- > 0;) {
            if (!Same((*list_)[i], wanted)) continue;
            auto next = std::make_shared<List>(*list_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            list_ = std::move(next);
            return;
        }
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = list_;
        if (const auto& observer = EventTrace::Get()) observer(name_, ArgsJson(args...), snapshot->size());
        for (const Entry& e : *snapshot) e.thunk(e, args...);
    }

    std::string_view name() const { return name_; }
    std::size_t subscriberCount() const { return list_->size(); }

  private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        void* receiver;
        Key handler;
        void (*thunk)(const Entry&, Args...);
    };
    using List = std::vector<Entry>;

    template <class R>
    static Entry MakeEntry(R* receiver, void (R::*handler)(Args...)) {
        static_assert(sizeof(handler) <= sizeof(Key));
        Entry e{receiver, {}, &Call<R>};
        std::memcpy(e.handler.data(), &handler, sizeof(handler));
        return e;
    }

    template <class R>
    static void Call(const Entry& e, Args... args) {
        void (R::*handler)(Args...);
        std::memcpy(&handler, e.handler.data(), sizeof(handler));
        (static_cast<R*>(e.receiver)->*handler)(args...);
    }

    static bool Same(const Entry& a, const Entry& b) {
        return a.receiver == b.receiver && a.thunk == b.thunk && a.handler == b.handler;
    }

    std::string ArgsJson(const Args&... args) const {
        std::string out = "{";
        std::size_t i = 0;
        (void)i;
        ((out += (i ? "," : "") + JsonString(argNames_[i]) + ":" + TraceValue(args), ++i), ...);
        return out + "}";
    }

    std::string_view name_;
    std::array<std::string_view, sizeof...(Args)> argNames_;
    std::shared_ptr<const List> list_;
};

}  // namespace engine
