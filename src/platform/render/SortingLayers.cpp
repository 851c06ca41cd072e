/*
 * Keeps two process-wide lists of layer names: the current one, which lookups read, and a default
 * that a reset copies back over it.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace rh {

namespace {
std::vector<std::string>& DefaultList() {
  static std::vector<std::string> list = {"Default"};
  return list;
}
// Starts as a copy of the default, so replacing this list leaves the default intact.
std::vector<std::string>& List() {
  static std::vector<std::string> list = DefaultList();
  return list;
}
}  // namespace

const std::vector<std::string>& SortingLayers::Names() { return List(); }
void SortingLayers::Set(std::vector<std::string> backToFront) { List() = std::move(backToFront); }
void SortingLayers::SetDefault(std::vector<std::string> backToFront) {
  DefaultList() = std::move(backToFront);
  List() = DefaultList();
}
void SortingLayers::ResetToDefault() { List() = DefaultList(); }

// With {"Back", "Default"}, "Default" gives 1; a repeated name gives its first place.
int SortingLayers::IndexOf(const std::string& name) {
  const auto& l = List();
  auto it = std::find(l.begin(), l.end(), name);
  return it == l.end() ? -1 : int(it - l.begin());
}

}  // namespace rh
