#pragma once
// Our asset bundle: a manifest and named entries in one byte string.
//
// Layout (little endian):
//   "RHBUNDL1"                     8 bytes magic
//   u32 entryCount
//   entryCount × { u32 nameLength, name bytes (UTF-8), u64 offset, u64 size }
//   data                           entries' bytes; offsets count from the start of data
// The entry "manifest.json" lists what the bundle holds:
//   {"scenes": ["scenes/Home.scene"], "templates": {"coin": "templates/coin.json"}, ...}
// Parsing checks every length and offset against the buffer before using it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

class Bundle {
 public:
  // Parses a bundle; on failure returns nullopt and a one-line reason.
  static std::optional<Bundle> Parse(std::vector<uint8_t> bytes, std::string* error);

  bool Has(const std::string& name) const { return entries_.count(name) != 0; }
  // The entry's bytes as text (empty view when absent).
  std::string_view Text(const std::string& name) const;
  std::vector<std::string> Names() const;
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    size_t offset, size;
  };
  std::vector<uint8_t> data_;
  std::map<std::string, Entry> entries_;
};

class BundleWriter {
 public:
  void Add(const std::string& name, std::string_view bytes);
  std::vector<uint8_t> Finish() const;

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace rh
