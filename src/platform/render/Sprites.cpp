/*
 * Turns atlas JSON and its PNG pages into sprites held in one process-wide table under
 * "atlas/name". Loading a folder calls the file loader for each atlas, which hands the text and a
 * page reader to the parser; errors travel back as text, and an empty string means success.
 * Sprites can also be built straight from an image, in which case they stay out of the table and
 * live only through their handles. Scene fields store a sprite as its name and look it up in the
 * table when read, so atlases have to be loaded before the scenes that name them.
 */
#include "platform/render/Sprites.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/scene/FieldIO.h"

namespace rh {

namespace {

// Built on first use, so it is ready even for a call made during static initialisation.
std::unordered_map<std::string, Sprite>& Table() {
  static std::unordered_map<std::string, Sprite> table;
  return table;
}

// Checks length and element types together, so callers can index and convert every element without
// a JSON exception.
bool IsNumberArray(const Json& j, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  return std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); });
}

struct PageInfo {
  std::string file;
  Texture texture;
};

// Reads one sprite entry; returns "" or the fault.
std::string ReadSprite(const std::string& key, const Json& s, const std::vector<PageInfo>& pages,
                       const std::string& atlas, SpriteData& out) {
  const std::string what = "sprite '" + key + "'";
  if (!s.is_object()) return what + " is not an object";
  // A misspelt optional key is refused here; otherwise its default would silently apply.
  for (auto it = s.begin(); it != s.end(); ++it)
    if (it.key() != "page" && it.key() != "rect" && it.key() != "pivot" && it.key() != "pixelsPerUnit" &&
        it.key() != "border")
      return what + " has an unknown key '" + it.key() + "'";
  // A missing page means page 0. The number must be a JSON integer below the page count: with two
  // pages, 0 and 1 pass, while 2, -1 and 1.0 are refused.
  const Json pageJson = s.contains("page") ? s["page"] : Json(0);
  if (!pageJson.is_number_integer() || pageJson.get<int64_t>() < 0 || uint64_t(pageJson.get<int64_t>()) >= pages.size())
    return what + " names a page that does not exist";
  const int page = static_cast<int>(pageJson.get<int64_t>());
  const Texture& tex = pages[size_t(page)].texture;
  if (!s.contains("rect") || !IsNumberArray(s["rect"], 4)) return what + " needs \"rect\": [x, y, width, height]";
  const Json& r = s["rect"];
  out.rect = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
  // The rect may touch the page's far edges but not cross them: on a page 256 wide, x 200 with
  // width 56 passes and width 57 fails.
  if (out.rect.x < 0 || out.rect.y < 0 || out.rect.width <= 0 || out.rect.height <= 0 ||
      out.rect.x + out.rect.width > float(tex->width()) || out.rect.y + out.rect.height > float(tex->height()))
    return what + " has a rect outside its page";
  if (s.contains("pivot")) {
    if (!IsNumberArray(s["pivot"], 2)) return what + " needs \"pivot\": [x, y]";
    out.pivot = {s["pivot"][0].get<float>(), s["pivot"][1].get<float>()};
  }
  if (s.contains("pixelsPerUnit")) {
    // Zero must be refused because the sprite's size in units is its pixel size divided by this.
    // Without the key the scale stays at 128.
    if (!s["pixelsPerUnit"].is_number() || s["pixelsPerUnit"].get<float>() <= 0)
      return what + " needs a positive pixelsPerUnit";
    out.pixelsPerUnit = s["pixelsPerUnit"].get<float>();
  }
  if (s.contains("border")) {
    const Json& b = s["border"];
    if (!IsNumberArray(b, 4)) return what + " needs \"border\": [left, bottom, right, top]";
    out.border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    // Opposite borders may use up the whole sprite: 32 and 32 on a width of 64 pass, leaving no
    // middle.
    if (out.border.left < 0 || out.border.bottom < 0 || out.border.right < 0 || out.border.top < 0 ||
        out.border.left + out.border.right > out.rect.width || out.border.bottom + out.border.top > out.rect.height)
      return what + " has borders larger than the sprite";
  }
  out.name = atlas + "/" + key;
  out.texture = tex->key();
  out.textureData = tex;
  return "";
}

}  // namespace

// An unknown name gives an empty handle, which tests false; a known one shares the table's data.
Sprite Sprites::Find(const std::string& name) {
  auto it = Table().find(name);
  if (it == Table().end()) return Sprite();
  // Named by a scene being built or by code about to show it: its page is wanted soon.
  if (const Texture& page = it->second.data()->textureData) page->Prefetch();
  return it->second;
}

void Sprites::Add(SpriteData data) {
  // Copied before the move below empties data.name; the right side of that assignment is evaluated
  // before the table is indexed. An existing name gets the new data, while handles given out
  // earlier keep the old.
  std::string name = data.name;
  if (!data.textureData && !data.texture.empty()) data.textureData = Textures::Find(data.texture);
  Table()[name] = Sprite(std::make_shared<const SpriteData>(std::move(data)));
}

size_t Sprites::count() { return Table().size(); }
// Sprites still held elsewhere stay usable, since each handle shares ownership of its data.
void Sprites::Clear() { Table().clear(); }

std::string Sprites::LoadAtlas(const std::string& jsonText, const PageReader& readPage, const std::string& where) {
  // With exceptions turned off, malformed text yields a discarded value, tested below.
  const Json j = Json::parse(jsonText, nullptr, false);
  auto fail = [&](const std::string& msg) { return "atlas " + where + ": " + msg; };
  if (j.is_discarded()) return fail("not valid JSON");
  if (!j.is_object()) return fail("not a JSON object");
  if (j.contains("version") && j["version"] != 1) return fail("unsupported version");
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
    return fail("needs a \"name\"");
  const std::string atlas = j["name"].get<std::string>();
  if (!j.contains("pages") || !j["pages"].is_array() || j["pages"].empty()) return fail("needs \"pages\"");
  if (!j.contains("sprites") || !j["sprites"].is_object()) return fail("needs \"sprites\"");

  // Everything is read and checked before anything is registered.
  std::vector<PageInfo> pages;
  for (size_t i = 0; i < j["pages"].size(); ++i) {
    const Json& p = j["pages"][i];
    if (!p.is_object() || !p.contains("file") || !p["file"].is_string())
      return fail("page " + std::to_string(i) + " needs a \"file\"");
    const std::string file = p["file"].get<std::string>();
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    if (!readPage(file, *bytes)) return fail("cannot read page '" + file + "'");
    // The page stays encoded until something draws it (Texture.h); its header gives the size.
    int width = 0, height = 0;
    if (!PngIntact(bytes->data(), bytes->size(), width, height))
      return fail("page '" + file + "': not a readable PNG (damaged or cut short)");
    // Both sizes are optional, but one that is given must equal the PNG header's.
    if ((p.contains("width") && p["width"] != width) || (p.contains("height") && p["height"] != height))
      return fail("page '" + file + "' is not the size the atlas says");
    bytes->shrink_to_fit();
    // The texture key uses the page's index, not its file name: the second page of atlas "ui"
    // becomes "atlas/ui/1".
    pages.push_back({file, std::make_shared<const TextureData>("atlas/" + atlas + "/" + std::to_string(i), width, height,
                                                               std::move(bytes))});
  }
  std::vector<SpriteData> sprites;
  for (auto it = j["sprites"].begin(); it != j["sprites"].end(); ++it) {
    SpriteData d;
    std::string err = ReadSprite(it.key(), it.value(), pages, atlas, d);
    if (!err.empty()) return fail(err);
    sprites.push_back(std::move(d));
  }
  // No check can fail from here on, so a faulty atlas adds none of its sprites.
  for (auto& p : pages) Textures::Register(p.texture);
  for (auto& d : sprites) Add(std::move(d));
  return "";
}

std::string Sprites::LoadAtlasFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadFileBytes(path, bytes, &why)) return "atlas " + path + " " + why;
  const fs::path dir = fs::path(path).parent_path();
  return LoadAtlas(std::string(bytes.begin(), bytes.end()),
                   [dir](const std::string& file, std::vector<uint8_t>& out) {
                     // Pages sit beside their atlas; no paths leading elsewhere.
                     if (file.find("..") != std::string::npos || fs::path(file).is_absolute()) return false;
                     return ReadFileBytes((dir / file).string(), out);
                   },
                   path);
}

std::string Sprites::LoadAtlasDirectory(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return "atlases " + dir + ": not a folder";
  std::vector<std::string> files;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The suffix has 11 characters; the strict comparison skips a file called just ".atlas.json".
    if (name.size() > 11 && name.compare(name.size() - 11, 11, ".atlas.json") == 0) files.push_back(it->path().string());
  }
  // A listing error also ends the loop above, so it is reported here before any atlas is loaded.
  if (ec) return "atlases " + dir + ": " + ec.message();
  // Directory order is unspecified. Sorting fixes which atlas wins when two define the same sprite
  // name: the later path replaces the earlier.
  std::sort(files.begin(), files.end());
  // Stops at the first fault; atlases loaded before it stay registered.
  for (auto& f : files)
    if (std::string err = LoadAtlasFile(f); !err.empty()) return err;
  return "";
}

Sprite Sprites::FromImage(const std::string& name, Image image, Vec2 pivot, float pixelsPerUnit) {
  SpriteData d;
  d.name = name;
  // The size has to be taken before the image is moved into the texture below.
  d.rect = {0, 0, float(image.width), float(image.height)};
  d.pivot = pivot;
  d.pixelsPerUnit = pixelsPerUnit;
  d.textureData = MakeTexture(name, std::move(image));
  d.texture = d.textureData->key();
  return Sprite(std::make_shared<const SpriteData>(std::move(d)));
}

Sprite Sprites::FromPng(const void* bytes, size_t size, std::string& error) {
  Image img;
  if (!DecodePng(bytes, size, img, error)) return Sprite();
  // Pivot at the bottom-left and one pixel per unit, so a 200 by 100 picture measures 200 by 100
  // units.
  return FromImage("picture", std::move(img), {0, 0}, 1.0f);
}

// Null and "" both clear the field without an error. A value of another type is reported and
// leaves the field as it was; an unknown name is reported and leaves it empty.
void FieldIO<Sprite>::Read(const Json& j, Sprite& v, LoadContext& ctx) {
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
    v = Sprite();
    return;
  }
  if (!j.is_string()) {
    ctx.Error("expected a sprite name");
    return;
  }
  const std::string name = j.get<std::string>();
  v = Sprites::Find(name);
  if (!v) ctx.Error("unknown sprite '" + name + "'");
}

// An empty sprite is written as null, which Read turns back into an empty one.
Json FieldIO<Sprite>::Write(const Sprite& v, const SaveContext&) {
  if (!v) return nullptr;
  return v.name();
}

}  // namespace rh
