#pragma once
// Reads one JSON object of a recipe, field by field, with the place of every problem in the
// error. Keys that are never read are reported as unknown (a misspelt "atack" must not pass
// unnoticed); keys beginning with '_' are comments.
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace rhtool::synth {

class JsonObject {
 public:
  JsonObject(const nlohmann::json& json, std::string path);

  bool Has(const std::string& key) const { return json_.contains(key); }
  double Number(const std::string& key, double fallback, double lo, double hi);
  double RequiredNumber(const std::string& key, double lo, double hi);
  int Integer(const std::string& key, int fallback, int lo, int hi);
  bool Boolean(const std::string& key, bool fallback);
  std::string String(const std::string& key, const std::string& fallback);
  std::optional<std::string> OptionalString(const std::string& key);
  const nlohmann::json& Raw(const std::string& key);  // present key of any type
  JsonObject Object(const std::string& key);
  std::string PathOf(const std::string& key) const;

  // Throws for the first key that was never read.
  void Finish() const;

  [[noreturn]] void Fail(const std::string& key, const std::string& message) const;

 private:
  const nlohmann::json& json_;
  std::string path_;
  std::set<std::string> read_;
};

// Helpers for values that are not objects.
[[noreturn]] void FailAt(const std::string& path, const std::string& message);
double NumberAt(const nlohmann::json& j, const std::string& path, double lo, double hi);
std::string RangeText(double lo, double hi);

}  // namespace rhtool::synth
