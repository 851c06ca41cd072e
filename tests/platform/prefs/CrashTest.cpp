// A process killed in the middle of saving must leave either the old or the new profile on
// disk, whole, and a store that opens cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

constexpr int kProfileKeys = 12;
constexpr int kKills = 150;

std::string ProfileKey(int i) { return "profile-" + std::to_string(i); }

// The child: saves versions v+1, v+2, ... of the profile for ever, writing each version to
// the pipe once its save has returned. Never returns.
[[noreturn]] void SaveProfilesUntilKilled(const std::string& path, int pipeFd) {
  auto store = rh::SqlitePreferenceStore::Open(path, nullptr);
  if (!store) ::_exit(3);
  int64_t version = store->GetInt64(ProfileKey(0));
  for (;;) {
    ++version;
    for (int i = 0; i < kProfileKeys; ++i) store->SetInt(ProfileKey(i), version);
    // Some texts too, so a save spans more than one page.
    store->SetString("profile-name", std::string(static_cast<size_t>(version % 3000), 'n'));
    if (!store->Save()) ::_exit(4);
    if (::write(pipeFd, &version, sizeof version) != sizeof version) ::_exit(5);
  }
}

// The last version the child reported as saved, or `known` if it reported none.
int64_t LastReported(int pipeFd, int64_t known) {
  int64_t version = 0;
  while (::read(pipeFd, &version, sizeof version) == sizeof version) known = version;
  return known;
}

TEST(CrashSafety, KilledWhileSavingLeavesAWholeProfile) {
  prefs_test::ScratchFolder folder;
  const std::string path = folder / "prefs.sqlite";
  {
    auto store = rh::SqlitePreferenceStore::Open(path, nullptr);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < kProfileKeys; ++i) store->SetInt(ProfileKey(i), 0);
    ASSERT_TRUE(store->Save());
  }
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayUs(0, 8000);

  int64_t known = 0;
  int64_t totalSaves = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      SaveProfilesUntilKilled(path, fds[1]);
    }
    ::close(fds[1]);
    // Usually wait for the first save, so the kill lands in the saving loop; every tenth
    // round kills it anywhere, opening the store included.
    int64_t reported = known;
    if (round % 10 != 0) {
      ASSERT_EQ(::read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Any other ending means the child failed to open or to save.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    reported = LastReported(fds[0], reported);
    ::close(fds[0]);
    totalSaves += reported - known;

    std::string warning;
    auto store = rh::SqlitePreferenceStore::Open(path, &warning);
    ASSERT_NE(store, nullptr) << warning;
    ASSERT_EQ(warning, "");
    const int64_t version = store->GetInt64(ProfileKey(0), -1);
    for (int i = 1; i < kProfileKeys; ++i)
      ASSERT_EQ(store->GetInt64(ProfileKey(i), -1), version) << ProfileKey(i);
    if (version > 0) {
      ASSERT_EQ(store->GetString("profile-name").size(), static_cast<size_t>(version % 3000));
    }
    // Every reported save is on disk; at most the one in flight when killed got there too.
    ASSERT_TRUE(version == reported || version == reported + 1)
        << "on disk " << version << ", last reported " << reported;
    known = version;
  }
  EXPECT_FALSE(prefs_test::Exists(path + ".damaged-1"));
  std::cout << "[          ] " << kKills << " kills over " << totalSaves << " saves\n";
}

}  // namespace
