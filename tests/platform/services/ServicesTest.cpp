/*
 * Checks the process-wide service registry and the conversions between the kinds of remote value.
 * The registry answers with working defaults until something is installed, and installing null or
 * resetting brings a default back. Since this state is shared by the whole process, the registry
 * test resets it at both ends.
 */
#include <gtest/gtest.h>

#include "platform/app/MainThread.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingSocial.h"
#include "platform/services/Services.h"

using namespace rh;

namespace {

TEST(Services, DefaultsAreThereBeforeAnythingIsInstalledAndComeBackOnReset) {
  Services::ResetToDefaults();
  // usable without set-up: nothing to check but that the calls are safe and answer sensibly
  Services::Analytics().LogEvent("LOADING_START");
  EXPECT_EQ(Services::Notifications().GetStatus(1000), NotificationStatus::Unavailable);
  bool initDone = false;
  Services::Social().Init([&] { initDone = true; });
  MainThread::Drain();
  EXPECT_TRUE(initDone);
  EXPECT_TRUE(Services::Social().IsInitialized());

  auto rec = std::make_unique<RecordingAnalytics>();
  // The registry takes ownership on install, so this raw pointer is good only until the analytics
  // service is replaced or reset.
  RecordingAnalytics* r = rec.get();
  Services::InstallAnalytics(std::move(rec));
  Services::Analytics().LogEvent("LEVEL_START", "level", 1);
  EXPECT_EQ(r->lines.size(), 1u);

  Services::InstallSocial(std::make_unique<RecordingSocial>(true));
  EXPECT_TRUE(Services::Social().IsInitialized());
  Services::InstallSocial(nullptr);  // back to the default, fresh
  // The default was initialised earlier in this test, so a false answer shows that a new instance
  // was made and the old one not brought back.
  EXPECT_FALSE(Services::Social().IsInitialized());
  Services::ResetToDefaults();
}

TEST(RemoteValues, ConvertBetweenKinds) {
  using V = RemoteConfigService::Value;
  // An empty optional means that the value has no reading of that kind. Any non-zero integer is
  // true, so -3 is, but the text "42" is a number and not a bool. "12abc" is refused whole, not
  // read as 12, and twenty nines exceed the int64_t range and are refused, not clamped.
  struct Case {
    V value;
    std::optional<int64_t> asInt;
    std::optional<bool> asBool;
    std::string asText;
  } cases[] = {
      {V{int64_t{-3}}, -3, true, "-3"},
      {V{true}, 1, true, "true"},
      {V{std::string("42")}, 42, std::nullopt, "42"},
      {V{std::string("Yes")}, std::nullopt, true, "Yes"},
      {V{std::string("off")}, std::nullopt, false, "off"},
      {V{std::string("")}, std::nullopt, false, ""},
      {V{std::string("12abc")}, std::nullopt, std::nullopt, "12abc"},
      {V{std::string("99999999999999999999")}, std::nullopt, std::nullopt, "99999999999999999999"},
  };
  for (const auto& c : cases) {
    const std::string label = RemoteValueToString(c.value);
    EXPECT_EQ(RemoteValueToInt64(c.value), c.asInt) << label;
    EXPECT_EQ(RemoteValueToBool(c.value), c.asBool) << label;
    EXPECT_EQ(label, c.asText);
  }
}

}  // namespace
