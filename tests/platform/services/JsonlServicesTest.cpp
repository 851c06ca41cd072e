/*
 * Checks the services that write JSON-lines logs by reading the file back and comparing whole
 * lines. The analytics cases cover the shape of a line, appending across instances and an
 * unwritable path, and an in-memory recorder has to yield the same line format. The social cases
 * turn on the main-thread queue: Init only queues its completion, so MainThread::Drain must run
 * before the service counts as initialised.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/app/MainThread.h"
#include "platform/services/JsonlAnalytics.h"
#include "platform/services/JsonlSocial.h"
#include "platform/services/RecordingAnalytics.h"

using namespace rh;
using rh::test::ReadLines;
using rh::test::TempDir;

namespace {

TEST(JsonlAnalytics, WritesOneObjectPerEventInTheLineShape) {
  TempDir dir;
  const std::string path = dir.File("data/analytics.jsonl");  // the folder does not exist yet
  {
    JsonlAnalytics a(path);
    a.LogEvent("LEVEL_START_0");
    a.LogEvent("LEVEL_START", "level", 0);
    a.LogEvent("BUY_THEME", {{"value", "bed-2"}, {"deco_name", "bed"}});
    a.LogEvent("ad_impression", {{"currency", "USD"}, {"value", "0"}, {"currency", "EUR"}});
  }
  EXPECT_EQ(ReadLines(path), (std::vector<std::string>{
                                 R"({"event":"LEVEL_START_0"})",
                                 R"({"event":"LEVEL_START","params":{"level":0}})",
                                 // text parameters keep the caller's order, not sorted
                                 R"({"event":"BUY_THEME","params":{"value":"bed-2","deco_name":"bed"}})",
                                 // a repeated key keeps its first place and takes the last value
                                 R"({"event":"ad_impression","params":{"currency":"EUR","value":"0"}})",
                             }));
}

TEST(JsonlAnalytics, EachLineIsOnDiskAsSoonAsItIsLoggedAndLaterRunsAppend) {
  TempDir dir;
  const std::string path = dir.File("analytics.jsonl");
  {
    JsonlAnalytics first(path);
    first.LogEvent("LOADING_START");
  }
  // Opening the same path again must append. If it truncated, the LOADING_START line of the first
  // instance would be missing below.
  JsonlAnalytics second(path);
  second.LogEvent("COMPLETE_LEVEL", "level", 12);
  // read while the writer is still open: nothing waits in a buffer
  EXPECT_EQ(ReadLines(path), (std::vector<std::string>{R"({"event":"LOADING_START"})",
                                                       R"({"event":"COMPLETE_LEVEL","params":{"level":12}})"}));
}

TEST(JsonlAnalytics, AnUnwritableFileIsReportedOnceAndLoggingGoesOn) {
  TempDir dir;
  // A regular file in the place of a folder makes the open fail whatever the user's permissions
  // are, so the test also holds when run as root.
  test::WriteFile(dir.File("blocker"), "x");  // a file where a folder is needed
  // The capture starts before construction because the report may come from the constructor or
  // from the first logged event, and the count below has to cover both.
  testing::internal::CaptureStderr();
  JsonlAnalytics a(dir.File("blocker/analytics.jsonl"));
  a.LogEvent("LOADING_START");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(a.file().isOpen());
  EXPECT_NE(err.find("blocker/analytics.jsonl"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(RecordingAnalytics, RecordsTheSameLinesAsTheFileAndFeedsASharedJournal) {
  RecordingAnalytics r;
  std::vector<std::string> journal;
  // The recorder is given the address of a vector declared after it, which is therefore destroyed
  // first. Nothing may be logged once the test body ends.
  r.journal = &journal;
  r.LogEvent("UNLOCK_SKIN", "skin", 5);
  r.LogEvent("TREASURE_OPEN");
  EXPECT_EQ(r.lines, (std::vector<std::string>{R"({"event":"UNLOCK_SKIN","params":{"skin":5}})",
                                               R"({"event":"TREASURE_OPEN"})"}));
  EXPECT_EQ(journal.front(), "analytics " + r.lines.front());
}

TEST(JsonlSocial, IsReadyOnlyAfterItsInitCompletesOnTheMainThread) {
  TempDir dir;
  const std::string path = dir.File("social.jsonl");
  JsonlSocial s(path);
  bool done = false;
  s.Init([&] { done = true; });
  EXPECT_FALSE(done);
  EXPECT_FALSE(s.IsInitialized());
  MainThread::Drain();
  EXPECT_TRUE(done);
  EXPECT_TRUE(s.IsInitialized());
  s.ActivateApp();
  s.LogAppEvent("COMPLETE_LEVEL_4");
  EXPECT_EQ(ReadLines(path),
            (std::vector<std::string>{R"({"event":"ACTIVATE_APP"})", R"({"event":"COMPLETE_LEVEL_4"})"}));
}

TEST(JsonlSocial, APendingInitOutlivingTheServiceIsHarmless) {
  TempDir dir;
  bool done = false;
  {
    // The flag lives outside this block because the queued completion writes to it after the
    // service is destroyed. The caller's callback still has to run then.
    JsonlSocial s(dir.File("social.jsonl"));
    s.Init([&] { done = true; });
  }
  MainThread::Drain();
  EXPECT_TRUE(done);
}

}  // namespace
