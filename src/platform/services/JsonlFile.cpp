#include "platform/services/JsonlFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace rh {

JsonlFile::JsonlFile(std::string path) : path_(std::move(path)) {
  std::error_code ec;
  const auto parent = std::filesystem::path(path_).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  file_.reset(std::fopen(path_.c_str(), "ab"));
  if (!file_) std::fprintf(stderr, "error: cannot open %s for writing: %s\n", path_.c_str(), std::strerror(errno));
}

void JsonlFile::Write(const nlohmann::ordered_json& line) {
  if (!file_) return;
  // Invalid UTF-8 in a name must not throw out of a log call; it is replaced instead.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  std::fwrite(text.data(), 1, text.size(), file_.get());
  std::fflush(file_.get());
}

}  // namespace rh
