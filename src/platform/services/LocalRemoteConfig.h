#pragma once
// Remote settings served from a local file. The "server" is a JSON object of key -> value
// (texts, integers, booleans; an array of texts travels as one comma-joined text). Activated
// values are kept on the device in a file of the same shape, so a start without a server sees
// the values activated last.
#include <optional>
#include <string>

#include "platform/services/RemoteConfigService.h"

namespace rh {

class LocalRemoteConfig final : public RemoteConfigService {
 public:
  // serverFile may be empty (no server): every fetch fails.
  LocalRemoteConfig(std::string serverFile, std::string activatedFile);

  // A missing or unreadable server file is a failed fetch; a damaged one also writes one line
  // to stderr naming it.
  void Fetch(int64_t cacheAgeSeconds, Completion done) override;
  // After a successful fetch: the fetched values are written to the activated file and become
  // current (ok). Otherwise the values in the activated file become current (not ok); a
  // missing or damaged file leaves the defaults.
  void Activate(Completion done) override;

  // Reads a values file. nullopt when it is missing (error empty) or damaged (error says why).
  static std::optional<Values> ReadValuesFile(const std::string& path, std::string* error);

 private:
  std::string serverFile_;
  std::string activatedFile_;
  std::optional<Values> fetched_;
  double fetchedAtUtc_ = 0;
};

}  // namespace rh
