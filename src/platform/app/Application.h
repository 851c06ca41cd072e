#pragma once
// Process-wide facts about the running application, and the way to end it.
#include <string>

#include "platform/app/Options.h"

namespace rh {

class Application {
 public:
  static const Options& options() { return options_; }
  static void SetOptions(const Options& o) { options_ = o; }
  static bool headless() { return options_.headless; }
  static const std::string& dataDir() { return dataDir_; }
  static const std::string& resourcesDir() { return resourcesDir_; }
  static void SetDirectories(std::string data, std::string resources) {
    dataDir_ = std::move(data);
    resourcesDir_ = std::move(resources);
  }

  // Ends the main loop after the current frame with this exit status.
  static void Quit(int exitCode = 0) {
    if (!quitting_) {
      quitting_ = true;
      exitCode_ = exitCode;
    }
  }
  // A fatal problem the player must be told about (damaged installation): one line on
  // standard error, a message on screen when there is one, then exit.
  static void Fail(int exitCode, const std::string& message);
  static bool quitting() { return quitting_; }
  static int exitCode() { return exitCode_; }
  static const std::string& failureMessage() { return failure_; }
  static void ResetForTests() {
    quitting_ = false;
    exitCode_ = 0;
    failure_.clear();
  }

 private:
  static inline Options options_;
  static inline std::string dataDir_, resourcesDir_;
  static inline bool quitting_ = false;
  static inline int exitCode_ = 0;
  static inline std::string failure_;
};

}  // namespace rh
