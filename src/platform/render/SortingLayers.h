#pragma once
// Sorting layers by name, back to front. Renderers draw by layer, then by sorting order,
// then in hierarchy order.
#include <string>
#include <vector>

namespace rh {

class SortingLayers {
 public:
  // Back to front. Until the program sets its own default, the list is just "Default".
  static const std::vector<std::string>& Names();
  static void Set(std::vector<std::string> backToFront);
  // The program's own list (set when it starts): the list from then on, and after ResetToDefault.
  static void SetDefault(std::vector<std::string> backToFront);
  static void ResetToDefault();
  // Position in the list; -1 when the name is not a layer.
  static int IndexOf(const std::string& name);
};

}  // namespace rh
