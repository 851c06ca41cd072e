/*
 * Keeps two maps in step: `values_` answers reads at once, while `pending_` holds the latest
 * unsaved change per key for Save(). Also owns the process-wide active store.
 */
#include "platform/prefs/PreferenceStore.h"

namespace rh {

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  return static_cast<int>(GetInt64(key, defaultValue));
}

int64_t PreferenceStore::GetInt64(const std::string& key, int64_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<int64_t>(&it->second)) return *v;
  return defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int64_t value) {
  values_[key] = value;
  pending_[key] = Value(value);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  pending_[key] = Value(value);
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void PreferenceStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  // The empty entry must stay, so that Save() learns of the deletion; it also replaces an unsaved
  // write to the same key.
  pending_[key] = std::nullopt;
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  // Earlier changes are moot once everything is cleared. Later writes queue up again, and a store
  // must apply `clearAll_` before them.
  pending_.clear();
  clearAll_ = true;
}

bool MemoryPreferenceStore::Save() {
  pending_.clear();
  clearAll_ = false;
  ++saveCount;
  return true;
}

namespace {
std::unique_ptr<PreferenceStore>& Active() {
  static std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
  return store;
}
}  // namespace

PreferenceStore& Prefs() { return *Active(); }
void InstallPrefs(std::unique_ptr<PreferenceStore> store) {
  // Replacing the store destroys the old one, so references from earlier Prefs() calls must not be
  // kept. Null is ignored.
  if (store) Active() = std::move(store);
}

}  // namespace rh
