// The command line and the script reader on any text: lines are arguments (and a script);
// each is taken or refused with one line, never a crash or a value that is not a number.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzContent.h"
#include "platform/app/Options.h"
#include "platform/app/Script.h"
#include "platform/device/Clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  std::vector<std::string> args;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) args.push_back(line);
  rh::Options o;
  std::string error;
  if (rh::ParseOptions(args, o, error)) {
    // What passes is usable: finite, in range.
    if (!std::isfinite(o.dt) || o.dt < 0.001 || o.dt > 1) __builtin_trap();
    if (o.seconds && !(std::isfinite(*o.seconds) && *o.seconds >= 0)) __builtin_trap();
    for (const auto& s : o.screenshots)
      if (!std::isfinite(s.time)) __builtin_trap();
    if (!o.clock.empty() && !std::isfinite(rh::ParseIso8601(o.clock)->utcSeconds)) __builtin_trap();
  }
  rh::ParsedScript script = rh::ParseScript(text, "fuzz.script");
  for (const auto& l : script.lines)
    if (!std::isfinite(l.time)) __builtin_trap();
  if (auto t = rh::ParseIso8601(text)) rh::CivilFromSeconds(static_cast<int64_t>(t->utcSeconds));
  rh::Clock::ToLocal(text.empty() ? 0 : static_cast<double>(text.size()) * 1e300);
  return 0;
}
