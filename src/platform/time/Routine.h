#pragma once
// Timed routines as C++20 coroutines, owned by a component.
//
//   rh::Routine Blink() {
//     co_await rh::Wait(1.0f);      // game seconds; 0 resumes on the next frame
//     co_await rh::NextFrame();
//     co_await rh::WaitUntil([this] { return m_ready; });
//   }
//   StartCoroutine(Blink());        // runs at once up to its first wait
//
// Routines resume after the frame's updates. Stopping a routine (or destroying or hiding its
// component's object) destroys its coroutine frame; it never resumes.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace rh {

class RoutineState;

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    RoutineState* state = nullptr;
  };
  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  std::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }

 private:
  std::coroutine_handle<promise_type> handle_;
};

// What a suspended routine waits for.
struct RoutineWake {
  enum Kind { Time, Frame, Predicate } kind = Frame;
  double wakeTime = 0;          // game time (Time)
  long long wakeFrame = 0;      // first frame it may resume in
  std::function<bool()> predicate;
};

class RoutineState {
 public:
  explicit RoutineState(std::coroutine_handle<Routine::promise_type> h) : handle(h) { h.promise().state = this; }
  ~RoutineState() {
    if (handle) handle.destroy();
  }
  RoutineState(const RoutineState&) = delete;
  RoutineState& operator=(const RoutineState&) = delete;
  bool done() const { return !handle || handle.done(); }
  // Resumes if the wake condition holds; returns true when the routine has finished.
  bool TryResume(double now, long long frame);
  void Kill() {
    if (handle) {
      handle.destroy();
      handle = {};
    }
  }

  std::coroutine_handle<Routine::promise_type> handle;
  RoutineWake wake;
  bool running = false;  // inside resume (guards against destroying a running frame)
  bool killRequested = false;
};

namespace detail {
RoutineState* CurrentState(std::coroutine_handle<> h);
double GameTimeNow();
long long FrameNow();
}  // namespace detail

// co_await Wait(seconds): resume once `seconds` of game time have passed (at least one frame).
struct Wait {
  float seconds;
  explicit Wait(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    RoutineState* s = h.promise().state;
    s->wake.kind = RoutineWake::Time;
    s->wake.wakeTime = detail::GameTimeNow() + seconds;
    s->wake.wakeFrame = detail::FrameNow() + 1;
  }
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    RoutineState* s = h.promise().state;
    s->wake.kind = RoutineWake::Frame;
    s->wake.wakeFrame = detail::FrameNow() + 1;
  }
  void await_resume() const noexcept {}
};

// co_await WaitFrames(n): resume n frames later (n >= 1).
struct WaitFrames {
  int frames;
  explicit WaitFrames(int n) : frames(n < 1 ? 1 : n) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    RoutineState* s = h.promise().state;
    s->wake.kind = RoutineWake::Frame;
    s->wake.wakeFrame = detail::FrameNow() + frames;
  }
  void await_resume() const noexcept {}
};

// co_await WaitUntil(pred): checked every frame from the next one on.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState* s = h.promise().state;
    s->wake.kind = RoutineWake::Predicate;
    s->wake.wakeFrame = detail::FrameNow() + 1;
    s->wake.predicate = std::move(predicate);
  }
  void await_resume() const noexcept {}
};

// A handle to a started routine; stopping it after it ended does nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const {
    auto s = state_.lock();
    return s && !s->done() && !s->killRequested;
  }
  std::shared_ptr<RoutineState> lock() const { return state_.lock(); }
  void reset() { state_.reset(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

}  // namespace rh
