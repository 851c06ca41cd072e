#pragma once
// Appends JSON objects to a file, one per line, flushed after each line so that a crash or a
// reader in another process never sees half of the log.
#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace rh {

class JsonlFile {
 public:
  // Creates the parent folders and opens for appending. When the file cannot be opened, one
  // line goes to stderr and later writes are dropped (a log must never stop the game).
  explicit JsonlFile(std::string path);
  bool isOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }
  void Write(const nlohmann::ordered_json& line);

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::string path_;
  std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace rh
