/*
 * Holds the device's shared settings and URL handler, and picks a language from the environment.
 */
#include "platform/device/Device.h"

#include <cstdlib>
#include <cstring>

namespace rh {

DeviceInfo& Device::Info() {
  static DeviceInfo info;
  return info;
}

std::function<void(const std::string&)>& Device::UrlOpener() {
  static std::function<void(const std::string&)> opener;
  return opener;
}

void Device::OpenURL(const std::string& url) {
  // With no opener installed, the request is dropped.
  if (UrlOpener()) UrlOpener()(url);
}

std::string Device::LanguageFromEnvironment() {
  const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (const char* v : vars) {
    const char* s = std::getenv(v);
    // The first variable that is set and non-empty decides: LC_ALL=C gives English even if LANG is
    // vi_VN.
    if (s && *s) {
      if (std::strncmp(s, "vi", 2) == 0) return "Vietnamese";
      return "English";
    }
  }
  return "English";
}

}  // namespace rh
