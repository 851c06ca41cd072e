#include "home/ThemeInfo.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

void Problem(const std::string& what) { std::fprintf(stderr, "error: decoration catalogue: %s\n", what.c_str()); }

void ReadList(const Json& root, const char* key, std::vector<DecoInfo>& out) {
  auto it = root.find(key);
  if (it == root.end()) return;
  if (!it->is_array()) {
    Problem(std::string("\"") + key + "\" is not a list");
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& e = (*it)[i];
    const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
    if (!e.is_object()) {
      Problem(where + " is not an object; skipped");
      continue;
    }
    DecoInfo d;
    auto name = e.find("sprite_name");
    if (name != e.end() && name->is_string()) d.sprite_name = name->get<std::string>();
    else if (name != e.end()) Problem(where + " \"sprite_name\" is not a text");
    auto price = e.find("price");
    if (price != e.end() && price->is_number_integer() && price->get<int64_t>() >= INT32_MIN &&
        price->get<int64_t>() <= INT32_MAX)
      d.price = price->get<int>();
    else if (price != e.end()) Problem(where + " \"price\" is not an integer");
    out.push_back(std::move(d));
  }
}

}  // namespace

const std::vector<DecoInfo>& ThemeInfo::ForKey(const std::string& key) const {
  static const std::vector<DecoInfo> none;
  if (key == "wall") return wall;
  if (key == "bed") return bed;
  if (key == "curtains") return curtains;
  if (key == "deco_right") return deco_right;
  if (key == "deco_left") return deco_left;
  if (key == "deco") return deco;
  if (key == "paint") return paint;
  return none;
}

std::optional<ThemeInfo> ThemeInfo::Parse(const std::string& text) {
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Problem(root.is_discarded() ? "not valid JSON" : "not a JSON object");
    return std::nullopt;
  }
  ThemeInfo t;
  ReadList(root, "wall", t.wall);
  ReadList(root, "bed", t.bed);
  ReadList(root, "curtains", t.curtains);
  ReadList(root, "deco_right", t.deco_right);
  ReadList(root, "deco_left", t.deco_left);
  ReadList(root, "deco", t.deco);
  ReadList(root, "paint", t.paint);
  return t;
}
