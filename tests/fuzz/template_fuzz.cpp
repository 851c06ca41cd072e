// The scene and template reader on any text: an object tree, or errors naming the object.
#include "FuzzContent.h"
#include "platform/io/Json.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InstallContent();
  const rh::io::JsonText j = rh::io::ParseJson(fuzz::Text(data, size));
  if (!j.ok) return 0;
  if (j.value.is_object() && j.value.contains("objects")) {
    rh::Scene scene("Fuzz");
    rh::BuildScene(scene, j.value, "fuzz.scene");
  } else {
    // A template may refer to itself by name: that must be refused, not recursed.
    rh::Templates::Register("fuzz", j.value);
    rh::BuildResult r = rh::BuildTree(j.value, "fuzz.json");
    if (r.object) rh::SaveTree(r.object.get());
  }
  return 0;
}
