#pragma once
// What the game asks of the device: language, platform, identity, store links.
#include <functional>
#include <string>

namespace rh {

enum class RuntimePlatform { Desktop, Android, IOS };

struct DeviceInfo {
  RuntimePlatform platform = RuntimePlatform::Desktop;
  std::string language = "English";       // e.g. "Vietnamese"
  std::string applicationId = "com.rollhome.game";
  int screenWidth = 1280, screenHeight = 720;
  int refreshRate = 60;
};

class Device {
 public:
  static DeviceInfo& Info();
  static RuntimePlatform Platform() { return Info().platform; }
  static bool IsAndroid() { return Info().platform == RuntimePlatform::Android; }
  static bool IsIOS() { return Info().platform == RuntimePlatform::IOS; }
  // Opens an address in the system (store page, web page). Tests can intercept it.
  static void OpenURL(const std::string& url);
  static std::function<void(const std::string&)>& UrlOpener();
  // Reads the device language from the environment (LANG / LC_ALL).
  static std::string LanguageFromEnvironment();
};

// Development builds grant advert rewards directly (the "editor" shortcut). Off in normal builds.
constexpr bool kDevShortcuts =
#ifdef ROLLHOME_DEV_SHORTCUTS
    true;
#else
    false;
#endif

}  // namespace rh
