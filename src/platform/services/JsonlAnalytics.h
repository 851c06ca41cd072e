#pragma once
// Analytics that appends one JSON object per event to a file (the data folder's
// analytics.jsonl): {"event":"LEVEL_START","params":{"level":0}}.
#include <string>

#include "platform/services/AnalyticsService.h"
#include "platform/services/JsonlFile.h"

namespace rh {

class JsonlAnalytics final : public AnalyticsService {
 public:
  explicit JsonlAnalytics(std::string path) : file_(std::move(path)) {}
  void LogEvent(const std::string& name) override { file_.Write(EventLine(name)); }
  void LogEvent(const std::string& name, const std::string& param, int64_t value) override {
    file_.Write(EventLine(name, param, value));
  }
  void LogEvent(const std::string& name, const StringParams& params) override {
    file_.Write(EventLine(name, params));
  }
  const JsonlFile& file() const { return file_; }

 private:
  JsonlFile file_;
};

}  // namespace rh
