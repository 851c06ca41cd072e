#pragma once
// The boost records in content: {"price": 300, "ratio": 2, "active": true}. Missing keys keep
// their defaults; an unknown key or a value of the wrong kind is an error naming the key.
#include "core/BoostItems.h"
#include "platform/scene/FieldIO.h"

namespace boost_fields {
template <class Item>
void ReadBoostItem(const rh::Json& j, Item& v, rh::LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected a boost record {\"price\": …, \"ratio\": …, \"active\": …}");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "price") rh::FieldIO<int>::Read(it.value(), v.price, ctx);
    else if (it.key() == "ratio") rh::FieldIO<int>::Read(it.value(), v.ratio, ctx);
    else if (it.key() == "active") rh::FieldIO<bool>::Read(it.value(), v.active, ctx);
    else ctx.Error("unknown key '" + it.key() + "' in a boost record (price, ratio, active)");
  }
}
template <class Item>
rh::Json WriteBoostItem(const Item& v) {
  return {{"price", v.price}, {"ratio", v.ratio}, {"active", v.active}};
}
}  // namespace boost_fields

template <>
struct rh::FieldIO<BoostDamageItem> {
  static void Read(const Json& j, BoostDamageItem& v, LoadContext& ctx) { ::boost_fields::ReadBoostItem(j, v, ctx); }
  static Json Write(const BoostDamageItem& v, const SaveContext&) { return ::boost_fields::WriteBoostItem(v); }
};

template <>
struct rh::FieldIO<BoostHealthItem> {
  static void Read(const Json& j, BoostHealthItem& v, LoadContext& ctx) { ::boost_fields::ReadBoostItem(j, v, ctx); }
  static Json Write(const BoostHealthItem& v, const SaveContext&) { return ::boost_fields::WriteBoostItem(v); }
};
