// rollhome-content: the content tool (encrypt / decrypt resources, pack bundles, check levels,
// rasterise art, make sounds). rollhome-assets is the same without the commands that need the
// game (pack, check).
#include <cstdio>
#include <cstring>
#include <filesystem>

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

static void PrintHelp(FILE* out, const std::string& program) {
  std::fprintf(out, "usage: %s <command> [options]\ncommands:\n", program.c_str());
  for (auto& [name, info] : rhtool::Commands()) std::fprintf(out, "  %s\n", info.usage.c_str());
}

int main(int argc, char** argv) {
  const std::string program = std::filesystem::path(argc > 0 ? argv[0] : "rollhome-content").filename().string();
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
    PrintHelp(argc < 2 ? stderr : stdout, program);
    return argc < 2 ? 2 : 0;
  }
  auto it = rhtool::Commands().find(argv[1]);
  if (it == rhtool::Commands().end()) {
    std::fprintf(stderr, "%s: unknown command '%s' (see --help)\n", program.c_str(), argv[1]);
    return 2;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  return it->second.run(args);
}
