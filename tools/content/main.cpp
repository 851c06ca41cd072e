// rollhome-content: the content tool (encrypt / decrypt resources, pack bundles, check levels,
// rasterise art, make sounds).
#include <cstdio>
#include <cstring>

#include "Command.h"

namespace rhtool {
// Runs the command named by the first argument, looking it up in a shared table and returning its
// result as the exit code. The table is created on first use, so it can be filled even while other
// globals are being initialised.
std::map<std::string, CommandInfo>& Commands() {
  static std::map<std::string, CommandInfo> commands;
  return commands;
}
}  // namespace rhtool

static void PrintHelp(FILE* out) {
  std::fprintf(out, "usage: rollhome-content <command> [options]\ncommands:\n");
  for (auto& [name, info] : rhtool::Commands()) std::fprintf(out, "  %s\n", info.usage.c_str());
}

int main(int argc, char** argv) {
  // Missing arguments count as misuse, with usage on stderr and code 2; requested help goes to
  // stdout with 0.
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
    PrintHelp(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  auto it = rhtool::Commands().find(argv[1]);
  if (it == rhtool::Commands().end()) {
    std::fprintf(stderr, "rollhome-content: unknown command '%s' (see --help)\n", argv[1]);
    return 2;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  return it->second.run(args);
}
