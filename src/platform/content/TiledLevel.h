#pragma once
// Levels are authored as Tiled maps (.tmj) and converted into level templates
// ("level-" + name), the same JSON object trees as every other template.
//
// Conventions (see docs/formats/levels.md):
// - one world unit = the map's tile width in pixels; Tiled's y axis points down, ours up;
// - an object's class (or type) names the template it places; its name (or class-id) names
//   the instance; point objects sit at their point, rectangles at their centre, polylines
//   and polygons at their first point;
// - custom properties set fields: "m_speed" (the first component of the template with that
//   field), "Type.m_speed", or "child/path:Type.m_speed"; object properties become
//   references to the other object; a text property holding a JSON list or object is
//   read as that JSON;
// - a polyline's points (world positions) go to the field named by the property "path"
//   (default "m_path"); a polygon's or rectangle's outline goes to the template's
//   "m_points" when it has one (ground, walls);
// - a rectangle also sizes the template's root BoxCollider2D (zones);
// - map properties ("Type.m_x", or a short name the game gives) set fields of the components
//   every level root carries; which those are, and what else a level must hold, is the game's
//   (LevelRules);
// - a kind's authoring step (AddAuthoringStep) lays out what its editor would, from the shape
//   and properties of each of its objects.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace rh {

class GameObject;

// What the game tells the converter about its levels, once, when the program starts.
struct LevelRules {
  // The components every level root gets, in this order (those registered).
  std::vector<std::string> rootComponents;
  // Short names of map properties: "theme" -> "LevelTheme.m_theme".
  std::map<std::string, std::string> propertyNames;
  // The game's checks of a level whose objects built: one line per problem, naming the file.
  std::function<void(GameObject& level, const std::string& levelName, const std::string& fileName,
                     std::vector<std::string>& errors)>
      check;
};
void SetLevelRules(LevelRules rules);

struct LevelConversion {
  nlohmann::json tree;                 // the level template
  std::vector<std::string> errors;     // "file.tmj: object 'saw-3' (id 3): ..."
  // Tiled object id -> instance name, for messages.
  std::vector<std::pair<int, std::string>> objects;
};

// `levelName` is the map's file name without extension ("1", "boss1"). Tile objects placed
// from a tileset take their class and default properties from the tile; an external tileset
// ("source") is read beside `fileName`.
LevelConversion ConvertTiledLevel(const nlohmann::json& map, const std::string& levelName, const std::string& fileName);

// One Tiled object being converted, as the authoring step of its kind sees it: the step lays
// out what an editor would (a strip's colliders from its width, a mirrored lever's arm) by
// writing overrides into the instance.
struct AuthoredObject {
  const nlohmann::json& templ;           // the template placed
  nlohmann::json& instance;              // {"template", "name", "position", "fields": {...}}
  std::optional<std::pair<float, float>> rect;  // a rectangle's width and height in world units
  const std::string& where;              // "7.tmj: object 'saw-3' (id 3)", for messages
  std::vector<std::string>& errors;

  // The template's object at a path of child names ("" is its root), or null.
  const nlohmann::json* TemplateObject(const std::string& path) const;
  // The component of `type` on an object of the template, or null.
  static const nlohmann::json* ComponentOf(const nlohmann::json* object, const std::string& type);
  // A field as it will be: the instance's override, else the template's value, else `fallback`.
  // `key` is "Type" (on the root) or "child/path:Type".
  nlohmann::json Field(const std::string& key, const std::string& field, nlohmann::json fallback) const;
  // The path a reference field of a root component holds ({"ref": path}), or "".
  std::string RefPath(const std::string& type, const std::string& field) const;
  void Set(const std::string& key, const std::string& field, nlohmann::json value);
};
using AuthoringStep = std::function<void(AuthoredObject&)>;
// Registers the step of the kind whose template has a `componentType` component at its root;
// it runs after the object's shape and properties are read.
bool AddAuthoringStep(const std::string& componentType, AuthoringStep step);

// Builds a converted level and applies the game's checks (LevelRules::check). Needs the game's
// components to be registered.
std::vector<std::string> CheckLevelRules(const nlohmann::json& tree, const std::string& levelName,
                                         const std::string& fileName);

}  // namespace rh
