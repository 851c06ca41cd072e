/*
 * Turns JSON files of settings into typed values and moves them through two stages. Fetch reads
 * the server file into fetched_, and Activate copies that into active_ and stores it in the
 * activated file. Without a successful fetch, Activate loads the activated file instead, so a
 * Fetch has to come first for new server values to take effect. Both files go through
 * ReadValuesFile, and both methods report their result through the main thread's queue.
 */
#include "platform/services/LocalRemoteConfig.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/app/MainThread.h"
#include "platform/device/Clock.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"

namespace rh {

namespace {

using Json = nlohmann::json;

// One value of a values file, or nullopt (with *why) for a kind that no setting can hold.
std::optional<RemoteConfigService::Value> ToValue(const Json& j, std::string* why) {
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) return j.get<int64_t>();
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) { *why = "an integer out of range"; return std::nullopt; }
    return static_cast<int64_t>(j.get<uint64_t>());
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // Whole floats become integers, so 3.0 is held as 3, while 0.5 falls through and is held as
    // the text "0.5". The 9e18 bound stays below the int64_t maximum of about 9.22e18, which keeps
    // the cast defined.
    if (std::nearbyint(d) == d && std::fabs(d) < 9e18) return static_cast<int64_t>(d);
    return j.dump();
  }
  if (j.is_string()) return j.get<std::string>();
  if (j.is_array()) {
    // ["a","b"] becomes "a,b", and an empty array becomes an empty text. One entry of another kind
    // rejects the whole array.
    std::string joined;
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_string()) { *why = "an array with an entry that is not a text"; return std::nullopt; }
      if (i) joined += ',';
      joined += j[i].get<std::string>();
    }
    return joined;
  }
  *why = j.is_null() ? "null" : "an object";
  return std::nullopt;
}

Json ToJson(const RemoteConfigService::Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<int64_t>(&v)) return *i;
  return std::get<std::string>(v);
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(std::string serverFile, std::string activatedFile)
    : serverFile_(std::move(serverFile)), activatedFile_(std::move(activatedFile)) {}

std::optional<RemoteConfigService::Values> LocalRemoteConfig::ReadValuesFile(const std::string& path,
                                                                             std::string* error) {
  // Cleared first because callers tell the two nullopt cases apart by it: still empty means there
  // is no file, filled means the file is damaged.
  error->clear();
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return std::nullopt;
  const io::FileText file = io::ReadFile(path);
  if (!file.ok) {
    *error = path + ": " + file.error;
    return std::nullopt;
  }
  const io::JsonText parsed = io::ParseJson(file.text);
  if (!parsed.ok) {
    *error = path + ": " + parsed.error;
    return std::nullopt;
  }
  const Json& j = parsed.value;
  if (!j.is_object()) {
    *error = path + ": not a JSON object of settings";
    return std::nullopt;
  }
  Values values;
  for (const auto& [key, value] : j.items()) {
    std::string why;
    if (auto v = ToValue(value, &why)) {
      values[key] = std::move(*v);
    } else {
      // One bad setting must not throw away the others.
      std::fprintf(stderr, "warning: %s: setting \"%s\" ignored: %s\n", path.c_str(), key.c_str(), why.c_str());
    }
  }
  return values;
}

void LocalRemoteConfig::Fetch(int64_t cacheAgeSeconds, Completion done) {
  const double now = Clock::NowUtc();
  bool ok = false;
  // With an age of 3600, values fetched at 1000 are reused at 4599 and read again at 4600. An age
  // of 0 or less reads the file every time.
  if (cacheAgeSeconds > 0 && fetched_ && now - fetchedAtUtc_ < static_cast<double>(cacheAgeSeconds)) {
    ok = true;
  } else {
    std::string error;
    auto values = ReadValuesFile(serverFile_, &error);
    if (!error.empty()) std::fprintf(stderr, "error: remote settings %s; the fetch failed\n", error.c_str());
    if (values) {
      fetched_ = std::move(values);
      fetchedAtUtc_ = now;
      ok = true;
    } else {
      // A failed fetch also discards values fetched earlier, so the next Activate falls back to
      // the activated file. active_ is left as it is.
      fetched_.reset();
    }
  }
  // The lambda holds copies of done and ok and not this, so it does not depend on the object still
  // existing when it runs.
  if (done) MainThread::Post([done, ok] { done(ok); });
}

void LocalRemoteConfig::Activate(Completion done) {
  bool ok = false;
  if (fetched_) {
    // Copied rather than moved, because Fetch still needs fetched_ to answer within the cache age.
    active_ = *fetched_;
    Json j = Json::object();
    for (const auto& [key, value] : active_) j[key] = ToJson(value);
    // Written beside and renamed over once on disk, so an interrupted write or a full disk
    // never damages the last values.
    std::error_code ec;
    const auto parent = std::filesystem::path(activatedFile_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string why;
    if (!io::WriteFileAtomically(activatedFile_, j.dump(2) + "\n", &why))
      std::fprintf(stderr, "error: cannot store the activated remote settings in %s: %s\n", activatedFile_.c_str(),
                   why.c_str());
    ok = true;  // current either way; only the copy for the next start was lost
  } else {
    std::string error;
    auto values = ReadValuesFile(activatedFile_, &error);
    if (!error.empty())
      std::fprintf(stderr, "error: activated remote settings %s; using the defaults\n", error.c_str());
    // Replaces the whole set, so nothing from the previous active_ remains. ok stays false even
    // when stored values were loaded.
    active_ = values ? std::move(*values) : Values{};
  }
  if (done) MainThread::Post([done, ok] { done(ok); });
}

}  // namespace rh
