#pragma once
// The sprite registry: every named picture of the loaded atlases ("atlas/sprite"), plus
// pictures made at run time from PNG bytes (avatars). Atlas files are described in
// docs/formats/atlas.md. Load the atlases before building scenes that name sprites.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Registry.h"

namespace rh {

class Sprites {
 public:
  // The sprite of that name; empty when there is none.
  static Sprite Find(const std::string& name);
  static void Add(SpriteData data);
  static size_t count();
  static void Clear();

  // Reads page files by the names the atlas gives them.
  using PageReader = std::function<bool(const std::string& file, std::vector<uint8_t>& bytes)>;
  // Loads one atlas (all or nothing). Returns "" or one line naming `where` and the fault.
  static std::string LoadAtlas(const std::string& jsonText, const PageReader& readPage, const std::string& where);
  static std::string LoadAtlasFile(const std::string& path);
  // Every "*.atlas.json" of a folder; stops at the first fault.
  static std::string LoadAtlasDirectory(const std::string& dir);

  // A picture of a whole PNG: pivot bottom-left, 1 pixel per unit (not registered by name).
  static Sprite FromPng(const void* bytes, size_t size, std::string& error);
  static Sprite FromImage(const std::string& name, Image image, Vec2 pivot, float pixelsPerUnit);
};

// In content a sprite is written as its name; an unknown name is an error naming it.
template <>
struct FieldIO<Sprite> {
  static void Read(const Json& j, Sprite& v, LoadContext& ctx);
  static Json Write(const Sprite& v, const SaveContext&);
};

// A required sprite field (RH_FIELD_REQUIRED) is set when it names a picture.
template <>
struct FieldPresence<Sprite> {
  static bool IsSet(const Sprite& v) { return static_cast<bool>(v); }
};

}  // namespace rh
