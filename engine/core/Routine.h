#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// What a suspended routine waits for before its next step.
enum class RoutineWait { None, Seconds, NextFrame, EndOfFrame };

// A resumable routine written as a C++20 coroutine:
//     Routine Fuse() { while (burning) { Spark(); co_await NextFrame(); } }
// It is started with Component::StartRoutine, which runs its first step at once.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        float seconds = 0.0f;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct RoutineAwait {
    RoutineWait wait;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = wait;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume on the first frame at or after `seconds` of scaled time from now.
inline detail::RoutineAwait WaitSeconds(float seconds) {
    return {RoutineWait::Seconds, seconds};
}
// Resume on the next frame, after its every-frame callbacks.
inline detail::RoutineAwait NextFrame() {
    return {RoutineWait::NextFrame, 0.0f};
}
// Resume at the end of this frame, after drawing.
inline detail::RoutineAwait EndOfFrame() {
    return {RoutineWait::EndOfFrame, 0.0f};
}

}  // namespace engine
