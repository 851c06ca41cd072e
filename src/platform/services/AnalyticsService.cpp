#include "platform/services/AnalyticsService.h"

namespace rh {

nlohmann::ordered_json EventLine(const std::string& name) {
  nlohmann::ordered_json j;
  j["event"] = name;
  return j;
}

nlohmann::ordered_json EventLine(const std::string& name, const std::string& param, int64_t value) {
  nlohmann::ordered_json j = EventLine(name);
  j["params"][param] = value;
  return j;
}

nlohmann::ordered_json EventLine(const std::string& name, const StringParams& params) {
  nlohmann::ordered_json j = EventLine(name);
  // An event with an empty list still says so, unlike a name-only event.
  j["params"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) j["params"][key] = value;
  return j;
}

}  // namespace rh
