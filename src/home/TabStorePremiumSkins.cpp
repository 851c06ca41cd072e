/*
 * Fills the store's premium tab from the premium records of the catalogue. RebuildStoreRows makes
 * the rows, and the lambda gives each one its record together with the ownership and selection
 * found at that moment.
 */
#include "home/TabStorePremiumSkins.h"

#include "home/SkinOwnership.h"
#include "home/StorePremiumSkinItem.h"
#include "home/StoreTabRows.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(TabStorePremiumSkins, RH_FIELD(m_item), RH_FIELD(m_content));

void TabStorePremiumSkins::Rebuild(const StoreConfig& config) {
  RebuildStoreRows<StorePremiumSkinItem>(m_item.get(), m_content.get(), config.premium_skins,
                                         [](StorePremiumSkinItem& row, const PremiumSkinConfig& c) {
                                           // Ownership is asked for within the premium kind, while
                                           // selection is asked for by skin number alone.
                                           row.Init(c, SkinOwnership::IsOwned(SkinKind::Premium, c.skin),
                                                    SkinOwnership::IsSelected(c.skin));
                                         });
}

// Passes an empty record list, so the old rows go and none are made.
void TabStorePremiumSkins::Clear() {
  RebuildStoreRows<StorePremiumSkinItem>(m_item.get(), m_content.get(), std::vector<PremiumSkinConfig>{}, [](StorePremiumSkinItem&, const PremiumSkinConfig&) {});
}
