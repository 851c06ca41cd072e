#pragma once
// Where the game keeps its files on this device (preferences, analytics, social log).
#include <string>

namespace rh {

// $XDG_DATA_HOME/rollhome, or $HOME/.local/share/rollhome when XDG_DATA_HOME is unset, empty
// or not absolute. The folder is created when missing. Returns "" with the reason in *error
// when there is no home folder or the folder cannot be made; error may be null.
std::string DataDirectory(std::string* error = nullptr);

}  // namespace rh
