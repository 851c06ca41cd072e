#pragma once
// Formatting of event arguments for the headless trace (JSON lines).
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace rh {

void AppendJsonString(std::string& out, std::string_view s);

// Specialise TraceFormat<T> (or overload AppendTraceValue) for game types that should
// appear in the trace with their contents; anything else is written as null.
template <class T, class = void>
struct TraceFormat {
  static void Append(std::string& out, const T&) { out += "null"; }
};

template <class T>
void AppendTraceValue(std::string& out, const T& v) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, bool>) {
    out += v ? "true" : "false";
  } else if constexpr (std::is_integral_v<D>) {
    out += std::to_string(v);
  } else if constexpr (std::is_enum_v<D>) {
    out += std::to_string(static_cast<long long>(v));
  } else if constexpr (std::is_floating_point_v<D>) {
    if (!std::isfinite(v)) {
      out += "null";
    } else {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(v));
      out += buf;
    }
  } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
    AppendJsonString(out, std::string_view(v));
  } else {
    TraceFormat<D>::Append(out, v);
  }
}

template <class T>
struct TraceFormat<std::optional<T>> {
  static void Append(std::string& out, const std::optional<T>& v) {
    if (v) AppendTraceValue(out, *v); else out += "null";
  }
};

// Where raised hub events go; unset (the normal case) costs one branch per raise.
using EventTraceSink = void (*)(const char* eventName, const std::string& argsJson);
extern EventTraceSink g_eventTraceSink;

}  // namespace rh
