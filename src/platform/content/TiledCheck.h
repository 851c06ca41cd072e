#pragma once
// What a Tiled map must be before the converter reads it: every value the converter reads of
// the type Tiled writes, within bounds the engine handles. Anything else is one message per
// problem, naming the file and the layer or object ("7.tmj: object 'saw-3' (id 3): x is a
// text, not a number"), and the map is not converted.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rh {

struct TiledLimits {
  // Farthest any point may lie from the level's origin, in world units (tiles): far beyond
  // any level, near enough for the physics to stay exact.
  double maxExtent = 20000;
  // Objects a level may place: far more than any level needs, few enough for the physics.
  size_t maxObjects = 5000;
  // Corners of one polyline or polygon.
  size_t maxPoints = 100000;
  // Layer groups inside groups.
  int maxGroupNesting = 16;
  // Properties of one object or of the map.
  size_t maxProperties = 1000;
};

std::vector<std::string> CheckTiledMap(const nlohmann::json& map, const std::string& fileName,
                                       const TiledLimits& limits = {});

}  // namespace rh
