/*
 * Checks a parsed Tiled map against expected JSON kinds and size limits, and collects a readable
 * message for each problem it meets. CheckTiledMap sets up a Checker that appends to its error
 * list, takes the pixel scale from the tile width, then goes through the map's properties,
 * tilesets and layers. Kinds are tested before values are read, so a malformed member gives a
 * message instead of an exception and the walk goes on. The object count is shared by all layers,
 * and passing its limit ends the layer walk.
 */
#include "platform/content/TiledCheck.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/io/Json.h"

namespace rh {

using nlohmann::json;

namespace {

// Custom property numbers (speeds, times, distances, counts) stay within this.
constexpr double kMaxPropertyNumber = 1e6;
constexpr double kMaxRotation = 1e6;  // degrees

// Words for messages, matching the kind texts that callers pass as the expected one. The default
// covers the signed, unsigned and floating number types.
std::string Kind(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "true or false";
    case json::value_t::string: return "a text";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    case json::value_t::discarded: return "nothing";
    default: return "a number";
  }
}

// %g keeps six significant digits, so 6400 prints as 6400 and 1000000 as 1e+06.
std::string Number(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}

// Holds references to the caller's name, limits and error list, so it must not outlive them.
// CheckTiledMap fills the first three members by position; reordering them breaks that.
struct Checker {
  const std::string& file;
  const TiledLimits& limits;
  std::vector<std::string>& errors;
  // Pixels per tile. This default stands when the map gives no usable tile width.
  double ppu = 64;
  // Counts over the whole map, not per layer.
  size_t objects = 0;
  bool tooMany = false;

  void Add(const std::string& where, const std::string& what) { errors.push_back(where + ": " + what); }

  // An optional member of the given JSON kind; false (with a message) when it has another.
  bool Has(const json& o, const char* key, bool (json::*is)() const noexcept, const char* kind,
           const std::string& where) {
    // A missing member returns false without a message. True therefore means the member is there
    // and of the right kind, which callers rely on before indexing: on a const object, operator[]
    // with a missing key is undefined.
    if (!o.contains(key)) return false;
    if (!(o[key].*is)()) {
      Add(where, std::string("\"") + key + "\" is " + Kind(o[key]) + ", not " + kind);
      return false;
    }
    return true;
  }
  // The result of Has is dropped, since its message is all that matters here; a missing member is
  // fine.
  void Text(const json& o, const char* key, const std::string& where) {
    Has(o, key, &json::is_string, "a text", where);
  }
  void Flag(const json& o, const char* key, const std::string& where) {
    Has(o, key, &json::is_boolean, "true or false", where);
  }
  // A number within [lo, hi] (NaN never gets here: JSON has none).
  void Within(const json& o, const char* key, double lo, double hi, const std::string& where) {
    if (!Has(o, key, &json::is_number, "a number", where)) return;
    const double d = o[key].get<double>();
    if (!(d >= lo && d <= hi)) Add(where, std::string(key) + " is " + Number(d) + ", outside " + Number(lo) + " … " + Number(hi));
  }
  void WholeWithin(const json& o, const char* key, double lo, double hi, const std::string& where) {
    if (!o.contains(key)) return;
    // The test is on the JSON number type, not the value: 3 passes, but 3.0 is stored as floating
    // point and is refused.
    if (!o[key].is_number_integer()) {
      Add(where, std::string("\"") + key + "\" is " + Kind(o[key]) + ", not a whole number");
      return;
    }
    Within(o, key, lo, hi, where);
  }

  // The farthest coordinate allowed, in pixels. maxExtent counts tiles, so 100 tiles of 64 pixels
  // give 6400.
  double Reach() const { return limits.maxExtent * ppu; }

  // Checks the custom properties of a map, layer, object, tileset or tile. A bad property is
  // reported and skipped, and the next one is still checked.
  void Properties(const json& holder, const std::string& where) {
    if (!Has(holder, "properties", &json::is_array, "a list of properties", where)) return;
    const json& list = holder["properties"];
    // A list that is too long gets this one message, and its entries are not looked at.
    if (list.size() > limits.maxProperties) {
      Add(where, "has " + std::to_string(list.size()) + " properties, more than " + std::to_string(limits.maxProperties));
      return;
    }
    for (const json& p : list) {
      if (!p.is_object()) {
        Add(where, "a property is " + Kind(p) + ", not an object");
        continue;
      }
      if (!p.contains("name") || !p["name"].is_string()) {
        Add(where, "a property has no name");
        continue;
      }
      const std::string at = where + ": property '" + p["name"].get<std::string>() + "'";
      // A property without a type counts as a string.
      std::string type = "string";
      if (p.contains("type")) {
        if (!p["type"].is_string()) {
          Add(at, "\"type\" is " + Kind(p["type"]) + ", not a text");
          continue;
        }
        type = p["type"].get<std::string>();
      }
      Text(p, "propertytype", at);
      if (!p.contains("value")) {
        Add(at, "has no value");
        continue;
      }
      const json& v = p["value"];
      // Returns ok so that a caller can chain checks that read the value: after a wrong kind they
      // are skipped, which avoids both a second message and a throwing get.
      auto expect = [&](bool ok, const char* kind) {
        if (!ok) Add(at, "the " + type + " value is " + Kind(v) + ", not " + kind);
        return ok;
      };
      // Call only once v is known to be a number; get<double> throws on other kinds.
      auto bounded = [&] {
        const double d = v.get<double>();
        if (!(std::fabs(d) <= kMaxPropertyNumber))
          Add(at, "the value " + Number(d) + " is outside ±" + Number(kMaxPropertyNumber));
      };
      // The number 5 passes when "type" is missing, but with "type": "string" it is reported as a
      // number, not a text.
      if (type == "string" || type == "file" || type == "color") {
        // Untyped old files leave "type" out for every kind.
        if (!p.contains("type") && (v.is_number() || v.is_boolean())) {
          if (v.is_number()) bounded();
          continue;
        }
        if (!expect(v.is_string(), "a text")) continue;
        const std::string& s = v.get_ref<const std::string&>();
        // Only text that opens like a JSON list or object is measured: "[[1]]" is, "hello" isn't.
        if (!s.empty() && (s[0] == '[' || s[0] == '{') && io::NestingDepth(s) > io::kMaxJsonDepth)
          Add(at, "the value nests lists deeper than " + std::to_string(io::kMaxJsonDepth) + " levels");
      } else if (type == "int") {
        if (expect(v.is_number_integer(), "a whole number")) bounded();
      } else if (type == "float") {
        if (expect(v.is_number(), "a number")) bounded();
      } else if (type == "bool") {
        expect(v.is_boolean(), "true or false");
      } else if (type == "object") {
        // The range is read as a double after the kind is known, so negative ids and ids beyond
        // INT32_MAX both fail.
        if (expect(v.is_number_integer(), "an object id") && !(v.get<double>() >= 0 && v.get<double>() <= INT32_MAX))
          Add(at, "the object id " + v.dump() + " is not an id");
      } else if (type == "class") {
        // Here the value is already parsed, so its depth is measured on the JSON tree rather than
        // on text.
        if (expect(v.is_object(), "an object") && !io::WithinDepth(v))
          Add(at, "the value nests deeper than " + std::to_string(io::kMaxJsonDepth) + " levels");
      } else {
        Add(at, "has an unknown type '" + type + "'");
      }
    }
  }

  // Builds the label used in messages. Object calls it before checking the members, so each is
  // tested here before it is read. The name wins, then a non-empty class, then type: an unnamed
  // object of class "coin" with id 7 becomes "object 'coin-7' (id 7)".
  std::string ObjectName(const json& o) const {
    std::string id = o.contains("id") && o["id"].is_number_integer() ? o["id"].dump() : "?";
    if (o.contains("name") && o["name"].is_string() && !o["name"].get<std::string>().empty())
      return "object '" + o["name"].get<std::string>() + "' (id " + id + ")";
    for (const char* key : {"class", "type"})
      if (o.contains(key) && o[key].is_string() && !o[key].get<std::string>().empty())
        return "object '" + o[key].get<std::string>() + "-" + id + "' (id " + id + ")";
    return "object (id " + id + ")";
  }

  void Object(const json& o, const std::string& layer) {
    if (!o.is_object()) {
      Add(layer, "an object is " + Kind(o) + ", not an object");
      return;
    }
    // With a limit of 1000 the 1001st object sets tooMany, which makes Layers return at every
    // level. The message is added only the first time.
    if (++objects > limits.maxObjects) {
      if (!tooMany)
        Add(file, "more than " + std::to_string(limits.maxObjects) + " objects (the engine handles that many at most)");
      tooMany = true;
      return;
    }
    const std::string where = file + ": " + ObjectName(o);
    WholeWithin(o, "id", 0, INT32_MAX, where);
    for (const char* key : {"name", "class", "type", "template"}) Text(o, key, where);
    for (const char* key : {"visible", "point", "ellipse"}) Flag(o, key, where);
    const double reach = Reach();
    Within(o, "x", -reach, reach, where);
    Within(o, "y", -reach, reach, where);
    Within(o, "width", 0, reach, where);
    Within(o, "height", 0, reach, where);
    Within(o, "rotation", -kMaxRotation, kMaxRotation, where);
    // Tiled keeps flip flags in the top bits of a gid, so the full 32-bit range must pass.
    WholeWithin(o, "gid", 0, UINT32_MAX, where);
    for (const char* key : {"polyline", "polygon"}) {
      if (!Has(o, key, &json::is_array, "a list of points", where)) continue;
      const json& pts = o[key];
      if (pts.size() > limits.maxPoints) {
        Add(where, std::string("the ") + key + " has " + std::to_string(pts.size()) + " points, more than " +
                       std::to_string(limits.maxPoints));
        continue;
      }
      // Points are relative to the object. A missing or non-number position counts as 0 here; the
      // checks above have already reported the wrong kind.
      const double ox = o.contains("x") && o["x"].is_number() ? o["x"].get<double>() : 0;
      const double oy = o.contains("y") && o["y"].is_number() ? o["y"].get<double>() : 0;
      // The first bad point ends the list, so one broken shape gives one message instead of
      // thousands.
      for (size_t i = 0; i < pts.size(); ++i) {
        const json& pt = pts[i];
        const std::string at = where + ": " + key + " point " + std::to_string(i);
        if (!pt.is_object() || !pt.contains("x") || !pt.contains("y") || !pt["x"].is_number() || !pt["y"].is_number()) {
          Add(at, "is not {\"x\": number, \"y\": number}");
          break;
        }
        // The sum is what counts: with a reach of 6400, an object at 6000 and a point at 500 make
        // 6500, which is outside though neither number is.
        const double x = ox + pt["x"].get<double>(), y = oy + pt["y"].get<double>();
        if (!(std::fabs(x) <= reach && std::fabs(y) <= reach)) {
          Add(at, "lies at (" + Number(x) + ", " + Number(y) + "), outside ±" + Number(reach) + " pixels");
          break;
        }
      }
    }
    Properties(o, where);
  }

  // Goes through a list of layers and calls itself for groups. groupDepth is 0 for the map's own
  // list and grows by one with each group entered.
  void Layers(const json& layers, int groupDepth, const std::string& where) {
    if (!layers.is_array()) {
      Add(where, "\"layers\" is " + Kind(layers) + ", not a list");
      return;
    }
    for (const json& l : layers) {
      if (!l.is_object()) {
        Add(where, "a layer is " + Kind(l) + ", not an object");
        continue;
      }
      const std::string at =
          file + ": layer '" + (l.contains("name") && l["name"].is_string() ? l["name"].get<std::string>() : "?") + "'";
      Text(l, "name", at);
      Text(l, "type", at);
      Flag(l, "visible", at);
      Properties(l, at);
      if (Has(l, "objects", &json::is_array, "a list of objects", at))
        for (const json& o : l["objects"]) {
          Object(o, at);
          // The limit has been reported, so the remaining objects and layers are left unread.
          if (tooMany) return;
        }
      if (l.contains("layers")) {
        // Tested before the call, which bounds the recursion. With a limit of 2, a group inside a
        // group is entered, but one nested inside that is reported and its contents skipped.
        if (groupDepth + 1 > limits.maxGroupNesting) {
          Add(at, "layer groups are nested more than " + std::to_string(limits.maxGroupNesting) + " deep");
          continue;
        }
        Layers(l["layers"], groupDepth + 1, at);
        // Carries the stop from a nested group up to the outermost call.
        if (tooMany) return;
      }
    }
  }

  // Checks the tilesets and the tiles listed in them. A tileset without "tiles" is accepted, and a
  // bad entry in either list is skipped after its message.
  void Tilesets(const json& map) {
    if (!Has(map, "tilesets", &json::is_array, "a list of tilesets", file)) return;
    for (const json& ts : map["tilesets"]) {
      const std::string at = file + ": a tileset";
      if (!ts.is_object()) {
        Add(at, "is " + Kind(ts) + ", not an object");
        continue;
      }
      // Starts at 1 because gid 0 means no tile in Tiled.
      WholeWithin(ts, "firstgid", 1, UINT32_MAX, at);
      for (const char* key : {"source", "name", "objectalignment", "class"}) Text(ts, key, at);
      Properties(ts, at);
      if (!Has(ts, "tiles", &json::is_array, "a list of tiles", at)) continue;
      for (const json& t : ts["tiles"]) {
        if (!t.is_object()) {
          Add(at, "a tile is " + Kind(t) + ", not an object");
          continue;
        }
        // dump works on a value of any kind, so the label can be made before the id is checked.
        const std::string tile = at + ": tile " + (t.contains("id") ? t["id"].dump() : "?");
        WholeWithin(t, "id", 0, UINT32_MAX, tile);
        for (const char* key : {"class", "type", "image"}) Text(t, key, tile);
        Within(t, "imagewidth", 0, Reach(), tile);
        Within(t, "imageheight", 0, Reach(), tile);
        Properties(t, tile);
      }
    }
  }
};

}  // namespace

// An empty result means no problem was found. A root that isn't a Tiled map gives one message and
// ends the check, since the later steps index the map as an object.
std::vector<std::string> CheckTiledMap(const json& map, const std::string& fileName, const TiledLimits& limits) {
  std::vector<std::string> errors;
  if (!map.is_object() || !map.contains("type") || !map["type"].is_string() || map["type"] != "map") {
    errors.push_back(fileName + ": not a Tiled map");
    return errors;
  }
  Checker c{fileName, limits, errors};
  c.Text(map, "orientation", fileName);
  c.Within(map, "tilewidth", 1, 4096, fileName);
  c.Within(map, "tileheight", 1, 4096, fileName);
  // Must come before Tilesets and Layers, whose pixel limits go through Reach. A width of 32
  // halves the default reach; one below 1 has been reported above and leaves ppu at 64.
  if (map.contains("tilewidth") && map["tilewidth"].is_number() && map["tilewidth"].get<double>() >= 1)
    c.ppu = map["tilewidth"].get<double>();
  // Map width and height are in tiles, so they are held against maxExtent directly rather than
  // Reach.
  c.Within(map, "width", 0, limits.maxExtent, fileName);
  c.Within(map, "height", 0, limits.maxExtent, fileName);
  c.Properties(map, fileName);
  c.Tilesets(map);
  if (map.contains("layers")) c.Layers(map["layers"], 0, fileName);
  return errors;
}

}  // namespace rh
