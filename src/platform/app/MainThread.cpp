#include "platform/app/MainThread.h"

#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace rh {

namespace {
std::mutex g_mutex;
std::condition_variable g_changed;
std::deque<std::function<void()>> g_queue;
int g_running = 0;
bool g_deterministic = false;

struct Worker {
  std::thread thread;
  bool finished = false;
};
// Guarded by g_mutex; a list keeps each entry where it is while its thread runs. A program
// that ends without WaitForAll still waits for its workers rather than aborting.
struct Workers : std::list<Worker> {
  ~Workers() {
    for (Worker& w : *this)
      if (w.thread.joinable()) w.thread.join();
  }
} g_workers;
}  // namespace

void MainThread::SetDeterministic(bool on) { g_deterministic = on; }

void MainThread::Post(std::function<void()> fn) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.push_back(std::move(fn));
  }
  g_changed.notify_all();
}

void MainThread::Spawn(std::function<void()> body) {
  std::lock_guard<std::mutex> lock(g_mutex);
  ++g_running;
  Worker& worker = g_workers.emplace_back();
  worker.thread = std::thread([&worker, body = std::move(body)]() mutable {
    body();
    body = nullptr;  // what the work captured goes before the task counts as finished
    std::lock_guard<std::mutex> guard(g_mutex);
    --g_running;
    worker.finished = true;
    g_changed.notify_all();
  });
}

void MainThread::JoinFinished() {
  std::list<Worker> done;  // spliced out, so each node (and its thread's reference) stays put
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (auto it = g_workers.begin(); it != g_workers.end();) {
      auto next = std::next(it);
      if (it->finished) done.splice(done.end(), g_workers, it);
      it = next;
    }
  }
  for (Worker& w : done) w.thread.join();  // each is past its last use of the lock
}

int MainThread::Drain() {
  JoinFinished();
  std::deque<std::function<void()>> batch;
  {
    std::unique_lock<std::mutex> lock(g_mutex);
    if (g_deterministic) g_changed.wait(lock, [] { return g_running == 0; });
    batch.swap(g_queue);
  }
  int n = 0;
  for (auto& fn : batch) {
    fn();
    ++n;
  }
  return n;
}

size_t MainThread::PendingCount() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_queue.size();
}

int MainThread::RunningTasks() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_running;
}

void MainThread::WaitForAll() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(g_mutex);
      g_changed.wait(lock, [] { return g_running == 0; });
    }
    if (Drain() == 0) {
      std::unique_lock<std::mutex> lock(g_mutex);
      if (g_running == 0 && g_queue.empty()) {
        lock.unlock();
        JoinFinished();
        return;
      }
    }
  }
}

}  // namespace rh
