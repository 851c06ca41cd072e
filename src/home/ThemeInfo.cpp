/*
 * Turns the text of the decoration catalogue into seven price lists and hands one out by key.
 * Parse insists on a JSON object at the root and then reads the lists one by one through a shared
 * CatalogueReader. ForKey has to know the same keys as Parse, or a list that was read could not be
 * found.
 */
#include "home/ThemeInfo.h"

#include <nlohmann/json.hpp>

#include "core/CatalogueReader.h"

namespace {

using Json = nlohmann::json;
const CatalogueReader kReader("decoration catalogue");

void ReadList(const Json& root, const char* key, std::vector<DecoInfo>& out) {
  kReader.List(root, key, out, [](const Json& e, DecoInfo& d, const std::string& where) {
    kReader.Text(e, "sprite_name", d.sprite_name, where);
    kReader.Int(e, "price", d.price, where);
  });
}

}  // namespace

const std::vector<DecoInfo>& ThemeInfo::ForKey(const std::string& key) const {
  // Static because a reference is returned: the empty list must outlive the call.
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
  // With exceptions turned off, bad text comes back as a discarded value instead of throwing.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    kReader.Problem(root.is_discarded() ? "not valid JSON" : "not a JSON object");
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
