/*
 * Holds preferences in a map in memory and records each change a second time in a pending list,
 * which a store's Flush later writes out. Setters, deletions and repairs made by the getters all
 * feed that list, while DeleteAll replaces it with a single flag. Save runs Flush at once, or
 * inside a batch leaves a request that the outermost EndBatch carries out.
 */
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace rh {

std::function<void(const std::string&)>& PreferenceStore::DamageReporter() {
  static std::function<void(const std::string&)> reporter = [](const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
  };
  return reporter;
}

void PreferenceStore::Report(const std::string& key, const std::string& line) const {
  if (!reported_.insert(key).second) return;
  // An empty function set as the reporter silences repairs, but the key still counts as reported.
  if (auto& reporter = DamageReporter()) reporter(line);
}

namespace {
std::string Shown(const PreferenceStore::Value& v) {
  if (auto* n = std::get_if<int64_t>(&v)) return std::to_string(*n);
  std::string text = std::get<std::string>(v);
  if (text.size() > 40) text = text.substr(0, 40) + "...";
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return "the text \"" + text + "\"";
}
}  // namespace

// With bounds 0 to 10, a stored 25 comes back as 10, while a stored text comes back as
// defaultValue, which is not clamped here.
int64_t PreferenceStore::ReadInt(const std::string& key, int64_t defaultValue, int64_t lo, int64_t hi) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  int64_t repaired = defaultValue;
  if (auto* v = std::get_if<int64_t>(&it->second)) {
    if (*v >= lo && *v <= hi) return *v;
    repaired = std::clamp(*v, lo, hi);
  }
  // Must run before the assignment below, since the message quotes the damaged value.
  Report(key, "the stored value of \"" + key + "\" (" + Shown(it->second) + ") is damaged; using " +
                  std::to_string(repaired));
  it->second = repaired;
  pending_[key] = Value(repaired);
  return repaired;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  return static_cast<int>(ReadInt(key, defaultValue, INT_MIN, INT_MAX));
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue, int lo, int hi) const {
  // Clamping the default keeps a missing key or a text within bounds too; lo must not exceed hi.
  return static_cast<int>(ReadInt(key, std::clamp(defaultValue, lo, hi), lo, hi));
}

int64_t PreferenceStore::GetInt64(const std::string& key, int64_t defaultValue) const {
  return ReadInt(key, defaultValue, INT64_MIN, INT64_MAX);
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  Report(key, "the stored value of \"" + key + "\" (" + Shown(it->second) + ") is not a text; using \"" +
                  defaultValue + "\"");
  it->second = defaultValue;
  pending_[key] = Value(defaultValue);
  return defaultValue;
}

bool PreferenceStore::Save() {
  if (batchDepth_ > 0) {
    saveAsked_ = true;
    // True here means only that the write was deferred; its outcome comes from EndBatch.
    return true;
  }
  return Flush();
}

bool PreferenceStore::EndBatch() {
  // Testing for zero first keeps an unmatched call from driving the depth negative. Going from 2
  // to 1 writes nothing and leaves the request for the outer batch.
  if (batchDepth_ == 0 || --batchDepth_ > 0 || !saveAsked_) return true;
  saveAsked_ = false;
  return Flush();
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
  // Recorded even when the key is absent from memory.
  pending_[key] = std::nullopt;
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  pending_.clear();
  // Changes made after this collect in pending_ again, so Flush must clear the stored data before
  // applying them.
  clearAll_ = true;
}

bool MemoryPreferenceStore::Flush() {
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

PrefsBatch::PrefsBatch() : store_(&Prefs()) { store_->BeginBatch(); }
// A store replaced meanwhile (tests) took its batch with it.
PrefsBatch::~PrefsBatch() {
  if (store_ == &Prefs()) store_->EndBatch();
}
void InstallPrefs(std::unique_ptr<PreferenceStore> store) {
  // A null store is ignored, so Prefs() stays valid. Replacing destroys the old store without
  // saving it, and references to it dangle.
  if (store) Active() = std::move(store);
}

}  // namespace rh
