#include "platform/services/JsonlSocial.h"

#include "platform/app/MainThread.h"
#include "platform/services/AnalyticsService.h"

namespace rh {

void JsonlSocial::Init(std::function<void()> done) {
  // Like the real SDK, the service is ready only when the completion runs.
  MainThread::Post([state = initialized_, done = std::move(done)] {
    *state = true;
    if (done) done();
  });
}

void JsonlSocial::ActivateApp() { file_.Write(EventLine(kActivateAppEvent)); }

void JsonlSocial::LogAppEvent(const std::string& name) { file_.Write(EventLine(name)); }

}  // namespace rh
