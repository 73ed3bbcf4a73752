/*
 * Runs the buttons of the house page and the course of an edit, from picking a ware to paying for
 * it. A pick from the list creates a piece or tries on a style, and the edit then ends in Cancel,
 * Remove or Confirm. The two remembered style ids, pCurOldFloorId and pCurOldWallId, tell whether
 * a floor or a wall is being tried on, with 0 for none; otherwise the edit concerns a piece of
 * furniture. House() does the changes to the rooms, and this page shows and hides its panels by
 * the answers it gets.
 */
#include "features/house/page/uip_my_house.h"

#include "features/house/house_mgr.h"
#include "features/house/page/house_test_bar.h"
#include "features/house/page/room_style.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/parts/hud_motion.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "foundation/game_config.h"
#include "guide_state/feature_guides.h"
#include "items/fly/fly_item_root.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "town/touch/uip_blank_background.h"
#include "ui/guide_mask.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// CheckPurse and Pay treat whatever is not coins as diamonds, so callers must ask this first.
bool IsForSale(const HouseWare& ware) {
    return ware.m_PriceType == ItemId::Coin || ware.m_PriceType == ItemId::Diamond;
}

// Tells the player when the price is out of reach.
bool CheckPurse(const HouseWare& ware) {
    const bool coins = ware.m_PriceType == ItemId::Coin;
    const int64_t purse = coins ? PlayerMgr::instance().pCoin() : PlayerMgr::instance().pDiamond();
    if (purse >= ware.m_PriceNum) return true;
    coins ? UIPLackOfCurrency::ShowWithCoin() : UIPLackOfCurrency::ShowWithDiamond();
    return false;
}

// Expects that CheckPurse has passed. The price goes to the HUD as a negative amount: 300 coins
// are handed over as -300.
void Pay(const HouseWare& ware) {
    if (ware.m_PriceType == ItemId::Coin) {
        Hud().PlayCoinIconBreath(0, -ware.m_PriceNum);
    } else {
        Hud().PlayDiamondIconBreath(0, -ware.m_PriceNum);
    }
    StoryTaskMgr::instance().CheckStoryTaskAndNotifyOnCompleteBuyInDoor();
}

}  // namespace

void UIPMyHouse::OnCreateChild() {
    BindJoystick(node());
    m_AllViewTip = Child("TxtTip");
    m_ImgEditorTipTitle = Child("ImgEditorTipTitle");
    m_BtnHome.node = OnBottomButton("BtnHome", [] { House().HouseToHome(false); });
    m_BtnBack.node = OnBottomButton("BtnBack", [this] { BackToAllRooms(); });
    m_BtnEditorEntry.node = OnBottomButton("BtnEditorEntry", [this] { OnClickEnterEditState(); });

    m_ListPanel = Attach<HouseListPanel>(Child("ImgEditorSelectObjTip"));
    m_TopPanel = Attach<HouseTestBar>(Child("ImgEditorSOT"));
    // The flag is set only if a piece was really created. ConfirmPiece then lets it be placed
    // without payment.
    m_TopPanel->PieceWanted.Connect(
        {this, [this](int configId) { m_IsTestNew = static_cast<bool>(House().CreateNewFurniture(configId, false)); }});
    OnButton("ImgEditorSOT/BtnBack", [this] { LeaveEditor(); });

    m_EditorBtnsParent = Child("EditorBtnsPanel");
    OnButton("EditorBtnsPanel/BtnGroup/BtnCancel", [this] { Cancel(); });
    m_BtnEditorOk = OnButton("EditorBtnsPanel/BtnGroup/BtnOk", [this] { Confirm(); });
    m_BtnEditorRecycle = OnButton("EditorBtnsPanel/BtnGroup/BtnRecycle", [this] { Remove(true); });
    m_BtnEditorDel = OnButton("EditorBtnsPanel/BtnGroup/BtnDel", [this] { Remove(false); });
    m_BtnEditorRotate = OnButton("EditorBtnsPanel/BtnGroup/BtnRotate", [] { House().RotateSelect(); });
    m_PriceGroup = Child("EditorBtnsPanel/PriceGroup");
    m_BuildingPrice = Child<Text>("EditorBtnsPanel/PriceGroup/Price");
    m_PriceIcon = Child<Image>("EditorBtnsPanel/PriceGroup/Icon");
    m_TxtEditRecycleBuildingTip = Child("EditorBtnsPanel/TxtTip");
}

// Visibility is tested at the click, so a button pressed while the page is not visible does
// nothing.
Ref<Node> UIPMyHouse::OnButton(std::string_view path, std::function<void()> action) {
    return Clickable(path, [this, action] {
        if (pVisible()) action();
    });
}

// The guide's block is read at each click and not when the button is bound, so it can be switched
// on and off while the page is up.
Ref<Node> UIPMyHouse::OnBottomButton(std::string_view path, std::function<void()> action) {
    return OnButton(path, [action] {
        if (!GuideHouseMgr::m_DontClickBottomBtns) action();
    });
}

void UIPMyHouse::OnShow() {
    HideBtnEditorEntry();
    HideBtnBack();
}

// The page does not outlive its hiding; ToHouse asks for a new one at each entry.
void UIPMyHouse::OnHide() { UISystem::DeleteUIPage(this); }

// The house and its rooms

void UIPMyHouse::ShowForAllHouse() {
    m_AllViewTip->SetActive(true);
    const Ref<Node> place = Child(GameConfig::m_IsVisitingOther ? "TipPos2" : "TipPos1");
    m_AllViewTip->Rect().SetAnchoredPosition(place->Rect().AnchoredPosition());
    HideJoystick();
}

void UIPMyHouse::ShowForRoom() {
    m_AllViewTip->SetActive(false);
    // During an indoor plot the room comes without joystick or buttons.
    if (GameConfig::m_IsPlayingInDoorPlot) return;
    ShowJoystick();
    ShowBtnBack();
    Hud().ShowBtnFriendEntry();
    if (!GameConfig::m_IsVisitingOther) ShowBtnEditorEntry();
}

void UIPMyHouse::BackToAllRooms() {
    constexpr float kFadeTime = 0.3f;
    ForgetPreview();
    UISystem::CreateBlinkEffect(kFadeTime, 0.1f);
    UISystem::pUIBlockOP().Begin(kFadeTime, {this, [this] {
                                                 // The house may have been left during the fade. The
                                                 // answer is then false and the buttons are not
                                                 // touched.
                                                 if (!House().BackToAllRoomView(true)) return;
                                                 HideBtnEditorEntry();
                                                 HideBtnBack();
                                             }});
}

// The bottom buttons

void UIPMyHouse::BottomButton::Show() {
    // The slide runs only when the state changes, so repeated calls do not start it again.
    if (!std::exchange(visible, true)) Slide(node, true, false);
}

void UIPMyHouse::BottomButton::Hide(bool dontAnima) {
    if (std::exchange(visible, false)) Slide(node, false, dontAnima);
}

void UIPMyHouse::ShowAllBottomBtns() {
    for (BottomButton* button : {&m_BtnHome, &m_BtnBack, &m_BtnEditorEntry}) button->Show();
    Hud().ShowBtnFriendEntry();
}

void UIPMyHouse::HideAllBottomBtns(bool dontAnima) {
    for (BottomButton* button : {&m_BtnHome, &m_BtnBack, &m_BtnEditorEntry}) button->Hide(dontAnima);
    Hud().HideBtnFriendEntry(dontAnima);
}

void UIPMyHouse::OnModalPageHide() {
    // Closing one of several modal pages is not enough; the button returns with the last of them.
    if (UISystem::pPageController().GetModalPageCnt() == 0) ShowBtnHome();
}

// The editor's panels

void UIPMyHouse::OnClickEnterEditState() {
    if (!House().EnterEditorState()) return;
    HideAllBottomBtns();
    m_ImgEditorTipTitle->SetActive(true);
    ShowEditingBottomBtns();
    // Records that the editor was opened by its button, so that FinishEdit goes back to the list
    // instead of leaving.
    UIPBlankBackground::m_IsPressLongTimeEnterEditor = false;
}

void UIPMyHouse::ShowEditingBottomBtns() {
    // Several paths lead here, and a list that is already open must not be opened twice.
    if (m_ListPanel->IsOpen()) return;
    m_ListPanel->Open();
    m_TopPanel->Show();
}

void UIPMyHouse::HideEditingBottomBtns(bool dontAnima) {
    if (!m_ListPanel->IsOpen()) return;
    m_ListPanel->Close(dontAnima);
    m_TopPanel->Hide();
}

void UIPMyHouse::ShowEditorPanel(bool afterLongPress) {
    // A long press comes straight from the room, where the bottom buttons are out; otherwise it is
    // the list that has to make way.
    afterLongPress ? HideAllBottomBtns() : HideEditingBottomBtns();
    Slide(m_EditorBtnsParent, true, false);
}

void UIPMyHouse::HideEditorPanel() {
    Slide(m_EditorBtnsParent, false, false);
    m_PriceGroup->SetActive(false);
    m_TxtEditRecycleBuildingTip->SetActive(false);
}

void UIPMyHouse::ShowButtonsForPiece(bool placed) {
    // Only a piece that already stands in the room can go into storage.
    m_BtnEditorRecycle->SetActive(placed);
    m_BtnEditorDel->SetActive(true);
    m_BtnEditorRotate->SetActive(true);
    m_TxtEditRecycleBuildingTip->SetActive(false);
}

void UIPMyHouse::SelectFloorWall() {
    HideAllBottomBtns();
    ShowEditorPanel(false);
}

void UIPMyHouse::LeaveEditor() {
    // When the house refuses to leave the editor, the panels stay as they are.
    if (!House().ExitEditorState()) return;
    HideEditingBottomBtns();
    HideEditorPanel();
    m_ImgEditorTipTitle->SetActive(false);
    ShowAllBottomBtns();
}

void UIPMyHouse::BackToList() {
    ShowEditingBottomBtns();
    HideEditorPanel();
}

// An edit begun by a long press ends back in the room, one begun from the list ends at the list.
void UIPMyHouse::FinishEdit() { UIPBlankBackground::m_IsPressLongTimeEnterEditor ? LeaveEditor() : BackToList(); }

// Picking from the lists

void UIPMyHouse::WritePrice(const HouseWare& ware, Image& icon, Text& number) {
    icon.SetSprite(GameConfig::GetSprite(fmt::format("icon_item_{}", ware.m_PriceType)));
    number.SetText(std::to_string(ware.m_PriceNum));
}

void UIPMyHouse::ShowPrice(const HouseWare& ware) {
    m_PriceGroup->SetActive(true);
    WritePrice(ware, *m_PriceIcon, *m_BuildingPrice);
}

Ref<Furniture> UIPMyHouse::PickFurniture(const FurnitureConfigUnit& row, bool fromRecycle) {
    // A piece from the list must be paid for or come from storage, so the mark of an earlier test
    // piece is cleared.
    m_IsTestNew = false;
    m_TopPanel->RefreshPreview();
    const Ref<Furniture> piece = House().CreateNewFurniture(row.m_Id, fromRecycle);
    // A stored piece costs nothing and shows a tip in place of the price. If no piece was created,
    // neither appears.
    if (piece) fromRecycle ? m_TxtEditRecycleBuildingTip->SetActive(true) : ShowPrice(row);
    return piece;
}

void UIPMyHouse::PreviewStyle(const HouseTileConfigUnit& row) {
    const RoomStyle style{row.m_Type};
    // Read before the change, which replaces it. Cancel goes back to this id, and a value other
    // than 0 marks the preview as running.
    const int before = style.Shown();
    if (!style.Change(row.m_Id, false)) return;
    (style.IsFloor() ? pCurOldFloorId : pCurOldWallId) = before;
    m_ListPanel->RefreshAllTileCells();
    // A style the player owns can be put back for nothing, so no price is shown.
    if (!style.Owns(row.m_Id)) ShowPrice(row);
    // These three act on a piece of furniture and have no meaning for a floor or a wall.
    for (const Ref<Node>& button : {m_BtnEditorRecycle, m_BtnEditorDel, m_BtnEditorRotate}) button->SetActive(false);
}

// Ending an edit

void UIPMyHouse::Cancel() {
    if (pCurOldFloorId != 0) House().ChangeFloorTile(pCurOldFloorId, false);
    if (pCurOldWallId != 0) House().ChangeWallTile(pCurOldWallId, false);
    // Has to be asked before ForgetPreview on the next line ends the preview.
    if (IsPreviewing()) BackToList();
    ForgetPreview();
    if (House().CancelMove()) FinishEdit();
}

// With recycle true the piece goes into storage, otherwise it is deleted. If the house refuses,
// the edit goes on.
void UIPMyHouse::Remove(bool recycle) {
    if (House().DeleteSelectFurniture(recycle)) FinishEdit();
}

void UIPMyHouse::Confirm() {
    // The old id is handed over by value, and ForgetPreview clears the members only after the
    // choice is settled.
    if (pCurOldFloorId != 0) {
        ConfirmStyle({ETileType::Floor}, pCurOldFloorId);
    } else if (pCurOldWallId != 0) {
        ConfirmStyle({ETileType::Wall}, pCurOldWallId);
    } else {
        ConfirmPiece();
    }
    ForgetPreview();
    UIRootMgr::PAGE_BARN_ICON->RefreshFurnitureBarnNumUI();
}

void UIPMyHouse::ConfirmStyle(RoomStyle style, int oldId) {
    // The style on show is the one being tried on, so it is also the one to buy.
    const int id = style.Shown();
    if (!style.Owns(id)) {
        GuideHouseMgr::CLICK_CONFIRM = true;
        const HouseTileConfigUnit* row = style.Row(id);
        const bool forSale = row && IsForSale(*row);
        // Both failures bring the old style back. A ware that is not for sale returns to the list;
        // one that is too dear leaves the editor, after CheckPurse has told the player.
        if (!forSale || !CheckPurse(*row)) {
            style.Change(oldId, false);
            return forSale ? LeaveEditor() : BackToList();
        }
        Pay(*row);
        style.Own(id);
    }
    // Reached by styles just bought and by those owned before; only this call saves the choice.
    style.Change(id, true);
    BackToList();
}

void UIPMyHouse::ConfirmPiece() {
    GuideHouseMgr::CLICK_CONFIRM = true;
    // A piece that stood here before has only been moved, so there is nothing to pay. If OKMove
    // refuses the place, the edit stays open.
    if (!House().IsSelectFurnitureNewCreate()) {
        if (House().OKMove()) LeaveEditor();
    } else if (!m_IsTestNew) {
        // Everything new from the list comes this way, while a test piece takes the branch below
        // and is placed for nothing.
        BuyPiece(House().pSelect()->pConfig());
    } else if (House().OKMove()) {
        m_IsTestNew = false;
        BackToList();
    }
}

void UIPMyHouse::BuyPiece(const FurnitureConfigUnit& row) {
    if (!IsForSale(row)) return;
    // The guide's gift is its price, given only when the piece can stand: refused tries must not mint money.
    if (GuideHouseMgr::m_NextFree && row.m_PriceNum > 0) {
        // OKMove is still called for a piece that cannot stand, but nothing is given and nothing
        // is paid.
        if (HouseMgr::CANT_LAYOUT != ELayoutFault::None) return static_cast<void>(House().OKMove());
        // With 50 coins and a price of 200, the purse rises to 250 and is back at 50 after Pay.
        ItemMgr::instance().AddItem(row.m_PriceType, row.m_PriceNum);
    }
    if (!CheckPurse(row)) {
        // The unpaid piece is taken away before the editor closes.
        if (House().CancelMove()) LeaveEditor();
    } else if (House().OKMove()) {
        // Paid only after OKMove has accepted the place, so a refused try costs nothing and the
        // player can move the piece and confirm again.
        Pay(row);
        BackToList();
    }
}

}  // namespace tamwick
