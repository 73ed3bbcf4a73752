/*
 * Runs the row of buttons along the bottom of the HUD, from what a tap opens to when a button is
 * on screen. Bind ties the paths to their openers and stores the nodes in entries, whose visible
 * flag lets a slide play just when the state changes. ShowAllBottomBtns and HideAllBottomBtns move
 * the row as a whole and pass the request on to other HUD parts. Red points and ticks are child
 * nodes switched apart from that flag. The boat button's tick and hurry-up sign share one image,
 * and a second flag decides between them.
 */
#include "features/hud/parts/hud_entries.h"

#include "features/events/pages/event_page.h"
#include "features/events/pages/ticket_maker_page.h"
#include "features/house/house_mgr.h"
#include "features/hud/dialogs/lock_page.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/board/order_center_building.h"
#include "features/orders/board/order_list_mgr.h"
#include "features/orders/board/order_list_page.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_page.h"
#include "features/production/strip/ui_item_list.h"
#include "features/social/friends/friend_page.h"
#include "foundation/game_config.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "guide_state/tutorial.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"
#include "town/store/store_page.h"
#include "town/touch/uip_blank_background.h"
#include "town/town_helpers.h"
#include "ui/tips/float_tips.h"
#include "ui/tween/button_effects.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// A button that is dead while the building editor or the item strip is open.
Ref<Node> BindEntry(std::string_view path, void (*open)()) {
    return Hud().OnTap(path, [open] {
        // Checked at the tap and not at binding, so the buttons need no rebinding when the editor
        // or the strip opens.
        if (!BuildingMgr::instance().pIsBuildingEditorState() && !UIItemList::pListVisible()) open();
    });
}

void OpenStore() {
    if (BuildingMgr::instance().NOT_ALLOW_ENTER_BUILDING_STORE) return;
    UISystem::CreateAndGetUIPage<UIPBuildingStore>()->AnimationShow();
    // Buying in the store is not a long press, so a flag left over from one is cleared.
    UIPBlankBackground::m_IsPressLongTimeEnterEditor = false;
    GuideSoftStepMgr::m_StoreBtnClickConfirm_1 = true;
    // The button may be breathing to draw the eye, and that ends once it has been tapped.
    UITweenBreath::DoDestroy(Hud().pBtnBuildingEntry());
}

void OpenFriends() {
    // During a tutorial the button answers just to the two guides that are about friends.
    if (GuideMgr::pWasBeginGuide && !GuideFriends::pBeginThisGuide && !GuideFriendsHelp::pBeginThisGuide) return;
    UIPFriend::Open();
    // Both flags are set, whichever guide is running, which spares a test here.
    GuideFriends::m_ClickConfirm = true;
    GuideFriendsHelp::m_ClickConfirm = true;
}

void OpenOrders() { UIPOrderList::Open(); }

void EnterHouse() { House().HomeToHouse(/*dontFade=*/false, /*animaCam=*/true); }

void OpenBoat() { BoatOrderMgr::instance().OpenMainPage(); }

void OpenTrains() {
    // ShowBtnTrainEntry hides the button while trains are locked; a tap that still arrives gets
    // the lock page.
    if (TrainMgr::instance().IsTrainSystemUnlock()) {
        UIPTrain::Open();
        return;
    }
    // This level is merely passed to the lock page. The unlock rule itself is asked from TrainMgr,
    // so the two have to agree.
    constexpr int kTrainLevel = 6;
    UIPLockPage::ShowWithData(0, GameConfig::GetString("trainlock.name"), kTrainLevel);
}

void ShowRedPoint(const Ref<Node>& button, int num) {
    // The number is shown as given, with no cap and no test for 0. A caller that wants 0 hidden
    // must test first, as ShowFriendEntryRedPoint does.
    button->Child("RedPoint")->SetActive(true);
    button->Child("RedPoint/Text")->Get<Text>()->SetText(std::to_string(num));
}

void HideRedPoint(const Ref<Node>& button) { button->Child("RedPoint")->SetActive(false); }

void SetTick(const Ref<Node>& button, bool shown) { button->Child("ImgTick")->SetActive(shown); }

}  // namespace

void HudEntries::Bind() {
    m_Building.node = BindEntry("BtnBuildingEntry", OpenStore);
    m_Friend.node = BindEntry("BtnFriendEntry", OpenFriends);
    m_Order.node = BindEntry("BtnOrderEntry", OpenOrders);
    m_House.node = BindEntry("BtnHouse", EnterHouse);
    m_Boat.node = BindEntry("BtnBoatOrderEntry", OpenBoat);
    m_Train.node = BindEntry("BtnTrainEntry", OpenTrains);
    // Bound without BindEntry, as OnClickEditorEntry makes its own checks.
    m_Editor.node = Hud().OnTap("BtnEditorEntry", [] { Hud().OnClickEditorEntry(); });
    // Hidden for good, as the fair opens from its place in the town.
    m_Act.node = Hud().OnTap("BtnActiveEntry", [] { UISystem::CreateAndGetUIPage<UIPActiveGame>()->AnimationShow(); });
    // Kept inactive too; it would open the ticket machine.
    Hud().OnTap("BtnWarehouse", [] {
        const bool locked = ItemMgr::instance().NOT_ALLOW_ENTER_WAREHOUSE || GuideMgr::pWasBeginGuide;
        if (locked || GameConfig::IsFishing()) return;
        UISystem::CreateAndGetUIPage<UIPActiveMake_Bubblegum>()->AnimationShow();
    });
    // Kept apart from the button's node because its sprite changes between the tick and the
    // hurry-up sign.
    m_ImgBoatOrderBtnTick = Hud().Child<Image>("BtnBoatOrderEntry/ImgTick");
}

void HudEntries::Entry::Show(bool unlocked) {
    // A locked button is taken away at once, without a slide.
    if (!unlocked) return Hide(true);
    // Entries start out visible, so a first Show plays nothing and a first Hide moves the button
    // out. A second Show in a row does nothing either.
    if (!std::exchange(visible, true)) Slide(node, true);
}

void HudEntries::Entry::Hide(bool dontAnima) {
    if (std::exchange(visible, false)) Slide(node, false, dontAnima);
}

// This unlock rule and the two below are asked again at each call, so a button follows its feature
// the next time the row is shown, and no lock state has to be stored here.
void HudEntries::ShowBtnMyHouseEntry() { m_House.Show(HouseMgr::IsHouseUnlock()); }

void HudEntries::ShowBtnBoatOrderEntry() { m_Boat.Show(BoatOrderMgr::instance().IsBoatOrderSystemUnlock()); }

void HudEntries::ShowBtnTrainEntry() { m_Train.Show(TrainMgr::instance().IsTrainSystemUnlock()); }

void HudEntries::ShowAllBottomBtns(bool fromExitHouse) {
    // The editors have the bottom row, and bring these back when they end.
    if (BuildingMgr::instance().pIsBuildingEditorState()) return;
    UIPMainGameMenu& hud = Hud();
    // m_Act is left out here but is in the list of HideAllBottomBtns, so once hidden it does not
    // come back with the row.
    for (Entry* entry : {&m_Building, &m_Editor, &m_Friend, &m_Order}) entry->Show();
    ShowBtnMyHouseEntry();
    ShowBtnBoatOrderEntry();
    ShowBtnTrainEntry();
    hud.ShowBtnNpcDialogEntry(fromExitHouse);
    hud.ShowBtnMiracleEntry();
    hud.ShowImgUsingMiracleEntry();
    hud.ShowBtnGemEntry();
    hud.ShowBtnCoopMsgEntry();
    hud.ShowBtnPlotTaskEntry(false, fromExitHouse);
}

void HudEntries::HideAllBottomBtns(bool dontAnima) {
    UIPMainGameMenu& hud = Hud();
    // The dontAnima choice reaches these entries alone; the calls after the loop take no such
    // argument.
    for (Entry* entry : {&m_Building, &m_Editor, &m_Friend, &m_Order, &m_House, &m_Boat, &m_Act, &m_Train}) {
        entry->Hide(dontAnima);
    }
    hud.HideBtnNpcDialogEntry();
    hud.HideBtnCoopMsgEntry();
    hud.HideBtnPlotTaskEntry();
    hud.LaterHideMiracleIcon();
    hud.HideImgUsingMiracleEntry();
}

void HudEntries::ShowFriendEntryRedPoint(int num) {
    num < 1 ? HideRedPoint(m_Friend.node) : ShowRedPoint(m_Friend.node, num);
}

void HudEntries::HideFriendStoreEntryRedPoint() { HideRedPoint(m_Friend.node); }
void HudEntries::ShowBuildingStoreEntryRedPoint(int num) { ShowRedPoint(m_Building.node, num); }
void HudEntries::HideBuildingStoreEntryRedPoint() { HideRedPoint(m_Building.node); }
void HudEntries::ShowTrainEntryRedPoint(int num) { ShowRedPoint(m_Train.node, num); }
void HudEntries::HideTrainEntryRedPoint() { HideRedPoint(m_Train.node); }

void HudEntries::RefreshBtnOrderEntryTick() {
    // Asked once, so that the button and the order centre get the same answer.
    const bool ready = OrderListMgr::instance().HasOrderValid();
    ready ? ShowBtnOrderEntryTick() : HideBtnOrderEntryTick();
    // The order centre may not exist at this moment, and the button's tick is set without it.
    if (const auto centre = OrderCenterBuilding::instance) ready ? centre->ShowOrderTip() : centre->HideOrderTip();
}

void HudEntries::ShowBtnOrderEntryTick() { SetTick(m_Order.node, true); }
void HudEntries::HideBtnOrderEntryTick() { SetTick(m_Order.node, false); }
void HudEntries::ShowBtnAdvEntryTick() { SetTick(m_Train.node, true); }
void HudEntries::HideBtnAdvEntryTick() { SetTick(m_Train.node, false); }

void HudEntries::ShowBtnBoatOrderEntryTick() {
    // The sign keeps its place until HideBtnBoatOrderEntryTick clears the flag, so going from
    // hurry-up to a plain tick takes a hide and then this call.
    if (m_BoatOrderEntryBtnHurryupVisible) return;
    // Set again each time, because the hurry-up sign may have been the last to use the image.
    m_ImgBoatOrderBtnTick->SetSprite(GameConfig::GetSprite("tick"));
    SetTick(m_Boat.node, true);
}

void HudEntries::ShowBtnBoatOrderEntryHurryup() {
    // No test is needed on this side, as the sign may replace a tick that is already shown.
    m_BoatOrderEntryBtnHurryupVisible = true;
    m_ImgBoatOrderBtnTick->SetSprite(GameConfig::GetSprite("hurrytip"));
    SetTick(m_Boat.node, true);
}

void HudEntries::HideBtnBoatOrderEntryTick() {
    m_BoatOrderEntryBtnHurryupVisible = false;
    SetTick(m_Boat.node, false);
}

}  // namespace tamwick
