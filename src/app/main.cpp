// Roll Home: the program. Opens the game in a window, or runs it headless.
#include <cstdio>
#include <string>
#include <vector>

#include "HeadlessDriver.h"
#include "platform/app/Application.h"
#include "platform/app/MainThread.h"

int RunWindowed();

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  rh::Options options;
  std::string error;
  if (!rh::ParseOptions(args, options, error)) {
    std::fprintf(stderr, "rollhome: %s (see --help)\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(rh::OptionsHelp().c_str(), stdout);
    return 0;
  }
  rh::Application::SetOptions(options);
  const int status = options.headless ? rollhome::RunHeadless() : RunWindowed();
  rh::MainThread::StopWorkers();
  return status;
}
