/*
 * Turns text into a JSON value while bounding its nesting. ParseJson scans the raw text with
 * NestingDepth before the parser builds anything, then converts a parser exception into a message;
 * WithinDepth applies the same limit to a value already in memory.
 */
#include "platform/io/Json.h"

#include <vector>

namespace rh::io {

int NestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char ch : text) {
    // A backslash shields the next character, so in {"a\"[":[1]} the quoted bracket is passed over
    // and the result is 2.
    if (inString) {
      if (escaped) escaped = false;
      else if (ch == '\\') escaped = true;
      else if (ch == '"') inString = false;
      continue;
    }
    if (ch == '"') inString = true;
    else if (ch == '[' || ch == '{') deepest = std::max(deepest, ++depth);
    else if (ch == ']' || ch == '}') --depth;
  }
  return deepest;
}

bool WithinDepth(const nlohmann::json& value, int maxDepth) {
  // An explicit stack instead of recursion, so a deep value cannot exhaust the call stack. The
  // root is level 1 and scalars add none: [[1]] fails a limit of 1.
  std::vector<std::pair<const nlohmann::json*, int>> todo{{&value, 1}};
  while (!todo.empty()) {
    auto [v, depth] = todo.back();
    todo.pop_back();
    if (!v->is_structured()) continue;
    if (depth > maxDepth) return false;
    for (const auto& child : *v) todo.push_back({&child, depth + 1});
  }
  return true;
}

JsonText ParseJson(std::string_view text, int maxDepth) {
  JsonText r;
  if (NestingDepth(text) > maxDepth) {
    r.error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return r;
  }
  try {
    r.value = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without the tag.
    std::string what = e.what();
    if (const size_t close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    r.error = "not valid JSON (" + what + ")";
    r.value = nullptr;
    return r;
  }
  r.ok = true;
  return r;
}

}  // namespace rh::io
