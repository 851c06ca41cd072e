/*
 * Records and prints a fatal message, then requests the exit, unless quitting has already begun.
 */
#include "platform/app/Application.h"

#include <cstdio>

namespace rh {

void Application::Fail(int exitCode, const std::string& message) {
  if (quitting_) return;
  failure_ = message;
  std::fprintf(stderr, "rollhome: %s\n", message.c_str());
  Quit(exitCode);
}

}  // namespace rh
