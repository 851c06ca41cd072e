#include "platform/prefs/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace rh {

void SqliteCloser::operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
void SqliteCloser::operator()(sqlite3_stmt* stmt) const noexcept { sqlite3_finalize(stmt); }

namespace {

constexpr const char* kCreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)";
// Another instance of the game may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 2000;
// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

enum class Verdict { Ok, Damaged, Failed };

struct Loaded {
  Verdict verdict = Verdict::Ok;
  std::string reason;
  SqliteDb db;
  std::map<std::string, PreferenceStore::Value> values;
  std::vector<std::string> skipped;  // keys whose value has a type we cannot read
  bool ourDamagedFile = false;        // our store, failing its integrity check
};

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Keys and SQLite messages go into one-line warnings.
std::string OneLine(const std::string& text, size_t maxLength = 200) {
  std::string out;
  for (char c : text) {
    if (out.size() >= maxLength) {
      out += "...";
      break;
    }
    out += (static_cast<unsigned char>(c) < 0x20) ? ' ' : c;
  }
  return out;
}

std::string ErrnoText() { return std::strerror(errno); }

// Size of the file, or -1 when there is none.
long long FileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

bool Exists(const std::string& path) { return FileSize(path) >= 0; }

std::string Folder(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  return dir.empty() ? std::string(".") : dir.string();
}

// Makes a rename or link in the folder survive a power loss.
void SyncFolder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  const int bytes = sqlite3_column_bytes(stmt, column);
  return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

// Runs sql and hands each row to onRow. Returns SQLITE_OK or the error code.
template <class OnRow>
int Query(sqlite3* db, const char* sql, OnRow&& onRow) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  SqliteStatement stmt(raw);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) onRow(raw);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const char* sql) {
  return Query(db, sql, [](sqlite3_stmt*) {});
}

bool IsWholeInt64(double d) {
  return std::isfinite(d) && std::trunc(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0;
}

std::string CheckLocation(const std::string& path) {
  if (path.empty()) return "no file name given";
  const std::string dir = Folder(path);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return "cannot create the folder " + dir + ": " + ec.message();
  if (!fs::is_directory(dir, ec)) return dir + " is not a folder";
  // The folder must take the -wal and -shm files and, if need be, a damaged file's new name.
  if (::access(dir.c_str(), W_OK) != 0) return "the folder " + dir + " is not writable: " + ErrnoText();
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return "it is not a regular file";
    if (::access(path.c_str(), W_OK) != 0) return "the file is not writable: " + ErrnoText();
  }
  return "";
}

// A store whose contents were lost before SQLite ever sees it: a zero-length file, or the
// journal of a database file that is gone (SQLite would replay it into a new file).
std::string LostStoreReason(const std::string& path) {
  const long long size = FileSize(path);
  const long long wal = FileSize(path + "-wal");
  const long long journal = FileSize(path + "-journal");
  if (size < 0)
    return (wal > 0 || journal > 0) ? "its journal is there but the database file is missing" : "";
  if (size == 0 && wal <= 0 && journal <= 0) return "the file is empty";
  // SQLite reads a file shorter than its header as an empty database and would write over
  // whatever is left of the store; anything without the header is not a store at all.
  if (size > 0) {
    static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char head[16] = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ssize_t got = -1;
    if (fd >= 0) {
      got = ::read(fd, head, sizeof head);
      ::close(fd);
    }
    if (got >= 0 && (size < 512 || got < 16 || std::memcmp(head, kMagic, sizeof kMagic) != 0))
      return size < 512 ? "the file is cut short (" + std::to_string(size) + " bytes)" : "it is not a database";
  }
  return "";
}

void RemoveWithSideFiles(const std::string& path) {
  ::unlink(path.c_str());
  for (const char* side : kSideFiles) ::unlink((path + side).c_str());
}

// Builds a new empty store under a temporary name and gives it its name only when complete,
// so a crash never leaves a half-made file behind.
std::string CreateStore(const std::string& path) {
  const std::string temp = path + ".new-" + std::to_string(::getpid());
  RemoveWithSideFiles(temp);
  {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteDb db(raw);
    if (rc == SQLITE_OK) rc = Exec(raw, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK) rc = Exec(raw, kCreateTable);
    if (rc == SQLITE_OK) rc = Exec(raw, "PRAGMA journal_mode=WAL");
    if (rc != SQLITE_OK) {
      std::string why =
          "cannot create a new store: " + OneLine(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
      db.reset();
      RemoveWithSideFiles(temp);
      return why;
    }
  }  // closing folds the WAL into the file
  // link() does not replace a store another instance made meanwhile; rename() is the
  // fallback for file systems without hard links.
  if (::link(temp.c_str(), path.c_str()) == 0 || errno == EEXIST) {
    ::unlink(temp.c_str());
  } else if (::rename(temp.c_str(), path.c_str()) != 0) {
    std::string why = "cannot create the file: " + ErrnoText();
    RemoveWithSideFiles(temp);
    return why;
  }
  SyncFolder(Folder(path));
  return "";
}

// Moves the file and its side files to path.damaged-N (first N with none of them taken).
std::string MoveAside(const std::string& path, std::string* movedTo) {
  for (int n = 1; n < 100000; ++n) {
    const std::string target = path + ".damaged-" + std::to_string(n);
    bool taken = Exists(target);
    for (const char* side : kSideFiles) taken = taken || Exists(target + side);
    if (taken) continue;
    // The main file first: when that fails, nothing has moved.
    if (Exists(path) && ::rename(path.c_str(), target.c_str()) != 0) return ErrnoText();
    for (const char* side : kSideFiles) {
      if (Exists(path + side) && ::rename((path + side).c_str(), (target + side).c_str()) != 0)
        return "moved the file to " + target + " but not its " + side + " file: " + ErrnoText();
    }
    SyncFolder(Folder(path));
    *movedTo = target;
    return "";
  }
  return "no free name for it";
}

Loaded Reject(Loaded& out, Verdict verdict, const std::string& reason) {
  out.verdict = verdict;
  out.reason = OneLine(reason);
  return std::move(out);
}

Loaded RejectOnError(Loaded& out, sqlite3* db, int rc, const std::string& doing) {
  return Reject(out, IsDamage(rc) ? Verdict::Damaged : Verdict::Failed, doing + sqlite3_errmsg(db));
}

// Only our one table (and its key index) may be in the file, with exactly our two columns.
std::string SchemaProblem(sqlite3* db, bool* empty, int* rc) {
  std::vector<std::string> objects;
  *rc = Query(db, "SELECT type || ' ' || name FROM sqlite_schema ORDER BY name",
              [&](sqlite3_stmt* s) { objects.push_back(ColumnText(s, 0)); });
  if (*rc != SQLITE_OK) return "";
  *empty = objects.empty();
  if (*empty) return "";
  if (objects != std::vector<std::string>{"table prefs", "index sqlite_autoindex_prefs_1"}) {
    std::string list;
    for (const auto& o : objects) list += (list.empty() ? "" : ", ") + o;
    return "it holds other data (" + list + ")";
  }
  std::vector<std::string> columns;
  *rc = Query(
      db,
      "SELECT name || ':' || upper(type) || ':' || pk || ':' || \"notnull\" FROM pragma_table_info('prefs')",
      [&](sqlite3_stmt* s) { columns.push_back(ColumnText(s, 0)); });
  if (*rc != SQLITE_OK) return "";
  if (columns != std::vector<std::string>{"key:TEXT:1:0", "value::0:0"})
    return "its prefs table has other columns than key and value";
  return "";
}

void ReadRow(sqlite3_stmt* s, Loaded& out) {
  if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
    out.skipped.push_back("(a key that is not text)");
    return;
  }
  std::string key = ColumnText(s, 0);
  switch (sqlite3_column_type(s, 1)) {
    case SQLITE_INTEGER:
      out.values[key] = static_cast<int64_t>(sqlite3_column_int64(s, 1));
      return;
    case SQLITE_TEXT:
      out.values[key] = ColumnText(s, 1);
      return;
    case SQLITE_FLOAT: {
      // Tools that edit the file by hand may turn 3 into 3.0.
      const double d = sqlite3_column_double(s, 1);
      if (IsWholeInt64(d)) {
        out.values[key] = static_cast<int64_t>(d);
        return;
      }
      break;
    }
    default:
      break;
  }
  out.skipped.push_back(std::move(key));
}

Loaded OpenAndLoad(const std::string& path) {
  Loaded out;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  out.db.reset(raw);
  if (rc != SQLITE_OK) return RejectOnError(out, raw, rc, "cannot open it: ");
  sqlite3* db = raw;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Until the file is known to be ours, closing must not fold a WAL into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(db, "main") == 1) return Reject(out, Verdict::Failed, "the file is read-only");

  // The whole check: quick_check passes a damaged index, which then fails every write.
  std::string check;
  rc = Query(db, "PRAGMA integrity_check", [&](sqlite3_stmt* s) {
    if (check.empty()) check = ColumnText(s, 0);
  });
  if (rc != SQLITE_OK) return RejectOnError(out, db, rc, "");
  if (check != "ok") {
    bool empty = false;
    out.ourDamagedFile = SchemaProblem(db, &empty, &rc).empty() && rc == SQLITE_OK && !empty;
    return Reject(out, Verdict::Damaged, "integrity check: " + check);
  }

  bool empty = false;
  std::string problem = SchemaProblem(db, &empty, &rc);
  if (rc != SQLITE_OK) return RejectOnError(out, db, rc, "");
  if (!problem.empty()) return Reject(out, Verdict::Damaged, problem);

  std::string mode;
  rc = Query(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
  if (rc != SQLITE_OK) return RejectOnError(out, db, rc, "cannot use write-ahead logging: ");
  if (mode != "wal")
    return Reject(out, Verdict::Failed, "cannot use write-ahead logging here (mode " + mode + ")");
  rc = Exec(db, "PRAGMA synchronous=FULL");
  // A valid database without any table holds nothing to lose: make it ours.
  if (rc == SQLITE_OK && empty) rc = Exec(db, kCreateTable);
  if (rc != SQLITE_OK) return RejectOnError(out, db, rc, "");

  rc = Query(db, "SELECT key, value FROM prefs", [&](sqlite3_stmt* s) { ReadRow(s, out); });
  if (rc != SQLITE_OK) return RejectOnError(out, db, rc, "reading it: ");
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return out;
}

std::string SkippedLine(const std::string& path, const std::vector<std::string>& keys) {
  std::string list;
  for (size_t i = 0; i < keys.size() && i < 5; ++i) list += (i ? ", \"" : "\"") + OneLine(keys[i], 40) + "\"";
  if (keys.size() > 5) list += ", ...";
  return path + ": skipped " + std::to_string(keys.size()) + (keys.size() == 1 ? " value" : " values") +
         " of an unreadable type (" + list + "); the file is kept as it is";
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path,
                                                                   std::string* warning) {
  auto report = [&](std::string line) {
    if (warning) *warning = std::move(line);
  };
  report("");
  std::string why = CheckLocation(path);
  if (!why.empty()) {
    report("cannot open the preferences at " + path + ": " + why);
    return nullptr;
  }
  std::string note;
  // What could still be read from a damaged file (its table read row by row, past a broken
  // index, say): it goes into the fresh store.
  Loaded salvaged;
  // A second round runs only after a damaged file has been moved out of the way.
  for (int round = 0; round < 2; ++round) {
    std::string damage = LostStoreReason(path);
    Loaded loaded;
    if (damage.empty()) {
      why = Exists(path) ? "" : CreateStore(path);
      if (why.empty()) loaded = OpenAndLoad(path);
      if (!why.empty() || loaded.verdict == Verdict::Failed) {
        report("cannot open the preferences at " + path + ": " + (why.empty() ? loaded.reason : why));
        return nullptr;
      }
      if (loaded.verdict == Verdict::Damaged) damage = loaded.reason;
    }
    if (damage.empty()) {
      std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, std::move(loaded.db)));
      if (!store->Prepare()) {
        report("cannot open the preferences at " + path + ": " + store->lastError_);
        return nullptr;
      }
      store->values_ = std::move(loaded.values);
      if (!salvaged.values.empty()) {
        store->values_ = std::move(salvaged.values);
        for (const auto& [key, value] : store->values_) store->pending_[key] = value;
        if (!store->Flush()) note += "; writing them to the new store failed: " + store->lastError_;
      } else if (!loaded.skipped.empty()) {
        note = SkippedLine(path, loaded.skipped);
      }
      report(note);
      return store;
    }
    if (loaded.db && loaded.ourDamagedFile && round == 0)
      Query(loaded.db.get(), "SELECT key, value FROM prefs", [&](sqlite3_stmt* st) { ReadRow(st, salvaged); });
    loaded.db.reset();  // close it before its files move
    std::string movedTo;
    why = MoveAside(path, &movedTo);
    if (!why.empty()) {
      report("the preferences at " + path + " are damaged (" + damage +
             ") and could not be moved aside: " + why);
      return nullptr;
    }
    note = "the preferences at " + path + " were damaged (" + damage + "); moved them to " + movedTo +
           (salvaged.values.empty() ? std::string(" and started with empty preferences")
                                    : " and kept the " + std::to_string(salvaged.values.size()) +
                                          " values that could still be read");
  }
  report("cannot open the preferences at " + path + ": a new store could not be made");
  return nullptr;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, SqliteDb db)
    : path_(std::move(path)), db_(std::move(db)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

bool SqlitePreferenceStore::Prepare() {
  struct Entry {
    SqliteStatement* stmt;
    const char* sql;
  };
  const Entry entries[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_,
       "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&eraseAll_, "DELETE FROM prefs"},
  };
  for (const Entry& e : entries) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_.get(), e.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
      lastError_ = OneLine(sqlite3_errmsg(db_.get()));
      return false;
    }
    e.stmt->reset(raw);
  }
  return true;
}

bool SqlitePreferenceStore::Step(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
    lastError_ = OneLine(sqlite3_errmsg(db_.get()));
    lastCode_ = rc;
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SqlitePreferenceStore::WritePending() {
  if (clearAll_ && !Step(eraseAll_.get())) return false;
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* stmt = value ? upsert_.get() : erase_.get();
    int rc = sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK && value) {
      if (const auto* number = std::get_if<int64_t>(&*value)) {
        rc = sqlite3_bind_int64(stmt, 2, *number);
      } else {
        const std::string& text = std::get<std::string>(*value);
        rc = sqlite3_bind_text64(stmt, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
      }
    }
    if (rc != SQLITE_OK) {
      lastError_ = "cannot store \"" + OneLine(key, 40) + "\": " + sqlite3_errstr(rc);
      sqlite3_clear_bindings(stmt);
      return false;
    }
    if (!Step(stmt)) return false;
  }
  return true;
}

bool SqlitePreferenceStore::Flush() {
  if (!HasPendingChanges()) return true;
  if (WriteTransaction()) return true;
  // Corruption found while writing is damage, like at opening: without this every later save
  // would fail the same way and the profile would never be written again.
  if (IsDamage(lastCode_) && !rebuilt_) return Rebuild();
  return false;
}

bool SqlitePreferenceStore::Rebuild() {
  rebuilt_ = true;  // once per process: a disk that damages every file is not ours to fix
  const std::string damage = lastError_;
  begin_.reset();
  commit_.reset();
  rollback_.reset();
  upsert_.reset();
  erase_.reset();
  eraseAll_.reset();
  db_.reset();
  std::string movedTo;
  std::string why = MoveAside(path_, &movedTo);
  if (why.empty()) why = CreateStore(path_);
  sqlite3* raw = nullptr;
  if (why.empty() && sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    why = "cannot open the new store";
  db_.reset(raw);
  if (why.empty()) {
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    if (Exec(raw, "PRAGMA journal_mode=WAL") != SQLITE_OK || Exec(raw, "PRAGMA synchronous=FULL") != SQLITE_OK ||
        !Prepare())
      why = "cannot prepare the new store";
  }
  if (!why.empty()) {
    lastError_ = "the preferences at " + path_ + " were found damaged while saving (" + damage +
                 ") and could not be rebuilt: " + why;
    DamageReporter()(lastError_);
    return false;
  }
  // Everything the game holds goes into the fresh file.
  pending_.clear();
  clearAll_ = false;
  for (const auto& [key, value] : values_) pending_[key] = value;
  const bool ok = WriteTransaction();
  DamageReporter()("the preferences at " + path_ + " were found damaged while saving (" + damage + "); moved them to " +
                   movedTo + " and wrote the " + std::to_string(values_.size()) + " values in memory to a new store" +
                   (ok ? "" : ", which failed too: " + lastError_));
  return ok;
}

bool SqlitePreferenceStore::WriteTransaction() {
  lastError_.clear();
  lastCode_ = 0;
  if (!Step(begin_.get())) return false;
  if (WritePending() && Step(commit_.get())) {
    pending_.clear();
    clearAll_ = false;
    return true;
  }
  // SQLite may already have rolled back on its own (after an I/O error, say).
  if (!sqlite3_get_autocommit(db_.get())) {
    const std::string error = lastError_;
    const int code = lastCode_;
    Step(rollback_.get());
    lastError_ = error;
    lastCode_ = code;
  }
  return false;
}

}  // namespace rh
