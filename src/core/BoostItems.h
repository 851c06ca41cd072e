#pragma once
// The two boosts a boss level offers. What a boost does depends on which of the two types it
// is, so they stay distinct types; BoostItem carries either (or nothing) through the hub.
#include <string>
#include <variant>

#include "platform/event/Trace.h"

struct BoostDamageItem {
  int price = 0;   // coins in the boost panel
  int ratio = 0;   // shown as "X" + ratio + " DAMAGE"
  bool active = false;
  bool operator==(const BoostDamageItem&) const = default;
};

struct BoostHealthItem {
  int price = 0;
  int ratio = 0;   // shown as "X" + ratio + " HEALTH"
  bool active = false;
  bool operator==(const BoostHealthItem&) const = default;
};

using BoostItem = std::variant<std::monostate, BoostDamageItem, BoostHealthItem>;

template <>
struct rh::TraceFormat<BoostItem> {
  static void Append(std::string& out, const BoostItem& item) {
    auto record = [&out](const char* kind, int price, int ratio, bool active) {
      out += std::string("{\"kind\":\"") + kind + "\",\"price\":" + std::to_string(price) +
             ",\"ratio\":" + std::to_string(ratio) + ",\"active\":" + (active ? "true" : "false") + "}";
    };
    if (auto* d = std::get_if<BoostDamageItem>(&item)) record("damage", d->price, d->ratio, d->active);
    else if (auto* h = std::get_if<BoostHealthItem>(&item)) record("health", h->price, h->ratio, h->active);
    else out += "null";
  }
};
