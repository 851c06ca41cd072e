#include "platform/app/MainThread.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace rh {

namespace {
std::mutex g_mutex;
std::condition_variable g_changed;  // a counted task finished, or something was posted
std::deque<std::function<void()>> g_queue;
int g_running = 0;
bool g_deterministic = false;

// The workers: a handful of threads taking tasks in the order they were queued. A program
// that ends without WaitForAll still lets its workers finish the task at hand; queued
// background work that nobody waits for is dropped.
class Workers {
 public:
  ~Workers() { Stop(); }

  // Lets each worker finish the task at hand, drops what is queued and joins them; a later
  // Queue starts new ones.
  void Stop() {
    std::vector<std::thread> ending;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      tasks_.clear();
      ending.swap(threads_);
    }
    ready_.notify_all();
    for (std::thread& t : ending)
      if (t.joinable()) t.join();
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = false;
  }

  void Queue(std::function<void()> task) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (threads_.empty()) {
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        const unsigned n = std::clamp(cores - 1, 2u, 8u);
        for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { Run(); });
      }
      tasks_.push_back(std::move(task));
    }
    ready_.notify_one();
  }

 private:
  void Run() {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

Workers& TheWorkers() {
  static Workers workers;
  return workers;
}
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
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_running;
  }
  TheWorkers().Queue([body = std::move(body)]() mutable {
    body();
    body = nullptr;  // what the work captured goes before the task counts as finished
    {
      std::lock_guard<std::mutex> guard(g_mutex);
      --g_running;
    }
    g_changed.notify_all();
  });
}

void MainThread::Background(std::function<void()> work) { TheWorkers().Queue(std::move(work)); }

void MainThread::StopWorkers() { TheWorkers().Stop(); }

int MainThread::Drain() {
  std::deque<std::function<void()>> batch;
  {
    std::unique_lock<std::mutex> lock(g_mutex);
    if (g_deterministic) g_changed.wait(lock, [] { return g_running == 0; });
    if (g_queue.empty()) return 0;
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
      std::lock_guard<std::mutex> lock(g_mutex);
      if (g_running == 0 && g_queue.empty()) return;
    }
  }
}

}  // namespace rh
