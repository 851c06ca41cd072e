/*
 * Spreads numbered jobs over a fixed set of threads plus the caller. Run publishes a round under
 * the lock, wakes the workers and joins in through Drain, where each thread claims the next index
 * from one atomic counter until the count is passed. The last worker to leave a round releases
 * Run.
 */
#include "platform/render/RasterWorkers.h"

namespace rh {

RasterWorkers::RasterWorkers(int threads) {
  for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

RasterWorkers::~RasterWorkers() {
  {
    std::lock_guard<std::mutex> g(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void RasterWorkers::Drain() {
  for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) (*job_)(i);
}

void RasterWorkers::Run(int count, const std::function<void(int)>& job) {
  if (count <= 0) return;
  if (workers_.empty() || count == 1) {
    for (int i = 0; i < count; ++i) job(i);
    return;
  }
  {
    std::lock_guard<std::mutex> g(lock_);
    job_ = &job;
    count_ = count;
    next_.store(0);
    busy_ = int(workers_.size());
    ++round_;
  }
  wake_.notify_all();
  Drain();
  // The job and its captures live on this stack: wait until no worker can still touch them.
  std::unique_lock<std::mutex> g(lock_);
  done_.wait(g, [this] { return busy_ == 0; });
  job_ = nullptr;
}

void RasterWorkers::Work() {
  unsigned seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> g(lock_);
      // Comparing round numbers lets a worker that was not yet waiting at the notification still
      // join, and stops it entering the same round twice.
      wake_.wait(g, [&] { return stopping_ || round_ != seen; });
      if (stopping_) return;
      seen = round_;
    }
    Drain();
    std::lock_guard<std::mutex> g(lock_);
    if (--busy_ == 0) done_.notify_one();
  }
}

}  // namespace rh
