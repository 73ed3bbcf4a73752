/*
 * Runs two sets of building editor controls at the bottom of the HUD: the full editor's own row,
 * shown while nothing is lifted, and the panel with OK, cancel, delete and recycle for a lifted
 * building. Taps become calls on BuildingMgr, which holds the editing state, and the controls then
 * slide to match. The handlers that end an edit ask CameFromEditor first, make the BuildingMgr
 * call, and let FinishEdit go back to the full editor or to the town. Bind must run before the
 * rest, since the other methods use the nodes it looks up.
 */
#include "features/hud/parts/hud_editor_bar.h"

#include "features/hud/uip_main_game_menu.h"
#include "features/production/strip/ui_item_list.h"
#include "guide_state/feature_guides.h"
#include "guide_state/tutorial.h"
#include "save/town_records.h"
#include "town/building_mgr.h"
#include "town/store/store_config.h"
#include "town/touch/uip_blank_background.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// The lifted building was picked in the full editor, and not bought or lifted by a long press.
bool CameFromEditor() {
    // Ask this before the call that places, cancels, deletes or recycles, because it reads the
    // state of the edit in progress.
    return BuildingMgr::instance().IsEditingBuildingExited() && !UIPBlankBackground::m_IsPressLongTimeEnterEditor;
}

}  // namespace

void HudEditorBar::Bind() {
    UIPMainGameMenu& hud = Hud();
    pImgEditorTipTitle = hud.Child("ImgEditorTipTitle");
    pImgEditorSelectObjTip = hud.Child("ImgEditorSelectObjTip");
    hud.OnTap("ImgEditorSelectObjTip/BtnBack", [this] { OnClickBack(); });
    m_BtnInvisionBuilding = hud.OnTap("BtnInvisionBuilding", [this] { OnClickHideBuildings(); });

    pEditorBtnsParent = hud.Child("EditorBtnsPanel");
    pBtnEditorOk = hud.OnTap("EditorBtnsPanel/BtnGroup/BtnOk", [this] { OnClickOk(); });
    pBtnEditorDel = hud.OnTap("EditorBtnsPanel/BtnGroup/BtnDel", [this] { OnClickDelete(); });
    pBtnEditorCancel = hud.OnTap("EditorBtnsPanel/BtnGroup/BtnCancel", [this] { CancelEdit(); });
    m_BtnEditorRecycle = hud.OnTap("EditorBtnsPanel/BtnGroup/BtnRecycle", [this] { OnClickRecycle(); });
    m_BtnEditorSell = hud.Child("EditorBtnsPanel/BtnGroup/BtnSell");
    pPriceGroup = hud.Child("EditorBtnsPanel/PriceGroup");
    m_BuildingPrice = hud.Child<Text>("EditorBtnsPanel/PriceGroup/Price");
    pPriceIcon = hud.Child<Image>("EditorBtnsPanel/PriceGroup/Icon");
    m_TxtEditBuildingTip = hud.Child<Text>("EditorBtnsPanel/TxtTip");
}

void HudEditorBar::ShowEditingBottomBtns(bool notShowInvisionBuildingBtn) {
    // The flag makes a repeated call do nothing, whatever its argument, so the slide is not played
    // twice.
    if (std::exchange(m_EditingBottomBtnsVisible, true)) return;
    Slide(pImgEditorSelectObjTip, true);
    Slide(Hud().pBtnRoadEditorEntry, true);
    if (!notShowInvisionBuildingBtn) Slide(m_BtnInvisionBuilding, true);
    RefreshShowOrHideBuildingBtnIcon();
}

void HudEditorBar::HideEditingBottomBtns(bool notHideInvisionBuildingBtn, bool dontAnima) {
    // A hide that leaves the hide-buildings button on screen still clears the flag. A later call
    // then returns here without moving that button, so it needs a Slide of its own, as in
    // OnLoginGame.
    if (!std::exchange(m_EditingBottomBtnsVisible, false)) return;
    Slide(pImgEditorSelectObjTip, false, dontAnima);
    Slide(Hud().pBtnRoadEditorEntry, false, dontAnima);
    if (!notHideInvisionBuildingBtn) Slide(m_BtnInvisionBuilding, false, dontAnima);
}

void HudEditorBar::RefreshShowOrHideBuildingBtnIcon() {
    // The icon tells what a tap will do, not the present state: while buildings are shown it is
    // the hide icon.
    const char* icon = BuildingMgr::SHOW_BUILDING_ON_EDIT ? "icon_building_hide" : "icon_building_show";
    m_BtnInvisionBuilding->Child(0)->Get<Image>()->SetSprite(GameConfig::GetSprite(icon));
}

void HudEditorBar::OnClickEditorEntry() {
    if ((GuideMgr::pWasBeginGuide && !GuideRoad::pBeginThisGuide) || UIItemList::pListVisible()) return;
    // A refusal must leave the HUD as it was, so nothing is hidden before this answer.
    if (!BuildingMgr::instance().EnterEditorState()) return;
    Hud().HideAllBottomBtns();
    pImgEditorTipTitle->SetActive(true);
    ShowEditingBottomBtns();
    // Without this, a flag left from an earlier long press would make CameFromEditor send the
    // player to the town after the next edit.
    UIPBlankBackground::m_IsPressLongTimeEnterEditor = false;
    BuildingMgr::instance().ClearSelection();
    GuideRoad::m_ClickConfirm = true;
}

void HudEditorBar::OnClickBack() {
    if (BuildingMgr::instance().pIsDragingEditingBuilding) return;
    // The state has to be left before the last line, as ShowAllBottomBtns returns at once while
    // the building editor is on.
    BuildingMgr::instance().ExitEditorState();
    HideEditingBottomBtns();
    pImgEditorTipTitle->SetActive(false);
    Hud().ShowAllBottomBtns();
}

void HudEditorBar::OnClickHideBuildings() {
    if (BuildingMgr::instance().pIsDragingEditingBuilding) return;
    BuildingMgr::SHOW_BUILDING_ON_EDIT = !BuildingMgr::SHOW_BUILDING_ON_EDIT;
    RefreshShowOrHideBuildingBtnIcon();
    for (const Ref<Building>& building : BuildingMgr::instance().GetBuildingList()) {
        if (building->DontHideWhenEdit()) continue;
        // The switch was flipped above, so this applies the new value: after a tap that turns it
        // from true to false, the buildings get their invisible flag.
        BuildingMgr::SHOW_BUILDING_ON_EDIT ? building->HideInvisibleFlag(false) : building->ShowInvisibleFlag();
    }
}

void HudEditorBar::OnEnterEditBuilding(const Ref<Building>& b, bool animateEditorBtnsParent) {
    const BuildingMgr& town = BuildingMgr::instance();
    const bool fromStorage = town.pIsEditingNewRecycleBuilding();
    // A building counts as standing when the town already knows its id. What is neither standing
    // nor from storage is new, and it has a price unless the tutorial is placing it.
    const bool standing = !fromStorage && town.GetBuildingById(b->pId);
    const bool priced = !fromStorage && !standing && !GuideMgrPart2::IsPlacingBuilding();

    // Slide takes the opposite sense, whether to skip the animation.
    Slide(pEditorBtnsParent, true, !animateEditorBtnsParent);
    m_BtnEditorSell->SetActive(standing && b->pConfig().m_SellAble);
    m_BtnEditorRecycle->SetActive(standing && b->pConfig().m_RecycleAble);
    pPriceGroup->SetActive(priced);
    m_TxtEditBuildingTip->node().SetActive(fromStorage);
    // The storage case ends here: it has a tip in place of a price, and it leaves the title as it
    // is.
    if (fromStorage) return m_TxtEditBuildingTip->SetText(GameConfig::GetString("RecycleBuilding.Text2"));

    pImgEditorTipTitle->SetActive(true);
    if (const StoreConfigUnit* row = BuildingMgr::m_EditingStoreConfigUnit; row && priced) {
        // The guild store hands over its price as ready text, while an ordinary row carries a
        // number.
        m_BuildingPrice->SetText(pIsCoopStoreBuy ? pCurBuildingPrice : std::to_string(row->m_CurrPrice));
    }
}

void HudEditorBar::OnLiftedByTap() {
    Slide(pEditorBtnsParent, true);
    // This also clears the row's flag, which lets FinishEdit slide the row in again afterwards.
    HideEditingBottomBtns();
    pPriceGroup->SetActive(false);
}

void HudEditorBar::OnEditBuildingMove() {
    // The reason is a static shared by all buildings, so it must have been worked out for the new
    // spot before this call.
    Tools::SetGrey(pBtnEditorOk, Building::CANT_BUILD_REASON != ECANT_BUILD_REASON::NO_REASON);
}

void HudEditorBar::OnPageBuildingStoreClose() {
    // With the editor on, the bottom row of the town stays hidden until the edit ends.
    if (BuildingMgr::instance().pIsBuildingEditorState()) return;
    if (!GuideMgrPart2::IsPlacingBuilding()) return Hud().ShowAllBottomBtns();
    GuideMgrPart2::GuideToBuild.Raise(BuildingMgr::instance().m_proConfigBuildId);
    pPriceGroup->SetActive(false);
}

void HudEditorBar::OnClickOk() {
    BuildingMgr& town = BuildingMgr::instance();
    if (!town.pEditingBuilding()) return;
    // These values are taken before BuildOn, which may end the edit that they describe.
    const int configId = town.pEditingBuilding()->pConfig().m_Id;
    const bool moved = town.IsEditingBuildingExited();
    const bool backToEditor = CameFromEditor();

    const bool isOwned = moved || town.pIsEditingNewRecycleBuilding();
    // A moved or stored building is already owned, so it is placed without asking for a price.
    const bool placed =
        isOwned ? !!town.BuildOn() : BuyAndPlace(StoreConfigMgr::GetStoreConfigUnitByBuildConfId(configId));
    // When nothing was placed, either the building is still lifted for another try or
    // UseItemToBuild has already closed the edit, so there is nothing to finish. When a next copy
    // is lifted, the panel stays for it. A moved building has no next copy.
    if (!placed || (!moved && OfferNextCopy(configId))) return;
    // The tutorial brings the buttons back in its own time.
    FinishEdit(backToEditor, GuideMgrPart2::pGuideProgress == PART_2_0);
    if (!backToEditor) GameConfig::CheckIfGameIdle();
}

bool HudEditorBar::OfferNextCopy(int configId) {
    BuildingMgr& town = BuildingMgr::instance();
    if (const RecycleRecord stack = town.pEditingNewRecycleBuildingUnitData()) {
        // A count of 2 lifts another copy from storage, and 0 ends the placing.
        if (stack->m_Num <= 0) return false;
        town.BeginEditNewRecycleBuilding(stack);
    } else {
        if (!town.SetIfContinueBuild(configId)) return false;
        town.BeginEditNewBuilding(*BuildingConfigMgr::GetBuildingConfigUnit(configId, 1));
    }
    // Lifting can fail, and then OnClickOk has to close the panel as if there were no next copy.
    return !!town.pEditingBuilding();
}

void HudEditorBar::CancelEdit() {
    const bool backToEditor = CameFromEditor();
    BuildingMgr::instance().CancelBuild();
    FinishEdit(backToEditor);
}

void HudEditorBar::OnClickDelete() {
    // Delete and recycle are for a building that stood before the edit; a new or stored one is
    // given up through CancelEdit.
    if (!BuildingMgr::instance().IsEditingBuildingExited()) return;
    const bool backToEditor = CameFromEditor();
    BuildingMgr::instance().DeleteEditingBuilding();
    FinishEdit(backToEditor);
}

void HudEditorBar::OnClickRecycle() {
    if (!BuildingMgr::instance().IsEditingBuildingExited()) return;
    const bool backToEditor = CameFromEditor();
    BuildingMgr::instance().RecycleEditingBuilding();
    FinishEdit(backToEditor);
    if (!backToEditor) GameConfig::CheckIfGameIdle();
}

void HudEditorBar::FinishEdit(bool backToEditor, bool showTownButtons) {
    Slide(pEditorBtnsParent, false);
    // The title stays up on this path, as the player is still in the editor.
    if (backToEditor) {
        BuildingMgr::instance().EnterEditorState();
        return ShowEditingBottomBtns();
    }
    if (showTownButtons) Hud().ShowAllBottomBtns();
    pImgEditorTipTitle->SetActive(false);
}

void HudEditorBar::OnLoginGame() {
    BuildingMgr& town = BuildingMgr::instance();
    if (!town.pIsBuildingEditorState()) return;
    Slide(pEditorBtnsParent, false);
    if (!town.pIsDragingEditingBuilding) {
        HideEditingBottomBtns();
        // The switch is static and would outlast the login. Its icon catches up when
        // ShowEditingBottomBtns next refreshes it.
        BuildingMgr::SHOW_BUILDING_ON_EDIT = true;
    }
    if (town.pIsRoadEditorState()) {
        Hud().HideRoadPanels();
        Slide(m_BtnInvisionBuilding, false);
    }
    pImgEditorTipTitle->SetActive(false);
    town.ExitEditorState();
    Hud().ShowAllBottomBtns();
}

}  // namespace tamwick
