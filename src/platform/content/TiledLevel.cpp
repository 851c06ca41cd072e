/*
 * Turns a parsed Tiled map into a level template: a JSON tree with a root object and one child
 * instance per placed object. The work runs in a fixed order: tilesets are read, each object gets
 * an instance name, the root's components take the map's properties, and then the objects are
 * converted one by one. A shared context carries scale, tilesets, names and the error list through
 * these steps, so a bad object adds a message and the rest still convert. Level rules and
 * authoring steps live in process-wide stores, which have to be filled before a conversion that
 * relies on them. Authoring steps run last on each instance and may override what its shape and
 * properties set.
 */
#include "platform/content/TiledLevel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/scene/Registry.h"
#include "platform/scene/Template.h"

namespace rh {

using nlohmann::json;

namespace {

// The one mutable copy, created on first use. Until SetLevelRules replaces it, it lists no root
// components and holds no check.
LevelRules& Rules() {
  static LevelRules rules;
  return rules;
}

struct Tileset {
  int firstGid = 1;
  json data;  // the tileset itself (embedded or read from its file)
};

// State of one conversion. The file name and error list are borrowed, so both must outlive it;
// names must be complete before any object property is converted.
struct Ctx {
  const std::string& file;
  float ppu = 64;
  float mapHeightPx = 0;
  std::vector<std::string>& errors;
  std::map<int, std::string> names;  // Tiled id -> instance name
  std::vector<Tileset> tilesets;     // by first gid, ascending
};

// A function-local static exists from its first call, so steps can be registered during static
// initialisation, whatever order the source files are initialised in.
std::map<std::string, std::vector<AuthoringStep>>& AuthoringSteps() {
  static std::map<std::string, std::vector<AuthoringStep>> steps;
  return steps;
}

// Tiled keeps flip flags in the top bits of a gid.
constexpr uint32_t kGidMask = 0x0fffffffu;

// What a tile object takes from its tile: the tile's entry and its tileset's alignment.
struct TileInfo {
  // Points into the JSON held by Ctx::tilesets, so that vector must not change while a TileInfo is
  // in use. It stays null when the tileset has no entry for the tile.
  const json* tile = nullptr;
  std::string alignment = "bottomleft";
};

// Masks off the flip flags, then takes the last tileset that starts at or below the gid. With
// first gids 1 and 101, gid 105 belongs to the second and has local id 4. An object without a
// numeric gid yields the defaults.
TileInfo FindTile(const Ctx& c, const json& o) {
  TileInfo info;
  if (!o.contains("gid") || !o["gid"].is_number()) return info;
  const uint32_t gid = o["gid"].get<uint32_t>() & kGidMask;
  const Tileset* set = nullptr;
  // Each later match replaces the earlier one, which finds the right tileset only because
  // ReadTilesets sorts them by first gid.
  for (const Tileset& t : c.tilesets)
    if (static_cast<uint32_t>(t.firstGid) <= gid) set = &t;
  if (!set) return info;
  const std::string align = set->data.value("objectalignment", "unspecified");
  if (align != "unspecified") info.alignment = align;
  const int id = static_cast<int>(gid) - set->firstGid;
  if (set->data.contains("tiles"))
    for (auto& t : set->data["tiles"])
      if (t.value("id", -1) == id) info.tile = &t;
  return info;
}

// An empty "class" counts as absent and falls through to "type". The same lookup serves objects
// and tile entries.
std::string ClassOf(const json& o) {
  if (o.contains("class") && o["class"].is_string() && !o["class"].get<std::string>().empty())
    return o["class"].get<std::string>();
  return o.value("type", "");
}

// The tilesets of a map; external ones are read beside the map's file.
void ReadTilesets(Ctx& c, const json& map) {
  if (!map.contains("tilesets") || !map["tilesets"].is_array()) return;
  for (auto& ts : map["tilesets"]) {
    Tileset t;
    t.firstGid = ts.value("firstgid", 1);
    if (ts.contains("source") && ts["source"].is_string()) {
      const std::filesystem::path path =
          std::filesystem::path(c.file).parent_path() / ts["source"].get<std::string>();
      std::ifstream in(path, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      // Parsing with exceptions off gives a discarded value for malformed text, so a broken
      // tileset becomes a message below rather than ending the conversion.
      t.data = in ? json::parse(text.str(), nullptr, false) : json();
      if (!in || t.data.is_discarded() || !t.data.is_object()) {
        c.errors.push_back(c.file + ": tileset '" + ts["source"].get<std::string>() + "' cannot be read");
        continue;
      }
    } else {
      t.data = ts;
    }
    c.tilesets.push_back(std::move(t));
  }
  // FindTile relies on this ascending order.
  std::sort(c.tilesets.begin(), c.tilesets.end(), [](auto& a, auto& b) { return a.firstGid < b.firstGid; });
}

// Pixels to world units with y flipped: at 64 pixels per unit, (128, 64) becomes (2, -1, 0).
json ToWorld(const Ctx& c, double x, double y) {
  return json::array({static_cast<float>(x / c.ppu), static_cast<float>(-y / c.ppu), 0.0f});
}

// Converts a Tiled property value to the JSON a field reads.
json PropertyValue(const Ctx& c, const json& p, const std::string& where) {
  const std::string type = p.value("type", "string");
  const json& v = p.contains("value") ? p["value"] : json();
  if (type == "object") {
    const int id = v.is_number_integer() ? v.get<int>() : 0;
    // Id 0, or a value that is not an integer, means no object is chosen: the field becomes null
    // and no error is recorded.
    if (id == 0) return nullptr;
    auto it = c.names.find(id);
    if (it == c.names.end()) {
      c.errors.push_back(where + ": property '" + p.value("name", "") + "' refers to a missing object (id " +
                         std::to_string(id) + ")");
      return nullptr;
    }
    // References go by instance name rather than by Tiled id, which is why every object is named
    // before the first one is converted.
    return json{{"ref", it->second}};
  }
  if (type == "color" && v.is_string()) {
    // Tiled writes #AARRGGBB.
    std::string s = v.get<std::string>();
    // Moves alpha to the end: "#80FF0000" becomes "#FF000080". A colour of another length passes
    // through unchanged.
    if (s.size() == 9 && s[0] == '#') return "#" + s.substr(3) + s.substr(1, 2);
    return s;
  }
  if (type == "string" && v.is_string()) {
    const std::string s = v.get<std::string>();
    if (!s.empty() && (s[0] == '[' || s[0] == '{')) {
      json parsed = json::parse(s, nullptr, false);
      // Text that merely starts with a bracket and does not parse is kept as plain text.
      if (!parsed.is_discarded()) return parsed;
    }
  }
  return v;
}

// Which component of a template holds a field: "m_x" -> the first that has it.
std::string OwnerOfField(const json& tmpl, const std::string& field) {
  // Searches a template's own components in order before going to its base, so the nearest owner
  // wins. Component types missing from the registry are passed over, and "" means no owner was
  // found.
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

// Indexing creates the missing levels, so the first write for a key also makes its object. A later
// write to the same field replaces the earlier one.
void SetField(json& fields, const std::string& key, const std::string& field, json value) {
  fields[key][field] = std::move(value);
}

// Builds one instance in layers: position and shape first, then custom properties, then authoring
// steps, each able to overwrite the one before. Returns null when the class is missing or names no
// template, since nothing can be placed; other problems are recorded and the instance is still
// returned.
json ConvertObject(Ctx& c, const json& o) {
  const int id = o.value("id", 0);
  const TileInfo tile = FindTile(c, o);
  std::string cls = ClassOf(o);
  if (cls.empty() && tile.tile) cls = ClassOf(*tile.tile);
  // The object's own properties, after the tile's (its defaults) that it does not set.
  json properties = json::array();
  if (tile.tile && tile.tile->contains("properties"))
    for (auto& p : (*tile.tile)["properties"]) {
      bool own = false;
      if (o.contains("properties"))
        for (auto& q : o["properties"]) own = own || q.value("name", "") == p.value("name", "");
      if (!own) properties.push_back(p);
    }
  if (o.contains("properties"))
    for (auto& p : o["properties"]) properties.push_back(p);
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
  double x = o.value("x", 0.0), y = o.value("y", 0.0);
  const double w = o.value("width", 0.0), h = o.value("height", 0.0);
  json fields = json::object();
  std::vector<json> outline;  // world points, for polygons and rectangles
  std::optional<std::pair<float, float>> rect;
  std::string pathField = "m_path";
  for (auto& p : properties)
    if (p.value("name", "") == "path") pathField = p.value("value", "m_path");
  // A tile object is a point at its tile's centre, or, once resized away from the tile's
  // picture, the rectangle it covers. Its x, y is the tileset's alignment point.
  bool tilePoint = false;
  // For a 64 by 64 tile aligned "bottomleft" at pixel (0, 64), ax is 0 and ay is 1, so the offset
  // (0, -64) gives the top-left corner (0, 0). Unresized, it then moves by half its size to the
  // centre (32, 32). An axis the alignment does not name keeps 0.5.
  if (tile.tile) {
    const double rot = o.value("rotation", 0.0) * M_PI / 180.0;
    double ax = 0.5, ay = 0.5;  // alignment point as a fraction of the size, y down
    const std::string& al = tile.alignment;
    if (al.find("left") != std::string::npos) ax = 0;
    if (al.find("right") != std::string::npos) ax = 1;
    if (al.rfind("top", 0) == 0) ay = 0;
    if (al.rfind("bottom", 0) == 0) ay = 1;
    // From the alignment point to the top-left corner, turned with the object.
    const double dx = -ax * w, dy = -ay * h;
    x += dx * std::cos(rot) - dy * std::sin(rot);
    y += dx * std::sin(rot) + dy * std::cos(rot);
    // A tile entry without a picture size falls back to the object's own size, so it counts as not
    // resized.
    tilePoint = w == tile.tile->value("imagewidth", w) && h == tile.tile->value("imageheight", h);
    if (tilePoint) {
      x += (w / 2) * std::cos(rot) - (h / 2) * std::sin(rot);
      y += (w / 2) * std::sin(rot) + (h / 2) * std::cos(rot);
    }
  }

  if (o.contains("polyline") || o.contains("polygon")) {
    const json& pts = o.contains("polyline") ? o["polyline"] : o["polygon"];
    json world = json::array();
    // Tiled stores the points relative to the object, so its x, y is added before conversion to
    // world positions.
    for (auto& pt : pts) world.push_back(ToWorld(c, x + pt.value("x", 0.0), y + pt.value("y", 0.0)));
    inst["position"] = ToWorld(c, x, y);
    if (o.contains("polyline")) {
      const std::string owner = OwnerOfField(*tmpl, pathField);
      if (owner.empty()) c.errors.push_back(where + ": template '" + cls + "' has no field '" + pathField + "' for the polyline");
      else SetField(fields, owner, pathField, world);
    } else {
      // Unlike a polyline's, these points stay relative to the instance's position; only the scale
      // and the direction of y change.
      for (auto& pt : pts) outline.push_back(json::array({pt.value("x", 0.0) / c.ppu, -pt.value("y", 0.0) / c.ppu}));
    }
  } else if (tilePoint || o.value("point", false) || (w == 0 && h == 0)) {
    inst["position"] = ToWorld(c, x, y);
  } else {
    // A rectangle (Tiled: x, y is its top-left corner before rotation).
    const double rot = o.value("rotation", 0.0) * M_PI / 180.0;
    // The half-size offset turns with the object, because Tiled rotates about the top-left corner.
    // A 128 by 64 rectangle at (0, 0) turned by 90 degrees has its centre at pixel (-32, 64).
    const double cx = x + (w / 2) * std::cos(rot) - (h / 2) * std::sin(rot);
    const double cy = y + (w / 2) * std::sin(rot) + (h / 2) * std::cos(rot);
    inst["position"] = ToWorld(c, cx, cy);
    const double hw = w / 2 / c.ppu, hh = h / 2 / c.ppu;
    rect = std::make_pair(static_cast<float>(w / c.ppu), static_cast<float>(h / c.ppu));
    // Corners around the centre, counter-clockwise from the bottom left with y up. They are left
    // unrotated because the instance carries the rotation.
    outline = {json::array({-hw, -hh}), json::array({hw, -hh}), json::array({hw, hh}), json::array({-hw, hh})};
    // A template with an "m_points" field takes the outline instead, so its box is not sized here.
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
    // A template without "m_points" simply gets no outline; that is not an error.
    if (!owner.empty()) SetField(fields, owner, "m_points", outline);
  }
  // Flipping y reverses the sense of rotation, so Tiled's clockwise 90 becomes -90.
  if (o.contains("rotation") && o["rotation"].get<double>() != 0) inst["rotation"] = -o["rotation"].get<double>();
  if (o.contains("visible") && !o["visible"].get<bool>()) inst["active"] = false;

  for (auto& p : properties) {
      std::string pname = p.value("name", "");
      // "path" was already used above to choose the polyline's field and is not a field itself.
      if (pname == "path" || pname.empty()) continue;
      if (pname == "tag") {
        inst["tag"] = p.value("value", "");
        continue;
      }
      // "child/path:Type.m_x", "Type.m_x" or "m_x"
      std::string key, field = pname;
      // Splits at the last dot: "arm/tip:Type.m_x" gives the key "arm/tip:Type" and the field
      // "m_x". A key written out this way is used as it stands, while a bare field name must find
      // an owner in the template.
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
  // Attached before the authoring steps run, because they read and write overrides through the
  // instance.
  if (!fields.empty()) inst["fields"] = fields;
  // The authoring steps of the kinds at the template's root.
  std::set<std::string> rootTypes;
  // Gathers types from the template and its bases into a set, so a type found in both runs its
  // steps once. Steps therefore run in alphabetical order of type, not in component order.
  std::function<void(const json&)> collect = [&](const json& t) {
    if (t.contains("components"))
      for (auto& comp : t["components"]) rootTypes.insert(comp.value("type", ""));
    if (t.contains("template") && t["template"].is_string())
      if (const json* base = Templates::Find(t["template"].get<std::string>())) collect(*base);
  };
  collect(*tmpl);
  for (const std::string& type : rootTypes) {
    auto steps = AuthoringSteps().find(type);
    if (steps == AuthoringSteps().end()) continue;
    // Holds references to the instance and the error list, so what a step writes lands directly in
    // the result.
    AuthoredObject authored{*tmpl, inst, rect, where, c.errors};
    for (const AuthoringStep& step : steps->second) step(authored);
  }
  return inst;
}

// Walks groups depth first, keeping layer order. The pointers refer into the map's JSON, which
// must stay alive and unchanged while they are used.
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

LevelConversion ConvertTiledLevel(const json& map, const std::string& levelName, const std::string& fileName) {
  LevelConversion r;
  // Binds the context to the result's own error list, so messages from every stage end up in what
  // is returned.
  Ctx c{fileName, 64, 0, r.errors, {}};
  if (!map.is_object() || map.value("type", "") != "map") {
    r.errors.push_back(fileName + ": not a Tiled map");
    return r;
  }
  if (map.value("orientation", "orthogonal") != "orthogonal") r.errors.push_back(fileName + ": only orthogonal maps are supported");
  c.ppu = map.value("tilewidth", 64.0f);
  // Keeps a zero or negative tile width from reaching the divisions by ppu.
  if (c.ppu <= 0) c.ppu = 64;
  ReadTilesets(c, map);
  std::vector<const json*> objects;
  if (map.contains("layers")) CollectObjects(map["layers"], objects);

  // Instance names first, so that object properties can refer to any object.
  std::set<std::string> used;
  for (const json* o : objects) {
    const int id = o->value("id", 0);
    std::string cls = ClassOf(*o);
    // Needs the tilesets already read, since a tile object may take its class from its tile.
    if (const TileInfo tile = FindTile(c, *o); cls.empty() && tile.tile) cls = ClassOf(*tile.tile);
    if (cls.empty()) cls = "object";
    std::string n = o->value("name", "");
    // The first object keeps a shared name and later ones get class and id: a second "saw" of
    // class "Saw" with id 7 becomes "Saw-7".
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
      // A target without a dot matches no root component and is reported as unknown, so the
      // substr(dot + 1) below always has a real dot to start from.
      auto owner = std::find_if(roots.begin(), roots.end(), [&](const json& comp) {
        return dot != std::string::npos && comp["type"] == target.substr(0, dot);
      });
      if (owner != roots.end()) (*owner)[target.substr(dot + 1)] = PropertyValue(c, p, fileName);
      else r.errors.push_back(fileName + ": unknown map property '" + pname + "'");
    }
  json comps = json::array();
  // Unregistered components are dropped only after the properties are assigned, so a property
  // aimed at one is accepted without an error and goes with it.
  for (json& comp : roots)
    if (ComponentRegistry::Find(comp["type"].get<std::string>())) comps.push_back(std::move(comp));
  root["components"] = comps;
  for (const json* o : objects) {
    json inst = ConvertObject(c, *o);
    // Null marks an object that could not be placed; its message is already in the errors.
    if (!inst.is_null()) root["children"].push_back(inst);
  }
  r.tree = root;
  return r;
}

void SetLevelRules(LevelRules rules) { Rules() = std::move(rules); }

std::vector<std::string> CheckLevelRules(const json& tree, const std::string& levelName, const std::string& fileName) {
  std::vector<std::string> errors;
  BuildResult built = BuildTree(tree, fileName);
  for (auto& e : built.errors) errors.push_back(e);
  // The game's check needs a built level, and calling an empty std::function would throw, so both
  // are tested first.
  if (built.object && Rules().check) Rules().check(*built.object, levelName, fileName, errors);
  return errors;
}

// Steps for one type accumulate and run in the order they were added. The result is always true,
// so a call can initialise a static variable.
bool AddAuthoringStep(const std::string& componentType, AuthoringStep step) {
  AuthoringSteps()[componentType].push_back(std::move(step));
  return true;
}

// Follows one child name per path segment and stops with null at the first that is missing. If
// siblings share a name, the last one is taken. Children that exist only in a base template are
// not searched.
const json* AuthoredObject::TemplateObject(const std::string& path) const {
  const json* at = &templ;
  size_t start = 0;
  while (at && start < path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    start = slash == std::string::npos ? path.size() : slash + 1;
    const json* next = nullptr;
    if (at->contains("children"))
      for (auto& ch : (*at)["children"])
        if (ch.value("name", "") == part) next = &ch;
    at = next;
  }
  return at;
}

// Looks at this object's own components and returns the first match; a null object gives null, so
// a TemplateObject result can be passed straight in.
const json* AuthoredObject::ComponentOf(const json* object, const std::string& type) {
  if (!object || !object->contains("components")) return nullptr;
  for (auto& comp : (*object)["components"])
    if (comp.value("type", "") == type) return &comp;
  return nullptr;
}

json AuthoredObject::Field(const std::string& key, const std::string& field, json fallback) const {
  if (instance.contains("fields") && instance["fields"].contains(key) && instance["fields"][key].contains(field))
    return instance["fields"][key][field];
  const size_t colon = key.rfind(':');
  const std::string path = colon == std::string::npos ? "" : key.substr(0, colon);
  const std::string type = colon == std::string::npos ? key : key.substr(colon + 1);
  // Transform values sit directly on the object's JSON rather than in its component list, so they
  // are read from there.
  if (type == "Transform") {
    const json* object = TemplateObject(path);
    return object && object->contains(field) ? (*object)[field] : fallback;
  }
  const json* comp = ComponentOf(TemplateObject(path), type);
  // On the root the component may come from a base template, which ComponentOf does not follow.
  if (!comp && path.empty()) comp = RootComponent(templ, type);
  return comp && comp->contains(field) ? (*comp)[field] : fallback;
}

std::string AuthoredObject::RefPath(const std::string& type, const std::string& field) const {
  const json ref = Field(type, field, nullptr);
  return ref.is_object() && ref.contains("ref") && ref["ref"].is_string() ? ref["ref"].get<std::string>() : "";
}

// Creates "fields" and the key when absent, and replaces any value the map's properties gave.
void AuthoredObject::Set(const std::string& key, const std::string& field, json value) {
  instance["fields"][key][field] = std::move(value);
}

}  // namespace rh
