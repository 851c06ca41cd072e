/*
 * Reads fields with checks on type and range. Each accessor records its key in read_ before
 * checking the value, and a failure leaves as a RecipeError carrying the dotted path. Finish
 * compares the object's keys with that record, so it must come after the last read. An object from
 * Object() keeps its own record and needs its own Finish.
 */
#include "JsonObject.h"

#include <cmath>
#include <sstream>

#include "RecipeError.h"

namespace rhtool::synth {

void FailAt(const std::string& path, const std::string& message) {
  throw RecipeError(path.empty() ? message : path + ": " + message);
}

std::string RangeText(double lo, double hi) {
  std::ostringstream s;
  s << "a number from " << lo << " to " << hi;
  return s.str();
}

double NumberAt(const nlohmann::json& j, const std::string& path, double lo, double hi) {
  if (!j.is_number()) FailAt(path, "expected " + RangeText(lo, hi));
  double v = j.get<double>();
  // The finite test is needed for NaN, which would slip through both comparisons.
  if (!std::isfinite(v) || v < lo || v > hi) FailAt(path, "expected " + RangeText(lo, hi) + ", got " + j.dump());
  return v;
}

// Only a reference to the JSON is kept, so the document must outlive this reader.
JsonObject::JsonObject(const nlohmann::json& json, std::string path) : json_(json), path_(std::move(path)) {
  if (!json_.is_object()) FailAt(path_, "expected an object {...}");
}

// Key "gain" under path "layer" gives "layer.gain"; at the root it is just "gain".
std::string JsonObject::PathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

void JsonObject::Fail(const std::string& key, const std::string& message) const { FailAt(PathOf(key), message); }

double JsonObject::Number(const std::string& key, double fallback, double lo, double hi) {
  // The fallback is returned without a range check. A key present with null does not count as
  // absent and fails as a non-number.
  if (!Has(key)) return fallback;
  return RequiredNumber(key, lo, hi);
}

double JsonObject::RequiredNumber(const std::string& key, double lo, double hi) {
  if (!Has(key)) Fail(key, "missing (" + RangeText(lo, hi) + ")");
  read_.insert(key);
  return NumberAt(json_.at(key), PathOf(key), lo, hi);
}

int JsonObject::Integer(const std::string& key, int fallback, int lo, int hi) {
  if (!Has(key)) return fallback;
  read_.insert(key);
  const auto& j = json_.at(key);
  // 3.0 is refused too, as it is stored as a floating-point number.
  if (!j.is_number_integer()) Fail(key, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  // Held as long long so that 3000000000 fails the range check instead of being narrowed to int
  // first.
  auto v = j.get<long long>();
  if (v < lo || v > hi) Fail(key, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " + j.dump());
  return int(v);
}

bool JsonObject::Boolean(const std::string& key, bool fallback) {
  if (!Has(key)) return fallback;
  read_.insert(key);
  const auto& j = json_.at(key);
  if (!j.is_boolean()) Fail(key, "expected true or false");
  return j.get<bool>();
}

std::optional<std::string> JsonObject::OptionalString(const std::string& key) {
  if (!Has(key)) return std::nullopt;
  read_.insert(key);
  const auto& j = json_.at(key);
  if (!j.is_string()) Fail(key, "expected a text in quotes");
  return j.get<std::string>();
}

std::string JsonObject::String(const std::string& key, const std::string& fallback) {
  auto s = OptionalString(key);
  return s ? *s : fallback;
}

// Marks only the key itself as read; checking what lies inside is up to the caller. The key must
// exist, or at() throws the JSON library's own exception without a path.
const nlohmann::json& JsonObject::Raw(const std::string& key) {
  read_.insert(key);
  return json_.at(key);
}

JsonObject JsonObject::Object(const std::string& key) {
  read_.insert(key);
  return JsonObject(json_.at(key), PathOf(key));
}

void JsonObject::Finish() const {
  for (const auto& [key, value] : json_.items())
    if (!key.starts_with("_") && !read_.count(key)) Fail(key, "unknown key");
}

}  // namespace rhtool::synth
