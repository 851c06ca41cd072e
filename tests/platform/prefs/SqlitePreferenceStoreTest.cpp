/*
 * Changes to a preference store stay in memory until Save writes them to an SQLite file, and these
 * tests check what reaches that file and what comes back. A test opens a store in its own scratch
 * folder, changes keys, saves, and compares the contents through a newly opened store or a
 * separate SQLite connection. Inner blocks destroy one store before the next is opened, so the
 * second one reads from disk. The separate connection also holds the write lock, refuses a row or
 * plants odd values, to provoke the store's errors and warnings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

using prefs_test::RawDb;
using Value = rh::PreferenceStore::Value;

class SqliteStore : public testing::Test {
 protected:
  // The warning starts as non-empty text, so the check for "" passes only if Open clears it.
  // ASSERT cannot be used in a function that returns a value, so callers must check the result for
  // null themselves.
  std::unique_ptr<rh::SqlitePreferenceStore> Open() {
    std::string warning = "not cleared";
    auto store = rh::SqlitePreferenceStore::Open(path, &warning);
    EXPECT_NE(store, nullptr) << warning;
    EXPECT_EQ(warning, "");
    return store;
  }

  prefs_test::ScratchFolder folder;
  // Built from folder, so it has to be declared after it. The scratch folder starts empty, which
  // means the first Open must create data/nested as well as the file.
  std::string path = folder / "data/nested/prefs.sqlite";
};

TEST_F(SqliteStore, ValuesSurviveReopen) {
  // The explicit types choose which alternative of Value is held: the text "12" must not come back
  // as the number 12. The text with a NUL inside needs its length of 3, since the literal alone
  // would end after "a".
  const std::map<std::string, Value> written = {
      {"zero", int64_t{0}},
      {"negative", int64_t{-42}},
      {"int64-max", std::numeric_limits<int64_t>::max()},
      {"int64-min", std::numeric_limits<int64_t>::min()},
      {"beyond-32-bits", int64_t{-123456789012345}},
      {"empty-text", std::string()},
      {"utf8", std::string("Việt Nam ✓ 🎈 ÆØÅ")},
      {"digits-as-text", std::string("12")},
      {"embedded-nul", std::string("a\0b", 3)},
      {"long-text", std::string(100000, 'x')},
      {"", std::string("empty key")},
      {"ключ-🎈", int64_t{7}},
  };
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    for (const auto& [key, value] : written) {
      if (auto* n = std::get_if<int64_t>(&value))
        store->SetInt(key, *n);
      else
        store->SetString(key, std::get<std::string>(value));
    }
    ASSERT_TRUE(store->Save()) << store->lastError();
    EXPECT_FALSE(store->HasPendingChanges());
  }
  auto store = Open();
  ASSERT_NE(store, nullptr);
  // Compares keys, types and contents together, so an extra key or a number that came back as text
  // fails as well.
  EXPECT_EQ(store->values(), written);
  EXPECT_EQ(store->GetInt64("int64-min", 1), std::numeric_limits<int64_t>::min());
  EXPECT_TRUE(store->HasKey("empty-text"));
  // An empty text counts as stored, not as missing, so the default is not used.
  EXPECT_EQ(store->GetString("empty-text", "default"), "");
}

TEST_F(SqliteStore, StoredTypesAreKeptAndMismatchedReadsGiveTheDefault) {
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("number", 5);
    store->SetString("text", "5");
    store->SetInt("changes-type", 1);
    ASSERT_TRUE(store->Save());
    store->SetString("changes-type", "now text");
    ASSERT_TRUE(store->Save());
  }
  auto store = Open();
  ASSERT_NE(store, nullptr);
  std::vector<std::string> reports;
  // The reporter is set through a static call, not on this store, and the lambda refers to the
  // local reports, so the previous one is kept here and put back at the end.
  auto keep = rh::PreferenceStore::DamageReporter();
  rh::PreferenceStore::DamageReporter() = [&](const std::string& line) { reports.push_back(line); };
  EXPECT_EQ(store->GetInt("missing", 9), 9);
  EXPECT_EQ(store->GetString("changes-type"), "now text");
  // A read of the other type finds a damaged value: it is replaced by the default, once told.
  EXPECT_EQ(store->GetString("number", "dflt"), "dflt");
  EXPECT_EQ(store->GetInt("text", -1), -1);
  // The read before has already put -1 in place of "5", so this one finds a number and reports
  // nothing. That is why three mismatched reads give two reports.
  EXPECT_EQ(store->GetInt("text", -1), -1);
  // No default is passed here, so the value can only be the replacement held by the store.
  EXPECT_EQ(store->GetString("number"), "dflt");
  EXPECT_EQ(store->GetInt("text"), -1);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0].find("\"number\" (5)"), std::string::npos) << reports[0];
  EXPECT_NE(reports[1].find("\"text\" (the text \"5\")"), std::string::npos) << reports[1];
  // The repair is stored with the next save; the other keys are as they were.
  ASSERT_TRUE(store->Save());
  // Destroys the old store first; assigning straight from Open would have both open on the file at
  // once.
  store.reset();
  store = Open();
  // The default 7 differs from the repaired -1, so a repair lost on disk would show.
  EXPECT_EQ(store->GetInt("text", 7), -1);
  EXPECT_EQ(store->GetString("number"), "dflt");
  EXPECT_EQ(store->GetString("changes-type"), "now text");
  rh::PreferenceStore::DamageReporter() = keep;
}

TEST_F(SqliteStore, DeletionsPersistAndUnsavedChangesAreDropped) {
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetString("c", "three");
    ASSERT_TRUE(store->Save());
    store->DeleteKey("b");
    store->DeleteKey("never-set");
    ASSERT_TRUE(store->Save());
  }
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->values(),
              (std::map<std::string, Value>{{"a", int64_t{1}}, {"c", std::string("three")}}));
    store->DeleteAll();  // not saved
  }
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    // Both keys are still there, because destroying the store did not save its DeleteAll.
    EXPECT_EQ(store->values().size(), 2u);
    // Keys set after DeleteAll in the same save survive it.
    store->SetInt("a", 10);
    // Order within one save counts: this also drops the 10 just set for "a", and leaves "d", set
    // afterwards, as the only key.
    store->DeleteAll();
    store->SetInt("d", 4);
    ASSERT_TRUE(store->Save());
  }
  auto store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->values(), (std::map<std::string, Value>{{"d", int64_t{4}}}));
}

// Other tools read the file directly, so its layout is part of the contract.
TEST_F(SqliteStore, FileHoldsOneTableWithNativeTypesInWalMode) {
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 1200);
    store->SetString("name", "boss1");
    ASSERT_TRUE(store->Save());
    RawDb raw(path);
    // The index comes from the text primary key. SQLite keeps no SQL for it, so coalesce turns the
    // null into an empty text and the expected line ends in a space.
    EXPECT_EQ(
        raw.Column("SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM sqlite_schema ORDER BY name"),
        "table prefs CREATE TABLE prefs(key TEXT PRIMARY KEY, value)|index sqlite_autoindex_prefs_1 ");
    EXPECT_EQ(raw.Column("SELECT key || '=' || typeof(value) || ':' || value FROM prefs ORDER BY key"),
              "coins=integer:1200|name=text:boss1");
    // WAL mode is recorded in the file itself, so a connection that never asked for it sees it
    // too.
    EXPECT_EQ(raw.Column("PRAGMA journal_mode"), "wal");
  }
  // No temporary file is left from creating the store.
  std::vector<std::string> names;
  // Both connections are closed by now, and the last one to close removes the -wal and -shm files,
  // so just the database should remain.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"prefs.sqlite"});
}

TEST_F(SqliteStore, SaveWritesNothingWithoutChangesAndKeepsChangesWhenLocked) {
  auto store = Open();
  ASSERT_NE(store, nullptr);
  store->SetInt("a", 1);
  ASSERT_TRUE(store->Save());

  RawDb other(path);
  other.Exec("PRAGMA busy_timeout=0; BEGIN IMMEDIATE");  // another instance holds the write lock
  EXPECT_TRUE(store->Save());                            // nothing pending: no write attempted
  store->SetInt("a", 2);
  // The lock makes this save fail, but the change to "a" stays pending, so the later Save writes 2
  // without it being set again.
  EXPECT_FALSE(store->Save());
  EXPECT_NE(store->lastError(), "");
  EXPECT_TRUE(store->HasPendingChanges());
  other.Exec("ROLLBACK");

  EXPECT_TRUE(store->Save()) << store->lastError();
  EXPECT_EQ(store->lastError(), "");
  EXPECT_EQ(RawDb(path).Column("SELECT value FROM prefs WHERE key = 'a'"), "2");
}

TEST_F(SqliteStore, FailedSaveWritesNoneOfItsChanges) {
  auto store = Open();
  ASSERT_NE(store, nullptr);
  store->SetInt("a", 1);
  store->SetInt("b", 1);
  ASSERT_TRUE(store->Save());

  RawDb raw(path);
  // ABORT undoes the refused insert alone and leaves the transaction open, so taking back the
  // earlier writes is up to the store.
  raw.Exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
      "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
  store->DeleteAll();
  store->SetInt("a", 2);  // written before "poison" fails, so it must be rolled back
  store->SetString("poison", "x");
  EXPECT_FALSE(store->Save());
  EXPECT_NE(store->lastError().find("refused by test"), std::string::npos) << store->lastError();
  EXPECT_TRUE(store->HasPendingChanges());
  // The old rows show that the deletion was rolled back along with a=2.
  EXPECT_EQ(raw.Column("SELECT key || '=' || value FROM prefs ORDER BY key"), "a=1|b=1");

  raw.Exec("DROP TRIGGER refuse");
  // The retry must repeat the pending DeleteAll too: "b" is gone afterwards, not just "a" updated.
  ASSERT_TRUE(store->Save()) << store->lastError();
  EXPECT_FALSE(store->HasPendingChanges());
  EXPECT_EQ(raw.Column("SELECT key || '=' || value FROM prefs ORDER BY key"), "a=2|poison=x");
}

TEST_F(SqliteStore, RealsAreReadAsWholeNumbersAndOtherOddValuesSkippedKeepingTheFile) {
  { Open(); }
  // The value column has no declared type, so 3.0 stays a real. SQLite also accepts a null or a
  // blob as key here. Of the ten rows four are readable; the other six are half, huge (whole, but
  // beyond 64 bits), blob, nothing and the two with odd keys.
  RawDb(path).Exec(
      "INSERT INTO prefs VALUES ('whole', 3.0), ('negative-whole', -2.0), ('half', 2.5), ('huge', 1e300),"
      " ('blob', x'00ff'), ('nothing', NULL), ('int', 5), ('text', 'x'), (NULL, 1), (x'41', 2)");
  // The temporary connection above has closed, which moves its rows from the WAL into the main
  // file, so these bytes include them.
  const std::string before = prefs_test::ReadBytes(path);

  std::string warning;
  auto store = rh::SqlitePreferenceStore::Open(path, &warning);
  ASSERT_NE(store, nullptr) << warning;
  EXPECT_EQ(store->values(), (std::map<std::string, Value>{{"whole", int64_t{3}},
                                                           {"negative-whole", int64_t{-2}},
                                                           {"int", int64_t{5}},
                                                           {"text", std::string("x")}}));
  EXPECT_EQ(warning.find('\n'), std::string::npos) << warning;
  EXPECT_NE(warning.find(path), std::string::npos) << warning;
  EXPECT_NE(warning.find("6 values"), std::string::npos) << warning;
  for (const char* key : {"\"half\"", "\"huge\"", "\"blob\"", "\"nothing\""})
    EXPECT_NE(warning.find(key), std::string::npos) << key << " in " << warning;
  EXPECT_FALSE(prefs_test::Exists(path + ".damaged-1"));
  EXPECT_EQ(prefs_test::ReadBytes(path), before);

  // Saving other keys leaves the unreadable rows as they are.
  store->SetInt("int", 6);
  ASSERT_TRUE(store->Save());
  // Sorted by key, "blob" comes before "half", hence blob and then real.
  EXPECT_EQ(RawDb(path).Column("SELECT typeof(value) FROM prefs WHERE key IN ('half', 'blob') ORDER BY key"),
            "blob|real");
}

}  // namespace
