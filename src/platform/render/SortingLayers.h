#pragma once
// Sorting layers by name, back to front. Renderers draw by layer, then by sorting order,
// then in hierarchy order.
#include <string>
#include <vector>

namespace rh {

class SortingLayers {
 public:
  // Back to front. The default list is Background, Default, Objects, Player, Foreground, Effects.
  static const std::vector<std::string>& Names();
  static void Set(std::vector<std::string> backToFront);
  static void ResetToDefault();
  // Position in the list; -1 when the name is not a layer.
  static int IndexOf(const std::string& name);
};

}  // namespace rh
