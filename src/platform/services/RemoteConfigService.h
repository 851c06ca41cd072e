#pragma once
// The remote-configuration service: defaults registered by the game, values fetched from a
// server, activated, then read by key. Fetch and Activate complete later, on the main thread
// (never inside the call).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace rh {

class RemoteConfigService {
 public:
  using Value = std::variant<int64_t, bool, std::string>;
  using Values = std::map<std::string, Value>;
  using Completion = std::function<void(bool ok)>;

  virtual ~RemoteConfigService() = default;

  virtual void SetDefaults(Values defaults) { defaults_ = std::move(defaults); }
  // Asks for fresh values; a cache age of 0 always asks the server.
  virtual void Fetch(int64_t cacheAgeSeconds, Completion done) = 0;
  // Makes fetched values current (ok), or, without fresh values, those activated last (not ok).
  virtual void Activate(Completion done) = 0;

  // The activated value, else the registered default, converted to the type asked for; a key
  // known to neither reads 0, false or "". A value that does not convert (a text that is not a
  // number) reads as the default, with one line on stderr.
  int64_t GetInt64(const std::string& key) const;
  bool GetBool(const std::string& key) const;
  std::string GetString(const std::string& key) const;

  const Values& activeValues() const { return active_; }

 protected:
  Values defaults_;
  Values active_;
};

// Conversions between the value kinds ("true"/"1"/"yes"/"on" read as true).
std::optional<int64_t> RemoteValueToInt64(const RemoteConfigService::Value& v);
std::optional<bool> RemoteValueToBool(const RemoteConfigService::Value& v);
std::string RemoteValueToString(const RemoteConfigService::Value& v);

// The default when nothing is installed: every fetch fails, so the defaults stay current.
class DefaultRemoteConfig final : public RemoteConfigService {
 public:
  void Fetch(int64_t cacheAgeSeconds, Completion done) override;
  void Activate(Completion done) override;
};

}  // namespace rh
