#pragma once
// A popup request waiting in the popup manager's queue.
#include <optional>
#include <string>

#include "core/PopupType.h"

struct PopupData {
  PopupType pType = PopupType::Store;
  std::optional<std::string> data;  // the store catalogue text for the store; absent otherwise
};
