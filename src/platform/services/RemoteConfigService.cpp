/*
 * Reads settings by key and converts them to the type the caller asks for. The three getters share
 * Read, which tries active_ first and defaults_ second, and differ in the converter they hand it.
 * The converters return nullopt for a value that does not fit, which sends Read on to the next
 * source. DefaultRemoteConfig completes both of its calls with false and leaves active_ untouched.
 */
#include "platform/services/RemoteConfigService.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "platform/app/MainThread.h"

namespace rh {

namespace {

std::string Lower(std::string s) {
  // Taken as unsigned char because std::tolower is undefined for negative values, which a plain
  // char may hold for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  // Leaves early for an empty or all-blank text; past this point the search from the end is sure
  // to find a character.
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

const RemoteConfigService::Value* FindIn(const RemoteConfigService::Values& values, const std::string& key) {
  auto it = values.find(key);
  return it == values.end() ? nullptr : &it->second;
}

// An active "abc" asked for as an integer with a default of 3 writes the warning and returns 3. A
// default that does not convert is passed over without a warning and gives T{}.
template <class T, class Convert>
T Read(const RemoteConfigService::Values& active, const RemoteConfigService::Values& defaults,
       const std::string& key, const char* kind, Convert convert) {
  if (const auto* v = FindIn(active, key)) {
    if (auto r = convert(*v)) return *r;
    std::fprintf(stderr, "warning: remote setting %s = \"%s\" is not %s; using its default\n", key.c_str(),
                 RemoteValueToString(*v).c_str(), kind);
  }
  if (const auto* v = FindIn(defaults, key))
    if (auto r = convert(*v)) return *r;
  return T{};
}

}  // namespace

std::optional<int64_t> RemoteValueToInt64(const RemoteConfigService::Value& v) {
  if (auto* i = std::get_if<int64_t>(&v)) return *i;
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  const std::string t = Trim(std::get<std::string>(v));
  int64_t out = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  // The whole trimmed text must be a number: " 42 " gives 42, but "42x" stops before the end and
  // gives nullopt, as do an empty text and one beyond the int64_t range.
  if (ec != std::errc() || end != t.data() + t.size() || t.empty()) return std::nullopt;
  return out;
}

std::optional<bool> RemoteValueToBool(const RemoteConfigService::Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<int64_t>(&v)) return *i != 0;
  const std::string t = Lower(Trim(std::get<std::string>(v)));
  if (t == "true" || t == "1" || t == "yes" || t == "on") return true;
  // An empty text counts as false here, whereas RemoteValueToInt64 rejects it.
  if (t == "false" || t == "0" || t == "no" || t == "off" || t.empty()) return false;
  return std::nullopt;
}

std::string RemoteValueToString(const RemoteConfigService::Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  return std::get<std::string>(v);
}

int64_t RemoteConfigService::GetInt64(const std::string& key) const {
  return Read<int64_t>(active_, defaults_, key, "an integer", RemoteValueToInt64);
}

bool RemoteConfigService::GetBool(const std::string& key) const {
  return Read<bool>(active_, defaults_, key, "a boolean", RemoteValueToBool);
}

std::string RemoteConfigService::GetString(const std::string& key) const {
  // This conversion cannot fail, so the default is used just when active_ lacks the key.
  return Read<std::string>(active_, defaults_, key, "a text",
                           [](const Value& v) { return std::optional<std::string>(RemoteValueToString(v)); });
}

void DefaultRemoteConfig::Fetch(int64_t, Completion done) {
  if (done) MainThread::Post([done] { done(false); });
}

void DefaultRemoteConfig::Activate(Completion done) {
  if (done) MainThread::Post([done] { done(false); });
}

}  // namespace rh
