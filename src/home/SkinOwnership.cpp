/*
 * Answers whether a skin is owned or worn and which list it belongs to. It stores nothing: each
 * call reads the profile or the catalogue passed in, so answers follow the profile's changes.
 */
#include "home/SkinOwnership.h"

#include <algorithm>

#include "core/MainModel.h"

int SkinRecord::skin() const {
  return std::visit(
      [](const auto& c) {
        if constexpr (std::is_same_v<std::decay_t<decltype(c)>, std::monostate>) return 0;
        else return c.skin;
      },
      config);
}

bool SkinOwnership::InUnlockedList(int skin) {
  const auto& list = MainModel::unlockSkins;
  return std::find(list.begin(), list.end(), skin) != list.end();
}

bool SkinOwnership::IsOwned(SkinKind kind, int skin) {
  switch (kind) {
    case SkinKind::Premium: return true;
    case SkinKind::Coin:
    case SkinKind::Rescue: return InUnlockedList(skin);
    case SkinKind::None: break;
  }
  return false;
}

bool SkinOwnership::IsSelected(int skin) { return skin == MainModel::currentSkin; }

// The entry's type sets the variant's index, which kind() casts, so SkinKind must keep the
// variant's order.
SkinRecord SkinOwnership::Find(const StoreConfig& config, int skin) {
  for (const auto& p : config.premium_skins)
    if (p.skin == skin) return {p};
  for (const auto& c : config.coin_skins)
    if (c.skin == skin) return {c};
  for (const auto& r : config.rescue_skins)
    if (r.skin == skin) return {r};
  return {};
}
