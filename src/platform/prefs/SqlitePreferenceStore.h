#pragma once
// The preference store kept in one SQLite file: table prefs(key TEXT PRIMARY KEY, value),
// integers as SQLite integers and texts as texts, in WAL mode with full syncs, so a save
// survives a crash or power loss whole or not at all.
#include <memory>
#include <string>

#include "platform/prefs/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rh {

struct SqliteCloser {
  void operator()(sqlite3* db) const noexcept;
  void operator()(sqlite3_stmt* stmt) const noexcept;
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteCloser>;

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  // Opens the store at path, creating it and its folders when missing, and loads every value.
  // A file that cannot be read as our store is moved aside to path + ".damaged-N" (first free
  // N, with its -wal/-shm) and the store starts empty; values of an unreadable type are
  // skipped and the file is kept. Either way *warning gets one line saying what happened
  // (it is cleared otherwise). Returns nullptr, with the reason in *warning, when the
  // location cannot be written. warning may be null.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, std::string* warning);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  const std::string& path() const { return path_; }
  const std::string& lastError() const { return lastError_; }

 protected:
  // Writes every pending change in one transaction. On failure nothing of it is written, the
  // changes stay pending and lastError() says why. Does not touch the file when nothing is
  // pending. Unsaved changes are dropped when the store is destroyed.
  //
  // A file found damaged while writing (SQLite reports corruption) is treated as at opening:
  // it is moved aside, a fresh store is made and every value still in memory is written to
  // it; DamageReporter() is told once.
  bool Flush() override;

 private:
  SqlitePreferenceStore(std::string path, SqliteDb db);
  bool Prepare();
  bool Step(sqlite3_stmt* stmt);
  bool WritePending();
  bool WriteTransaction();
  bool Rebuild();

  std::string path_;
  std::string lastError_;
  int lastCode_ = 0;  // SQLite's code of the last failed step
  bool rebuilt_ = false;
  SqliteDb db_;
  SqliteStatement begin_, commit_, rollback_, upsert_, erase_, eraseAll_;
};

}  // namespace rh
