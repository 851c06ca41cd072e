// The preference store's reader on any file: it opens (whole, repaired, or moved aside and
// started fresh) or says it cannot, and every read and a save after it are defined.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/prefs/SqlitePreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("rh-prefs-fuzz-" + std::to_string(::getpid()));
  static const bool quiet = [] {
    rh::PreferenceStore::DamageReporter() = [](const std::string&) {};
    return true;
  }();
  (void)quiet;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  const std::string path = (dir / "prefs.sqlite").string();
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  std::string warning;
  auto store = rh::SqlitePreferenceStore::Open(path, &warning);
  if (!store) return 0;
  for (const auto& [key, value] : std::map(store->values())) {
    store->GetInt(key, 0, 0, 1000);
    store->GetInt64(key);
    store->GetString(key);
  }
  store->SetInt("user-coin", 5);
  store->Save();
  return 0;
}
