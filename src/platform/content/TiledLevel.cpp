#include "platform/content/TiledLevel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/content/TiledCheck.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Template.h"

namespace rh {

using nlohmann::json;

namespace {

LevelRules& Rules() {
  static LevelRules rules;
  return rules;
}

struct Ctx {
  const std::string& file;
  float ppu = 64;
  float mapHeightPx = 0;
  std::vector<std::string>& errors;
  std::map<int, std::string> names;  // Tiled id -> instance name
};

json ToWorld(const Ctx& c, double x, double y) {
  return json::array({static_cast<float>(x / c.ppu), static_cast<float>(-y / c.ppu), 0.0f});
}

// Converts a Tiled property value to the JSON a field reads.
json PropertyValue(const Ctx& c, const json& p, const std::string& where) {
  const std::string type = p.value("type", "string");
  const json& v = p.contains("value") ? p["value"] : json();
  if (type == "object") {
    const int id = v.is_number_integer() ? v.get<int>() : 0;
    if (id == 0) return nullptr;
    auto it = c.names.find(id);
    if (it == c.names.end()) {
      c.errors.push_back(where + ": property '" + p.value("name", "") + "' refers to a missing object (id " +
                         std::to_string(id) + ")");
      return nullptr;
    }
    return json{{"ref", it->second}};
  }
  if (type == "color" && v.is_string()) {
    // Tiled writes #AARRGGBB.
    std::string s = v.get<std::string>();
    if (s.size() == 9 && s[0] == '#') return "#" + s.substr(3) + s.substr(1, 2);
    return s;
  }
  if (type == "string" && v.is_string()) {
    const std::string s = v.get<std::string>();
    if (!s.empty() && (s[0] == '[' || s[0] == '{')) {
      json parsed = json::parse(s, nullptr, false);
      if (!parsed.is_discarded()) return parsed;
    }
  }
  return v;
}

// Which component of a template holds a field: "m_x" -> the first that has it.
std::string OwnerOfField(const json& tmpl, const std::string& field) {
  std::function<std::string(const json&)> find = [&](const json& t) -> std::string {
    if (t.contains("components"))
      for (auto& comp : t["components"]) {
        const std::string type = comp.value("type", "");
        if (auto* info = ComponentRegistry::Find(type); info && info->FindField(field)) return type;
      }
    if (t.contains("template") && t["template"].is_string())
      if (const json* base = Templates::Find(t["template"].get<std::string>())) return find(*base);
    return "";
  };
  return find(tmpl);
}

// The template's own component of a type (following "template" bases), or null.
const json* RootComponent(const json& tmpl, const std::string& type) {
  if (tmpl.contains("components"))
    for (auto& comp : tmpl["components"])
      if (comp.value("type", "") == type) return &comp;
  if (tmpl.contains("template") && tmpl["template"].is_string())
    if (const json* base = Templates::Find(tmpl["template"].get<std::string>())) return RootComponent(*base, type);
  return nullptr;
}

bool TemplateHasRootComponent(const json& tmpl, const std::string& type) { return RootComponent(tmpl, type) != nullptr; }

void SetField(json& fields, const std::string& key, const std::string& field, json value) {
  fields[key][field] = std::move(value);
}

json ConvertObject(Ctx& c, const json& o) {
  const int id = o.value("id", 0);
  std::string cls = o.contains("class") && o["class"].is_string() && !o["class"].get<std::string>().empty()
                        ? o["class"].get<std::string>()
                        : o.value("type", "");
  const std::string name = c.names[id];
  const std::string where = c.file + ": object '" + name + "' (id " + std::to_string(id) + ")";
  if (cls.empty()) {
    c.errors.push_back(where + ": has no class naming its template");
    return nullptr;
  }
  const json* tmpl = Templates::Find(cls);
  if (!tmpl) {
    c.errors.push_back(where + ": unknown template '" + cls + "'");
    return nullptr;
  }
  json inst = {{"template", cls}, {"name", name}};
  const double x = o.value("x", 0.0), y = o.value("y", 0.0);
  const double w = o.value("width", 0.0), h = o.value("height", 0.0);
  json fields = json::object();
  std::vector<json> outline;  // world points, for polygons and rectangles
  std::string pathField = "m_path";
  if (o.contains("properties"))
    for (auto& p : o["properties"])
      if (p.value("name", "") == "path") pathField = p.value("value", "m_path");

  if (o.contains("polyline") || o.contains("polygon")) {
    const json& pts = o.contains("polyline") ? o["polyline"] : o["polygon"];
    json world = json::array();
    for (auto& pt : pts) world.push_back(ToWorld(c, x + pt.value("x", 0.0), y + pt.value("y", 0.0)));
    inst["position"] = ToWorld(c, x, y);
    if (o.contains("polyline")) {
      const std::string owner = OwnerOfField(*tmpl, pathField);
      if (owner.empty()) c.errors.push_back(where + ": template '" + cls + "' has no field '" + pathField + "' for the polyline");
      else SetField(fields, owner, pathField, world);
    } else {
      for (auto& pt : pts) outline.push_back(json::array({pt.value("x", 0.0) / c.ppu, -pt.value("y", 0.0) / c.ppu}));
    }
  } else if (o.value("point", false) || (w == 0 && h == 0)) {
    inst["position"] = ToWorld(c, x, y);
  } else {
    // A rectangle (Tiled: x, y is its top-left corner before rotation).
    const double rot = o.value("rotation", 0.0) * M_PI / 180.0;
    const double cx = x + (w / 2) * std::cos(rot) - (h / 2) * std::sin(rot);
    const double cy = y + (w / 2) * std::sin(rot) + (h / 2) * std::cos(rot);
    inst["position"] = ToWorld(c, cx, cy);
    const double hw = w / 2 / c.ppu, hh = h / 2 / c.ppu;
    outline = {json::array({-hw, -hh}), json::array({hw, -hh}), json::array({hw, hh}), json::array({-hw, hh})};
    if (TemplateHasRootComponent(*tmpl, "BoxCollider2D") && OwnerOfField(*tmpl, "m_points").empty())
      fields["BoxCollider2D"]["size"] = json::array({w / c.ppu, h / c.ppu});
    // A tiled or sliced picture stretches over the rectangle too (a strip of spikes, say).
    if (const json* sprite = RootComponent(*tmpl, "SpriteRenderer")) {
      const std::string mode = sprite->value("drawMode", "Simple");
      if (mode == "Tiled" || mode == "Sliced") fields["SpriteRenderer"]["size"] = json::array({w / c.ppu, h / c.ppu});
    }
  }
  if (!outline.empty()) {
    const std::string owner = OwnerOfField(*tmpl, "m_points");
    if (!owner.empty()) SetField(fields, owner, "m_points", outline);
  }
  if (o.contains("rotation") && o["rotation"].get<double>() != 0) inst["rotation"] = -o["rotation"].get<double>();
  if (o.contains("visible") && !o["visible"].get<bool>()) inst["active"] = false;

  if (o.contains("properties"))
    for (auto& p : o["properties"]) {
      std::string pname = p.value("name", "");
      if (pname == "path" || pname.empty()) continue;
      if (pname == "tag") {
        inst["tag"] = p.value("value", "");
        continue;
      }
      // "child/path:Type.m_x", "Type.m_x" or "m_x"
      std::string key, field = pname;
      size_t dot = pname.rfind('.');
      if (dot != std::string::npos) {
        key = pname.substr(0, dot);
        field = pname.substr(dot + 1);
      } else {
        key = OwnerOfField(*tmpl, field);
        if (key.empty()) {
          c.errors.push_back(where + ": template '" + cls + "' has no field '" + field + "'");
          continue;
        }
      }
      SetField(fields, key, field, PropertyValue(c, p, where));
    }
  if (!fields.empty()) inst["fields"] = fields;
  return inst;
}

void CollectObjects(const json& layers, std::vector<const json*>& out) {
  for (auto& l : layers) {
    const std::string type = l.value("type", "");
    if (type == "objectgroup" && l.contains("objects"))
      for (auto& o : l["objects"]) out.push_back(&o);
    else if (type == "group" && l.contains("layers"))
      CollectObjects(l["layers"], out);
  }
}

}  // namespace

namespace {
LevelConversion ConvertCheckedMap(const json& map, const std::string& levelName, const std::string& fileName) {
  LevelConversion r;
  Ctx c{fileName, 64, 0, r.errors, {}};
  if (!map.is_object() || map.value("type", "") != "map") {
    r.errors.push_back(fileName + ": not a Tiled map");
    return r;
  }
  if (map.value("orientation", "orthogonal") != "orthogonal") r.errors.push_back(fileName + ": only orthogonal maps are supported");
  c.ppu = map.value("tilewidth", 64.0f);
  if (c.ppu <= 0) c.ppu = 64;
  std::vector<const json*> objects;
  if (map.contains("layers")) CollectObjects(map["layers"], objects);

  // Instance names first, so that object properties can refer to any object.
  std::set<std::string> used;
  for (const json* o : objects) {
    const int id = o->value("id", 0);
    std::string cls = o->contains("class") && (*o)["class"].is_string() ? (*o)["class"].get<std::string>() : "";
    if (cls.empty()) cls = o->value("type", "object");
    std::string n = o->value("name", "");
    if (n.empty() || used.count(n)) n = (cls.empty() ? "object" : cls) + "-" + std::to_string(id);
    used.insert(n);
    c.names[id] = n;
    r.objects.push_back({id, n});
  }

  json root = {{"name", "level-" + levelName}, {"children", json::array()}};
  const LevelRules& rules = Rules();
  std::vector<json> roots;
  for (const std::string& type : rules.rootComponents) roots.push_back({{"type", type}});
  if (map.contains("properties"))
    for (auto& p : map["properties"]) {
      const std::string pname = p.value("name", "");
      auto alias = rules.propertyNames.find(pname);
      const std::string target = alias != rules.propertyNames.end() ? alias->second : pname;
      const size_t dot = target.find('.');
      auto owner = std::find_if(roots.begin(), roots.end(), [&](const json& comp) {
        return dot != std::string::npos && comp["type"] == target.substr(0, dot);
      });
      if (owner != roots.end()) (*owner)[target.substr(dot + 1)] = PropertyValue(c, p, fileName);
      else r.errors.push_back(fileName + ": unknown map property '" + pname + "'");
    }
  json comps = json::array();
  for (json& comp : roots)
    if (ComponentRegistry::Find(comp["type"].get<std::string>())) comps.push_back(std::move(comp));
  root["components"] = comps;
  for (const json* o : objects) {
    json inst = ConvertObject(c, *o);
    if (!inst.is_null()) root["children"].push_back(inst);
  }
  r.tree = root;
  return r;
}
}  // namespace

// Converts only a map whose every value is of the kind and within the bounds the converter
// expects (CheckTiledMap); whatever slips past that still ends as a message, never a throw.
LevelConversion ConvertTiledLevel(const json& map, const std::string& levelName, const std::string& fileName) {
  LevelConversion r;
  r.errors = CheckTiledMap(map, fileName);
  if (!r.errors.empty()) return r;
  try {
    return ConvertCheckedMap(map, levelName, fileName);
  } catch (const json::exception& e) {
    r.errors.push_back(fileName + ": cannot be converted (" + std::string(e.what()) + ")");
    return r;
  }
}

void SetLevelRules(LevelRules rules) { Rules() = std::move(rules); }

std::vector<std::string> CheckLevelRules(const json& tree, const std::string& levelName, const std::string& fileName) {
  std::vector<std::string> errors;
  BuildResult built = BuildTree(tree, fileName);
  for (auto& e : built.errors) errors.push_back(e);
  if (built.object && Rules().check) Rules().check(*built.object, levelName, fileName, errors);
  return errors;
}

}  // namespace rh
