/*
 * Finishes initialisation in a posted task that shares the flag, so it may outlive its service.
 */
#include "platform/services/SocialService.h"

#include "platform/app/MainThread.h"

namespace rh {

void NullSocial::Init(std::function<void()> done) {
  MainThread::Post([state = initialized_, done = std::move(done)] {
    *state = true;
    if (done) done();
  });
}

}  // namespace rh
