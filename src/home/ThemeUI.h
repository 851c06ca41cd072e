#pragma once
// The hero's room and its decoration editor. The room's seven slot nodes always show the
// saved choices, from the moment the home scene starts; the editor (opened through the hub,
// MainController::EditTheme) lists a slot's pictures, previews a choice in the room, saves
// it, and unlocks it for coins or for a rewarded advert. Leaving the editor puts the room back
// to the saved choices and gives the home screen its controls back.
//
// Saved: "theme-" + slot (the choice shown) and "theme-unlock-" + slot (the choices owned,
// joined with ","). The prices come from the decoration catalogue (ThemeInfo).
//
// An advert unlocks the choice it was asked for, even if the player has moved on to another
// choice or left the editor by the time it pays.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "home/ThemeInfo.h"
#include "home/ThemeRules.h"
#include "platform/event/Subscriptions.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/time/Routine.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/RectTransform.h"

class ThemeUI : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ThemeUI)

  static constexpr float S_TIME_SLIDE = 0.5f;    // the panels slide in and out
  static constexpr float S_TIME_PREVIEW = 0.1f;  // a previewed node folds away and back
  static constexpr int S_FRAMES_OPEN = 3;        // the editor fills its lists this much later

  // The catalogue: the name of a text of the home bundle, or the JSON text itself.
  std::string m_configText = "decor";

  // Scene references.
  rh::Ref<rh::GameObject> m_container;        // the editor
  rh::Ref<rh::GameObject> m_notice;           // unsaved changes somewhere
  rh::Ref<rh::GameObject> m_control;          // "button-select", "button-get", "button-buy" ("button-buy/text")
  rh::Ref<rh::RectTransform> m_panelItems;    // slot menu, slides along x
  rh::Ref<rh::RectTransform> m_panelItemsDetail;  // choices, slides along y
  rh::Ref<rh::Transform> m_itemsDetailContent;    // the listed choices, and a child "nothing" that stays
  rh::Ref<rh::GameObject> m_buttonNothing;        // child "check"
  rh::Ref<rh::Transform> m_showItemArrow;
  rh::Ref<rh::Transform> m_showItemDetailArrow;
  std::vector<rh::Ref<rh::GameObject>> m_decoObjects;  // the room nodes, named by slot
  std::vector<rh::Ref<rh::GameObject>> m_items;        // slot menu buttons, named by slot, child "notice"
  std::vector<rh::Ref<rh::GameObject>> m_itemTemplates;  // a choice item per slot, named by slot
  std::vector<rh::Sprite> m_spritesWall, m_spritesBed, m_spritesCurtains, m_spritesDeco, m_spritesDecoLeft,
      m_spritesDecoRight, m_spritesPaint;

  // State.
  ThemeInfo m_config;
  std::map<std::string, std::vector<std::string>> m_unlocked;  // slot -> choices owned
  std::map<std::string, std::string> m_selected;               // slot -> choice previewed
  rh::Ref<rh::GameObject> m_currentItem;                       // the slot being edited
  std::vector<DecoInfo> m_decoInfoSelected;                    // the current slot's prices
  std::map<std::string, rh::Ref<rh::GameObject>> m_currentItemsDetail;  // listed choice -> its check mark
  bool m_isShowPanelItems = false;
  bool m_isShowPanelDetail = false;
  rh::TweenHandle m_tweenItems, m_tweenItemsDetail;

  // Hub events.
  void OnShow(bool show);
  void OnUnlock();

  // Controls.
  void ItemOnclick(rh::GameObject* item);
  void ItemDetailOnclick(rh::GameObject* item);
  void NoneOnclick();
  void SelectDecoOnclick();
  void BuyDecoOnclick();
  void GetDecoOnclick();
  void ShowItemOnclick();
  void ShowPanelDetailOnclick();
  void ExitOnclick();

  void ShowItemPanel(bool show);
  void ShowDetailPanel(bool show);

  // The slot being edited, or null.
  const DecorSlot* CurrentSlot() const;
  rh::GameObject* RoomNode(const std::string& slot) const;
  const std::vector<rh::Sprite>& SpritesOf(const DecorSlot& slot) const;
  // False when the catalogue could not be read: the room shows, the editor does not open.
  bool editorReady() const { return configOk_; }

  void Awake() override;
  void Start() override;

 private:
  rh::Subscriptions subs_;
  // Slot and choice an advert was asked for.
  struct PendingUnlock {
    std::string slot, choice;
  };

  void LoadSelected();
  void DrawNode(const DecorSlot& slot, const std::string& choice, bool reset);
  void DrawAll(bool reset);
  void ListChoices();
  void RefreshControls();
  void UpdateNotices();
  void ShowSlotAlphas();
  void Unlock(const DecorSlot& slot, const std::string& choice);
  void Slide(rh::TweenHandle& tween, rh::RectTransform* panel, bool alongX, bool show);
  rh::GameObject* ItemOf(const std::string& slot) const;
  rh::GameObject* TemplateOf(const std::string& slot) const;
  rh::Routine FillAfterOpen();
  rh::Routine Exit();

  bool configOk_ = false;
  std::optional<PendingUnlock> pending_;
  rh::RoutineHandle opening_, exiting_;
};
