/*
 * Fills the store's coin tab by handing its template, list and catalogue records to
 * RebuildStoreRows. Ownership and selection are looked up for each record while its row is being
 * made, so a row starts from the state at the time of the rebuild.
 */
#include "home/TabStoreCoinSkins.h"

#include "home/SkinOwnership.h"
#include "home/StoreCoinSkinItem.h"
#include "home/StoreTabRows.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(TabStoreCoinSkins, RH_FIELD(m_item), RH_FIELD(m_content));

void TabStoreCoinSkins::Rebuild(const StoreConfig& config) {
  RebuildStoreRows<StoreCoinSkinItem>(m_item.get(), m_content.get(), config.coin_skins,
                                      [](StoreCoinSkinItem& row, const CoinSkinConfig& c) {
                                        row.Init(c, SkinOwnership::IsOwned(SkinKind::Coin, c.skin),
                                                 SkinOwnership::IsSelected(c.skin));
                                      });
}

void TabStoreCoinSkins::Clear() {
  // With no records only the removal pass does anything, and the empty initialiser is never
  // called.
  RebuildStoreRows<StoreCoinSkinItem>(m_item.get(), m_content.get(), std::vector<CoinSkinConfig>{}, [](StoreCoinSkinItem&, const CoinSkinConfig&) {});
}
