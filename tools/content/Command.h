#pragma once
// rollhome-content sub-commands register themselves here, one file per command.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rhtool {

using CommandFn = std::function<int(const std::vector<std::string>& args)>;

struct CommandInfo {
  std::string usage;   // one line shown by --help
  CommandFn run;
};

std::map<std::string, CommandInfo>& Commands();

struct RegisterCommand {
  RegisterCommand(const std::string& name, const std::string& usage, CommandFn fn) {
    Commands()[name] = {usage, std::move(fn)};
  }
};

}  // namespace rhtool
