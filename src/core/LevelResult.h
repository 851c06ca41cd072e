#pragma once
// The result of one level run, read by the home screen. "No result" (the player quit) is an
// empty std::optional<LevelResult>.
#include <string>

#include "platform/event/Trace.h"

struct LevelResult {
  bool isComplete = false;  // won (true) or lost
  int mapLevel = 0;         // GetMapLevel() when the run ended: played + 1 after a win
  int realMapLevel = 0;     // index into the level order that was loaded
  int oldCoin = 0;          // balance before the reward was added
  int coin = 0;             // coins picked up (0 when lost)
  int heart = 0;            // nothing sets it
  bool operator==(const LevelResult&) const = default;
};

template <>
struct rh::TraceFormat<LevelResult> {
  static void Append(std::string& out, const LevelResult& r) {
    out += "{\"isComplete\":";
    out += r.isComplete ? "true" : "false";
    out += ",\"mapLevel\":" + std::to_string(r.mapLevel) + ",\"realMapLevel\":" + std::to_string(r.realMapLevel) +
           ",\"oldCoin\":" + std::to_string(r.oldCoin) + ",\"coin\":" + std::to_string(r.coin) +
           ",\"heart\":" + std::to_string(r.heart) + "}";
  }
};
