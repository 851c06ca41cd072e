#pragma once
// Analytics that keeps every event in memory, for tests. Each event is kept in the line shape
// of the local log, e.g. {"event":"UNLOCK_SKIN","params":{"skin":5}}.
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

namespace rh {

class RecordingAnalytics final : public AnalyticsService {
 public:
  void LogEvent(const std::string& name) override { Record(EventLine(name)); }
  void LogEvent(const std::string& name, const std::string& param, int64_t value) override {
    Record(EventLine(name, param, value));
  }
  void LogEvent(const std::string& name, const StringParams& params) override { Record(EventLine(name, params)); }

  std::vector<std::string> lines;         // compact JSON, in order
  std::vector<std::string>* journal = nullptr;  // optional log shared with other recorders

 private:
  void Record(const nlohmann::ordered_json& j) {
    lines.push_back(j.dump());
    if (journal) journal->push_back("analytics " + lines.back());
  }
};

}  // namespace rh
