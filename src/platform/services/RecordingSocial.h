#pragma once
// A social SDK that records its calls, for tests: "init", "activate", "event COMPLETE_LEVEL_4".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/MainThread.h"
#include "platform/services/SocialService.h"

namespace rh {

class RecordingSocial final : public SocialService {
 public:
  explicit RecordingSocial(bool initialized = false) : initialized_(std::make_shared<bool>(initialized)) {}
  bool IsInitialized() const override { return *initialized_; }
  void Init(std::function<void()> done) override {
    Record("init");
    MainThread::Post([state = initialized_, done = std::move(done)] {
      *state = true;
      if (done) done();
    });
  }
  void ActivateApp() override { Record("activate"); }
  void LogAppEvent(const std::string& name) override { Record("event " + name); }

  std::vector<std::string> calls;
  std::vector<std::string>* journal = nullptr;  // optional log shared with other recorders

 private:
  void Record(std::string s) {
    if (journal) journal->push_back("social " + s);
    calls.push_back(std::move(s));
  }
  std::shared_ptr<bool> initialized_;
};

}  // namespace rh
