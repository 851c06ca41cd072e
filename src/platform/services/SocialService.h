#pragma once
// The social SDK: initialisation, app activations and named app events.
#include <functional>
#include <memory>
#include <string>

namespace rh {

class SocialService {
 public:
  virtual ~SocialService() = default;
  virtual bool IsInitialized() const = 0;
  // Completes later, on the main thread.
  virtual void Init(std::function<void()> done) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(const std::string& name) = 0;
};

// The default when nothing is installed: initialises (asynchronously) and records nothing.
class NullSocial final : public SocialService {
 public:
  bool IsInitialized() const override { return *initialized_; }
  void Init(std::function<void()> done) override;
  void ActivateApp() override {}
  void LogAppEvent(const std::string&) override {}

 private:
  std::shared_ptr<bool> initialized_ = std::make_shared<bool>(false);
};

}  // namespace rh
