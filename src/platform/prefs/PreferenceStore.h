#pragma once
// Key-value preference store: integers and texts with defaults, delete, flush.
//
// Values live in memory; Save() writes every change since the last save to disk in one
// transaction. The process has one active store (Prefs()), which tests replace with an
// in-memory one.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace rh {

class PreferenceStore {
 public:
  using Value = std::variant<int64_t, std::string>;
  virtual ~PreferenceStore() = default;

  // Stored numbers are read at their stored width (64 bits). A value the caller cannot use is
  // damage, repaired on reading: a number outside [lo, hi] becomes the nearest bound, a text
  // under an integer key (or the other way round) becomes the default. Each repair is written
  // with the next save and reported once per key (DamageReporter); other keys are untouched.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  int GetInt(const std::string& key, int defaultValue, int lo, int hi) const;
  int64_t GetInt64(const std::string& key, int64_t defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  // Where repairs are reported (one line, naming the key); standard error until set.
  static std::function<void(const std::string& line)>& DamageReporter();
  // Virtual so that a test store can observe the order of writes.
  virtual void SetInt(const std::string& key, int64_t value);
  virtual void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes pending changes durably. Returns false (and keeps them pending) on failure.
  // Inside a batch (PrefsBatch) it only asks for the write that ends the batch. Stores
  // override Flush, the write itself.
  virtual bool Save();
  bool HasPendingChanges() const { return !pending_.empty() || clearAll_; }

  // A batch makes several saves one: writes inside it reach the disk together, in one
  // transaction, when the outermost batch ends (a purchase: the skin and its price).
  void BeginBatch() { ++batchDepth_; }
  bool EndBatch();
  bool inBatch() const { return batchDepth_ > 0; }

  const std::map<std::string, Value>& values() const { return values_; }

 protected:
  // The store's own write of everything pending (one transaction).
  virtual bool Flush() = 0;
  void Report(const std::string& key, const std::string& line) const;

  // Repairs on reading change what is stored; the getters stay const for their callers.
  mutable std::map<std::string, Value> values_;
  // key -> new value, or nullopt for a deletion
  mutable std::map<std::string, std::optional<Value>> pending_;
  bool clearAll_ = false;

 private:
  int64_t ReadInt(const std::string& key, int64_t defaultValue, int64_t lo, int64_t hi) const;
  int batchDepth_ = 0;
  bool saveAsked_ = false;
  mutable std::set<std::string> reported_;
};

// The scope of a batch of saves on the active store.
class PrefsBatch {
 public:
  PrefsBatch();
  ~PrefsBatch();
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;

 private:
  PreferenceStore* store_;
};

// Keeps everything in memory; Save() just forgets the pending list. Used by tests.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  int saveCount = 0;

 protected:
  bool Flush() override;
};

// The active store. Never null: starts as an in-memory store until the app installs one.
PreferenceStore& Prefs();
void InstallPrefs(std::unique_ptr<PreferenceStore> store);

}  // namespace rh
