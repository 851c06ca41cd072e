/*
 * Fills the store's rescue tab through RebuildStoreRows. Besides ownership and selection, each row
 * is told whether its level has been reached, and all three are worked out anew on every rebuild.
 */
#include "home/TabStoreRescueSkins.h"

#include "home/SkinOwnership.h"
#include "home/StoreRescueSkinItem.h"
#include "home/StoreTabRows.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(TabStoreRescueSkins, RH_FIELD(m_item), RH_FIELD(m_content));

void TabStoreRescueSkins::Rebuild(const StoreConfig& config) {
  RebuildStoreRows<StoreRescueSkinItem>(m_item.get(), m_content.get(), config.rescue_skins,
                                        [](StoreRescueSkinItem& row, const RescueSkinConfig& c) {
                                          // Reached is passed explicitly here; the shorter Init
                                          // would work out the same value itself.
                                          row.Init(c, SkinOwnership::IsOwned(SkinKind::Rescue, c.skin),
                                                   SkinOwnership::IsSelected(c.skin), StoreRescueSkinItem::Reached(c));
                                        });
}

// Clearing is a rebuild from an empty list, so rows are removed by the same code in both cases.
void TabStoreRescueSkins::Clear() {
  RebuildStoreRows<StoreRescueSkinItem>(m_item.get(), m_content.get(), std::vector<RescueSkinConfig>{}, [](StoreRescueSkinItem&, const RescueSkinConfig&) {});
}
