/*
 * Adds the game's three options to the engine's command line and reads their values back by the
 * same names.
 */
#include "startup/GameOptions.h"

#include "platform/app/Application.h"

namespace {

using G = GameOptions;

// Registration happens during static initialisation, so the options are known before main parses
// the arguments. The checker returns an empty string to accept a value.
[[maybe_unused]] const bool kAdded = [] {
  rh::AddProgramOption({G::kRemoteConfig, "FILE", "server values for the remote settings (JSON object)", false, nullptr});
  rh::AddProgramOption({G::kAds, "always|never", "whether rewarded adverts are available (default always)", false,
                        [](const std::string& v) -> std::string {
                          return v == "always" || v == "never" ? "" : "--ads takes always or never, not '" + v + "'";
                        }});
  rh::AddProgramOption({G::kLevel, "FILE.tmj", "play this level file", true, nullptr});
  return true;
}();

}  // namespace

std::string GameOptions::RemoteConfig() { return rh::Application::options().Program(kRemoteConfig); }
// The fallback makes adverts available when the option is absent.
bool GameOptions::AdsAvailable() { return rh::Application::options().Program(kAds, "always") == "always"; }
std::string GameOptions::Level() { return rh::Application::options().Program(kLevel); }
