/*
 * Keeps one process-wide ad service, a NoAdMediation until Install; replacing it destroys the old
 * one, so references from Get must not be kept.
 */
#include "platform/services/AdMediationService.h"

namespace rh {

namespace {
std::unique_ptr<AdMediationService>& Slot() {
  static std::unique_ptr<AdMediationService> s = std::make_unique<NoAdMediation>();
  return s;
}
}  // namespace

AdMediationService& AdMediation::Get() { return *Slot(); }
void AdMediation::Install(std::unique_ptr<AdMediationService> service) {
  Slot() = service ? std::move(service) : std::make_unique<NoAdMediation>();
}

}  // namespace rh
