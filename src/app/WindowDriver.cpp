// The windowed game loop.
#include <cstdio>

int RunWindowed() {
  std::fprintf(stderr, "rollhome: this build has no window yet; run with --headless\n");
  return 1;
}
