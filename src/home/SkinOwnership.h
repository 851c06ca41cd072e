#pragma once
// Who owns which skin, as every skin screen reads it: premium skins belong to every player;
// coin and rescue skins once their number is in the unlocked list. A skin is selected when it
// is the current skin. A catalogue record of any of the three kinds is a SkinRecord (or an
// empty one: the carousel holds an empty entry when the current skin is in no list).
#include <variant>

#include "core/StoreConfig.h"

enum class SkinKind { None, Premium, Coin, Rescue };

struct SkinRecord {
  std::variant<std::monostate, PremiumSkinConfig, CoinSkinConfig, RescueSkinConfig> config;

  SkinKind kind() const { return static_cast<SkinKind>(config.index()); }
  bool empty() const { return kind() == SkinKind::None; }
  int skin() const;  // 0 for an empty record
};

class SkinOwnership {
 public:
  static bool InUnlockedList(int skin);
  static bool IsOwned(SkinKind kind, int skin);
  static bool IsOwned(const SkinRecord& record) { return IsOwned(record.kind(), record.skin()); }
  static bool IsSelected(int skin);
  // Where a skin number is listed: premium, then coin, then rescue; None when in no list.
  static SkinRecord Find(const StoreConfig& config, int skin);
};
