/*
 * Loads the layer numbers and the object templates of the content folder into the engine's
 * registries, so that fuzzed input can name them. A static flag makes each call after the first
 * return at once, so a target may call it on every input.
 */
#include "FuzzContent.h"

#include <filesystem>

#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Template.h"

namespace fs = std::filesystem;

namespace fuzz {

void InstallContent() {
  static bool done = false;
  if (done) return;
  done = true;
  const fs::path content = fs::path(ROLLHOME_SOURCE_DIR) / "content";
  const rh::io::JsonText settings = rh::io::ParseJson(rh::io::ReadFile((content / "settings.json").string()).text);
  if (settings.ok && settings.value.contains("layers") && settings.value["layers"].is_object())
    for (auto it = settings.value["layers"].begin(); it != settings.value["layers"].end(); ++it)
      if (it.value().is_number_integer()) rh::Layers::Define(it.value().get<int>(), it.key());
  // With an error code a missing folder ends the loop instead of throwing, and opening the next
  // group sets the code afresh.
  std::error_code ec;
  for (const char* group : {"common", "home", "level"})
    for (auto it = fs::directory_iterator(content / "templates" / group, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      if (it->path().extension() != ".json") continue;
      const rh::io::JsonText t = rh::io::ParseJson(rh::io::ReadFile(it->path().string()).text);
      if (t.ok) rh::Templates::Register(it->path().stem().string(), t.value);
    }
}

}  // namespace fuzz
