#pragma once
// Reading and writing whole files the careful way: every read has a size limit and takes only
// regular files (a folder, a pipe or an endless device is refused, not read forever); every
// write goes to a temporary file that replaces the old one only once it is safely on disk.
#include <cstddef>
#include <string>
#include <string_view>

namespace rh::io {

// Limits for the kinds of input the game and its tools read.
constexpr size_t kMaxTextFile = 64u << 20;    // levels, scenes, catalogues, settings, scripts
constexpr size_t kMaxResourceFile = 256u << 20;  // encrypted bundles, atlases, sounds

struct FileText {
  bool ok = false;
  std::string text;
  // Why it failed, to follow the file's name: "is missing", "is a folder, not a file",
  // "is larger than 64 MiB", "cannot be read (Permission denied)".
  std::string error;
};

FileText ReadFile(const std::string& path, size_t maxBytes = kMaxTextFile);

// Writes `bytes` to `path` through "path.tmp": written, flushed to disk, then renamed over
// the old file, so a crash or a full disk leaves the old file or the new one, never a part.
// On failure the old file is untouched and `error` says why.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// "64 MiB", "300 KiB", "12 bytes".
std::string SizeText(size_t bytes);

}  // namespace rh::io
