/*
 * Prints the place, condition and message to standard error, then aborts, so callers never
 * continue.
 */
#include "platform/scene/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace rh {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: broken invariant (%s): %s\n", file, line, condition, message);
  std::fflush(stderr);
  std::abort();
}

}  // namespace rh
