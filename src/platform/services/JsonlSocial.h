#pragma once
// The social SDK stand-in: app events and activations appended to a file (the data folder's
// social.jsonl) in the analytics line shape, {"event":"COMPLETE_LEVEL_4"}.
#include <functional>
#include <memory>
#include <string>

#include "platform/services/JsonlFile.h"
#include "platform/services/SocialService.h"

namespace rh {

class JsonlSocial final : public SocialService {
 public:
  // The event line written for an app activation.
  static constexpr const char* kActivateAppEvent = "ACTIVATE_APP";

  explicit JsonlSocial(std::string path) : file_(std::move(path)) {}
  bool IsInitialized() const override { return *initialized_; }
  void Init(std::function<void()> done) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& name) override;

 private:
  // Shared with a pending completion, which may outlive a replaced service.
  std::shared_ptr<bool> initialized_ = std::make_shared<bool>(false);
  JsonlFile file_;
};

}  // namespace rh
