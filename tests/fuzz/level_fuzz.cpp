// The level converter on any text: a Tiled map becomes a level template or a list of clear
// errors, and the level built from it passes or fails the game's checks, never a crash.
#include "FuzzContent.h"
#include "platform/content/TiledLevel.h"
#include "platform/io/Json.h"
#include "platform/scene/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InstallContent();
  const rh::io::JsonText map = rh::io::ParseJson(fuzz::Text(data, size));
  if (!map.ok) return 0;
  rh::LevelConversion conv = rh::ConvertTiledLevel(map.value, "fuzz", "fuzz.tmj");
  if (!conv.errors.empty()) return 0;
  // The converted level is registered as its own template too, so a map that places
  // "level-fuzz" is caught placing itself.
  rh::Templates::Register("level-fuzz", conv.tree);
  rh::CheckLevelRules(conv.tree, "fuzz", "fuzz.tmj");
  rh::MissingRequiredFields(conv.tree, "fuzz.tmj");
  return 0;
}
