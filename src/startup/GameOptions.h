#pragma once
// The game's own command-line options, added to the engine's (platform/app/Options.h):
//   --remote-config FILE    server values for the remote settings (JSON object)
//   --ads always|never      whether rewarded adverts are available (default always)
//   --level FILE.tmj        play this level file
#include <string>

struct GameOptions {
  static constexpr const char* kRemoteConfig = "--remote-config";
  static constexpr const char* kAds = "--ads";
  static constexpr const char* kLevel = "--level";

  static std::string RemoteConfig();
  static bool AdsAvailable();
  static std::string Level();
};
