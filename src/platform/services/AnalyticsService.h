#pragma once
// The analytics service: named events, optionally with one integer parameter or with a list
// of text parameters in a given order. Fire and forget: failures are the service's business.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace rh {

using StringParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::string& param, int64_t value) = 0;
  virtual void LogEvent(const std::string& name, const StringParams& params) = 0;
};

// The default when nothing is installed.
class NullAnalytics final : public AnalyticsService {
 public:
  void LogEvent(const std::string&) override {}
  void LogEvent(const std::string&, const std::string&, int64_t) override {}
  void LogEvent(const std::string&, const StringParams&) override {}
};

// The line shape shared by the local services: {"event":NAME} or {"event":NAME,"params":{...}}.
nlohmann::ordered_json EventLine(const std::string& name);
nlohmann::ordered_json EventLine(const std::string& name, const std::string& param, int64_t value);
nlohmann::ordered_json EventLine(const std::string& name, const StringParams& params);

}  // namespace rh
