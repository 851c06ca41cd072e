#include "platform/app/MainThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace rh {

namespace {
std::mutex g_mutex;
std::condition_variable g_changed;
std::deque<std::function<void()>> g_queue;
int g_running = 0;
bool g_deterministic = false;
}  // namespace

void MainThread::SetDeterministic(bool on) { g_deterministic = on; }

void MainThread::Post(std::function<void()> fn) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.push_back(std::move(fn));
  }
  g_changed.notify_all();
}

int MainThread::Drain() {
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

void MainThread::TaskStarted() {
  std::lock_guard<std::mutex> lock(g_mutex);
  ++g_running;
}

void MainThread::TaskFinished() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    --g_running;
  }
  g_changed.notify_all();
}

void MainThread::WaitForAll() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(g_mutex);
      g_changed.wait(lock, [] { return g_running == 0; });
    }
    if (Drain() == 0) {
      std::lock_guard<std::mutex> lock(g_mutex);
      if (g_running == 0 && g_queue.empty()) return;
    }
  }
}

}  // namespace rh
