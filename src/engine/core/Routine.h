#pragma once
// Stepped routines as C++20 coroutines. A behaviour starts one with StartRoutine(Body());
// it runs at once up to its first wait and resumes at most once a frame:
//   co_await WaitSeconds{0.5f};   // scaled time: frozen while the time scale is 0
//   co_await WaitEndOfFrame{};    // after drawing, before the frame is presented
//   co_await NextFrame{};         // the next frame, whatever the time scale
// A routine ends when its body returns, or when its object is destroyed or becomes inactive.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace vt {

struct WaitSeconds {
  float seconds;
};
struct WaitEndOfFrame {};
struct NextFrame {};

class Routine {
 public:
  enum class Wait { None, Seconds, EndOfFrame, NextFrame };

  struct promise_type {
    Wait wait = Wait::None;
    double until = 0;           // scaled time at which a Seconds wait is over
    int64_t suspendFrame = -1;  // frame in which it last suspended

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    auto await_transform(WaitSeconds w);
    auto await_transform(WaitEndOfFrame);
    auto await_transform(NextFrame);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Gives up ownership of the coroutine (the engine keeps it).
  Handle Release() { return std::exchange(h_, {}); }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

namespace detail {
// The clock and frame counter that waits are measured against; set by the engine.
double RoutineClock();
int64_t RoutineFrame();

struct Suspend {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};
}  // namespace detail

inline auto Routine::promise_type::await_transform(WaitSeconds w) {
  wait = Wait::Seconds;
  until = detail::RoutineClock() + static_cast<double>(w.seconds);
  suspendFrame = detail::RoutineFrame();
  return detail::Suspend{};
}
inline auto Routine::promise_type::await_transform(WaitEndOfFrame) {
  wait = Wait::EndOfFrame;
  suspendFrame = detail::RoutineFrame();
  return detail::Suspend{};
}
inline auto Routine::promise_type::await_transform(NextFrame) {
  wait = Wait::NextFrame;
  suspendFrame = detail::RoutineFrame();
  return detail::Suspend{};
}

using RoutineId = uint64_t;

}  // namespace vt
