#pragma once
// Work handed back to the main thread, and work run in the background.
//
//   rh::RunInBackground<std::string>(
//       [text] { return Decrypt(text); },                 // on a worker thread
//       [this](std::string plain) { Use(plain); });       // later, on the main thread
//
// Continuations run at the start of a frame, in the order their work finished. A
// continuation that belongs to an object should check that the object is still alive.
//
// The work runs on a few worker threads shared by the whole program (made when first
// needed). Background(work) queues work whose result nobody waits for at a frame boundary
// (pictures decoded ahead of their first drawing): deterministic runs never wait for it.
#include <functional>
#include <memory>
#include <thread>

namespace rh {

class MainThread {
 public:
  // Thread-safe.
  static void Post(std::function<void()> fn);
  // Runs everything posted so far (the engine calls it every frame). Returns how many ran.
  static int Drain();
  static size_t PendingCount();
  // Background tasks still running (posted continuations not yet counted).
  static int RunningTasks();
  // Blocks until every background task has finished and its continuation ran (tests, exit).
  static void WaitForAll();
  // Deterministic runs (headless): each Drain first waits for the running tasks, so a task
  // started in one frame always answers at the start of the next.
  static void SetDeterministic(bool on);
  // Work for the workers that answers through its own means (it must not touch game state).
  static void Background(std::function<void()> work);
  // Ends the background workers (each finishes the task at hand; queued work is dropped). The
  // program calls it before it returns, so the threads end while the libraries they used still
  // hold their per-thread state (a thread joined at static destruction outlives them).
  static void StopWorkers();

 private:
  template <class T>
  friend void RunInBackground(std::function<T()> work, std::function<void(T)> then);
  // Runs `body` on a worker. The task counts as finished once the body and everything it
  // captured are gone.
  static void Spawn(std::function<void()> body);
};

template <class T>
void RunInBackground(std::function<T()> work, std::function<void(T)> then) {
  MainThread::Spawn([work = std::move(work), then = std::move(then)]() mutable {
    auto result = std::make_shared<T>(work());
    MainThread::Post([then = std::move(then), result]() mutable { then(std::move(*result)); });
  });
}

}  // namespace rh
