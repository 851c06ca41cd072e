#pragma once
// JSON text as the game reads it: parsed without exceptions escaping, nesting limited (a value
// nested deeper than any content needs is refused before anything walks it), and a message
// that says what is wrong and where.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace rh::io {

// Deeper than every scene, template, level or catalogue we ship, shallow enough for any reader.
constexpr int kMaxJsonDepth = 64;

struct JsonText {
  bool ok = false;
  nlohmann::json value;
  // "not valid JSON (syntax error ... at line 3, column 7)", "nested deeper than 64 levels",
  // "not valid JSON (number overflow parsing '1e400')".
  std::string error;
};

JsonText ParseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

// How deeply the text nests lists and objects (strings are skipped), without parsing it.
int NestingDepth(std::string_view text);

// The same limit on a value built in memory (a text property read as JSON, say).
bool WithinDepth(const nlohmann::json& value, int maxDepth = kMaxJsonDepth);

// A number that every reader can take: finite and within ±limit.
inline bool IsNumberWithin(const nlohmann::json& v, double limit) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  return d >= -limit && d <= limit;  // false for NaN
}

}  // namespace rh::io
