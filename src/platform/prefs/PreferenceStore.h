#pragma once
// Key-value preference store: integers and texts with defaults, delete, flush.
//
// Values live in memory; Save() writes every change since the last save to disk in one
// transaction. The process has one active store (Prefs()), which tests replace with an
// in-memory one.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace rh {

class PreferenceStore {
 public:
  using Value = std::variant<int64_t, std::string>;
  virtual ~PreferenceStore() = default;

  // A stored text under an int key (or the other way round) reads as the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  int64_t GetInt64(const std::string& key, int64_t defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  // Virtual so that a test store can observe the order of writes.
  virtual void SetInt(const std::string& key, int64_t value);
  virtual void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes pending changes durably. Returns false (and keeps them pending) on failure.
  virtual bool Save() = 0;
  bool HasPendingChanges() const { return !pending_.empty() || clearAll_; }

  const std::map<std::string, Value>& values() const { return values_; }

 protected:
  std::map<std::string, Value> values_;
  // key -> new value, or nullopt for a deletion
  std::map<std::string, std::optional<Value>> pending_;
  bool clearAll_ = false;
};

// Keeps everything in memory; Save() just forgets the pending list. Used by tests.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  bool Save() override;
  int saveCount = 0;
};

// The active store. Never null: starts as an in-memory store until the app installs one.
PreferenceStore& Prefs();
void InstallPrefs(std::unique_ptr<PreferenceStore> store);

}  // namespace rh
