#pragma once
// The software back end's drawing threads: started once and kept, so a frame costs no thread
// start-up. Run hands out numbered jobs to the workers and the calling thread alike and
// returns when all are done.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rh {

class RasterWorkers {
 public:
  // `threads` counts the caller: 1 starts no thread.
  explicit RasterWorkers(int threads);
  ~RasterWorkers();
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  int threads() const { return int(workers_.size()) + 1; }
  // Calls job(0) … job(count − 1), each once, spread over the threads.
  void Run(int count, const std::function<void(int)>& job);

 private:
  void Work();
  void Drain();

  std::vector<std::thread> workers_;
  std::mutex lock_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};
  int busy_ = 0;            // workers inside the current round
  unsigned round_ = 0;      // bumped for every Run
  bool stopping_ = false;
};

}  // namespace rh
