// Stores that cannot be read are moved aside whole, never overwritten; places that cannot be
// written are refused without touching anything.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

using prefs_test::Exists;
using prefs_test::RawDb;
using prefs_test::ReadBytes;
using prefs_test::WriteBytes;

// The store closes when this returns, so callers can work on the file afterwards. A failed ASSERT
// leaves only this helper, not the test that called it.
void MakeStoreWithRows(const std::string& path, int rows) {
  auto store = rh::SqlitePreferenceStore::Open(path, nullptr);
  ASSERT_NE(store, nullptr);
  for (int i = 0; i < rows; ++i) store->SetString("key-" + std::to_string(i), std::string(50, 'v'));
  ASSERT_TRUE(store->Save());
}

// The make function gets a path in a fresh scratch folder and leaves the damaged files there; the
// name only labels failures.
struct DamageCase {
  const char* name;
  std::function<void(const std::string& path)> make;
};

// The cases cover files SQLite cannot read as well as sound databases with the wrong tables. Open
// must treat both kinds alike.
const DamageCase kDamageCases[] = {
    {"garbage bytes", [](const std::string& p) { WriteBytes(p, prefs_test::Garbage(10000, 7)); }},
    {"an empty file", [](const std::string& p) { WriteBytes(p, ""); }},
    {"a foreign database",
     [](const std::string& p) {
       // The temporary RawDb closes at the end of this statement, so no other connection is open
       // when the store tries the file.
       RawDb(p).Exec(
           "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users VALUES (1, 'ann')");
     }},
    {"a prefs table of another shape",
     [](const std::string& p) {
       RawDb(p).Exec(
           "CREATE TABLE prefs(key TEXT, value INTEGER, extra); INSERT INTO prefs VALUES ('a', 1, 2)");
     }},
    {"our table plus another",
     [](const std::string& p) {
       // The prefs table has the right shape here, so the extra table alone must be enough to
       // reject the file.
       RawDb(p).Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value); CREATE TABLE more(x)");
     }},
    {"a broken page",
     [](const std::string& p) {
       MakeStoreWithRows(p, 300);
       std::string bytes = ReadBytes(p);
       // Makes sure the rows really reached the main file and that the page replaced below exists:
       // 300 values of 50 characters need more than three pages of 4096 bytes.
       ASSERT_GT(bytes.size(), 3 * 4096u);
       // The first page, with the file header and the schema, stays intact. The file still looks
       // like a proper store until its rows are read.
       bytes.replace(4096, 4096, prefs_test::Garbage(4096, 3));  // the table's root page
       WriteBytes(p, bytes);
     }},
    {"a journal whose database is gone",
     [](const std::string& p) { WriteBytes(p + "-wal", prefs_test::Garbage(5000, 11)); }},
};

TEST(DamagedStore, IsMovedAsideWithAWarningAndAWorkingEmptyStore) {
  for (const DamageCase& c : kDamageCases) {
    SCOPED_TRACE(c.name);
    prefs_test::ScratchFolder folder;
    const std::string path = folder / "prefs.sqlite";
    c.make(path);
    // The bytes are taken before Open, which moves the files. The empty suffix stands for the main
    // file, which the last case does not have.
    std::map<std::string, std::string> original;  // suffix -> bytes
    for (const char* suffix : {"", "-wal", "-shm"})
      if (Exists(path + suffix)) original[suffix] = ReadBytes(path + suffix);

    std::string warning;
    auto store = rh::SqlitePreferenceStore::Open(path, &warning);
    ASSERT_NE(store, nullptr) << warning;
    EXPECT_TRUE(store->values().empty());
    EXPECT_EQ(warning.find('\n'), std::string::npos) << warning;
    // The trailing space matters: the bare path is also the start of the ".damaged-1" name, so
    // without it this check would pass on the new name alone.
    EXPECT_NE(warning.find(path + " "), std::string::npos) << warning;
    EXPECT_NE(warning.find(path + ".damaged-1 "), std::string::npos) << warning;
    // The -shm file is only an index that SQLite rebuilds from the -wal, so it may change.
    for (const auto& [suffix, bytes] : original) {
      if (suffix == "-shm")
        EXPECT_TRUE(Exists(path + ".damaged-1-shm"));
      else
        EXPECT_TRUE(ReadBytes(path + ".damaged-1" + suffix) == bytes) << "moved file" << suffix << " differs";
    }

    store->SetInt("coins", 10);
    ASSERT_TRUE(store->Save()) << store->lastError();
    // Closes the first store, so the value below has to come from disk.
    store.reset();
    store = rh::SqlitePreferenceStore::Open(path, &warning);
    ASSERT_NE(store, nullptr) << warning;
    // The string still held the first warning, so this also shows that a clean open clears it.
    EXPECT_EQ(warning, "");
    EXPECT_EQ(store->GetInt("coins"), 10);
    // A second damaged name would mean that the fresh store was itself taken for a damaged one.
    EXPECT_FALSE(Exists(path + ".damaged-2"));
  }
}

TEST(DamagedStore, TakesTheFirstFreeNameAndMovesTheSideFilesAlong) {
  prefs_test::ScratchFolder folder;
  const std::string path = folder / "prefs.sqlite";
  WriteBytes(path + ".damaged-1", "earlier");
  // Only the -wal name of number 2 is taken. That must rule out the whole number, or moving the
  // side files would overwrite this one, so the expected number is 3.
  WriteBytes(path + ".damaged-2-wal", "earlier wal");
  WriteBytes(path, prefs_test::Garbage(3000, 1));
  WriteBytes(path + "-wal", prefs_test::Garbage(3000, 2));
  WriteBytes(path + "-shm", prefs_test::Garbage(3000, 3));

  std::string warning;
  auto store = rh::SqlitePreferenceStore::Open(path, &warning);
  ASSERT_NE(store, nullptr) << warning;
  EXPECT_NE(warning.find(path + ".damaged-3 "), std::string::npos) << warning;
  EXPECT_EQ(ReadBytes(path + ".damaged-1"), "earlier");
  EXPECT_EQ(ReadBytes(path + ".damaged-2-wal"), "earlier wal");
  // Garbage gives the same bytes for the same seed, so the originals can be made again for
  // comparison. EXPECT_TRUE with == avoids printing thousands of raw bytes on a failure.
  EXPECT_TRUE(ReadBytes(path + ".damaged-3") == prefs_test::Garbage(3000, 1));
  EXPECT_TRUE(ReadBytes(path + ".damaged-3-wal") == prefs_test::Garbage(3000, 2));
  EXPECT_TRUE(Exists(path + ".damaged-3-shm"));
}

// Covers both outcomes that have something to report, a store moved aside and a refused path, with
// nowhere to put the message.
TEST(DamagedStore, WarningMayBeNull) {
  prefs_test::ScratchFolder folder;
  const std::string path = folder / "prefs.sqlite";
  WriteBytes(path, prefs_test::Garbage(100, 5));
  EXPECT_NE(rh::SqlitePreferenceStore::Open(path, nullptr), nullptr);
  EXPECT_TRUE(Exists(path + ".damaged-1"));
  WriteBytes(folder / "file", "a file, not a folder");
  EXPECT_EQ(rh::SqlitePreferenceStore::Open(folder / "file/prefs.sqlite", nullptr), nullptr);
}

TEST(UnwritableStore, IsRefusedWithTheReasonAndLeftUntouched) {
  prefs_test::ScratchFolder folder;
  std::string warning;

  WriteBytes(folder / "file", "a file, not a folder");
  EXPECT_EQ(rh::SqlitePreferenceStore::Open(folder / "file/prefs.sqlite", &warning), nullptr);
  EXPECT_NE(warning.find(folder / "file/prefs.sqlite"), std::string::npos) << warning;

  std::filesystem::create_directory(folder / "a-folder.sqlite");
  // Cleared between the attempts so that text from the previous one cannot satisfy the next check.
  warning.clear();
  EXPECT_EQ(rh::SqlitePreferenceStore::Open(folder / "a-folder.sqlite", &warning), nullptr);
  EXPECT_NE(warning.find("not a regular file"), std::string::npos) << warning;
  EXPECT_TRUE(std::filesystem::is_directory(folder / "a-folder.sqlite"));
  // A folder in the store's place is refused, not moved aside as a damaged file would be.
  EXPECT_FALSE(Exists(folder / "a-folder.sqlite.damaged-1"));

  warning.clear();
  EXPECT_EQ(rh::SqlitePreferenceStore::Open("", &warning), nullptr);
  EXPECT_NE(warning, "");
}

TEST(UnwritableStore, ReadOnlyFolderOrFileIsRefused) {
  struct Case {
    const char* name;
    bool existing;       // a saved store is there already
    bool lockTheFolder;  // otherwise the file itself is made read-only
  };
  // A locked folder must be refused even when the store file in it could be written, since SQLite
  // in WAL mode creates its side files next to the database.
  for (const Case c :
       {Case{"new store in a read-only folder", false, true},
        Case{"saved store in a read-only folder", true, true}, Case{"read-only store file", true, false}}) {
    SCOPED_TRACE(c.name);
    prefs_test::ScratchFolder folder;
    std::filesystem::create_directory(folder / "locked");
    const std::string path = folder / "locked/prefs.sqlite";
    if (c.existing) MakeStoreWithRows(path, 3);
    const std::string before = c.existing ? ReadBytes(path) : "";

    // Declared after the scratch folder, so it is destroyed first and write access is back before
    // the folder is removed.
    prefs_test::ReadOnly lock(c.lockTheFolder ? folder / "locked" : path);
    // The skip leaves the whole test, so the remaining cases do not run either.
    if (!lock.ok()) GTEST_SKIP() << "cannot make files read-only here";
    std::string warning;
    EXPECT_EQ(rh::SqlitePreferenceStore::Open(path, &warning), nullptr);
    EXPECT_NE(warning.find("not writable"), std::string::npos) << warning;
    EXPECT_NE(warning.find(path), std::string::npos) << warning;
    // For the new store this means that the refused open left no file behind.
    EXPECT_EQ(Exists(path), c.existing);
    if (c.existing) {
      EXPECT_TRUE(ReadBytes(path) == before);
    }
    EXPECT_FALSE(Exists(path + ".damaged-1"));
  }
}

}  // namespace
