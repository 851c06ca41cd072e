#pragma once
// Reads the records of a JSON catalogue (the store's skins, the room's decorations) leniently:
// a missing field keeps its default, and a wrong one is reported on standard error, naming
// the catalogue, the list, the entry and the field, and skipped.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class CatalogueReader {
 public:
  using Json = nlohmann::json;

  explicit CatalogueReader(std::string catalogue) : catalogue_(std::move(catalogue)) {}

  // While one lives, problems are collected into `problems` instead of being printed (the
  // start-up check of an installed catalogue ends the game on any).
  class Collect {
   public:
    explicit Collect(std::vector<std::string>& problems);
    ~Collect();
    Collect(const Collect&) = delete;
    Collect& operator=(const Collect&) = delete;

   private:
    std::vector<std::string>* outer_;
  };

  void Problem(const std::string& what) const;
  // A whole-number field that fits an int.
  void Int(const Json& entry, const char* key, int& out, const std::string& where) const;
  void Text(const Json& entry, const char* key, std::string& out, const std::string& where) const;

  // Every object of list `key` of `root`, read by readFields(entry, record, where).
  template <class Record, class ReadFields>
  void List(const Json& root, const char* key, std::vector<Record>& out, ReadFields readFields) const {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_array()) {
      Problem(std::string("\"") + key + "\" is not a list");
      return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& entry = (*it)[i];
      const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
      if (!entry.is_object()) {
        Problem(where + " is not an object; skipped");
        continue;
      }
      Record r;
      readFields(entry, r, where);
      out.push_back(std::move(r));
    }
  }

 private:
  std::string catalogue_;
};
