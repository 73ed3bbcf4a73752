/*
 * Runs the store page as two views that trade places inside one frame: the class buttons, and a
 * list that holds either rows for sale or stored buildings. A tap on a class or a tab ends in
 * ShowClass, where ChooseClass settles the content and Refill then rebuilds the cells, so the
 * shown lists must be set before the refill. Lock, count and price fields on the rows come from
 * StoreStock, which OnShow refreshes before anything is listed. Picking a cell hands the building
 * over to BuildingMgr and the price to the HUD, then closes the page.
 */
#include "town/store/store_page.h"

#include "engine/canvas/canvas_tween.h"
#include "engine/canvas/recycling_list.h"
#include "features/hud/uip_main_game_menu.h"
#include "guide_state/feature_guides.h"
#include "guide_state/tutorial.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/store/store_stock.h"
#include "town/store/store_tabs.h"
#include "ui/tween/button_effects.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float FadeTime = 0.15f;
// Added to a view's resting position it lies to the right, subtracted it lies to the left. The
// list leaves for the classes to the right and enters from the left on a change of tab.
constexpr Vec2 SlideStep{100, 0};
constexpr float ScrollSpeed = 10000;
constexpr int WaterTerrain = 2;

// Replaces whatever transition the view was in.
Tween MoveAndFade(const Ref<Node>& view, Vec2 position, float alpha) {
    // A quick second tap can start a move while the last one still runs. Without this, both would
    // write the same position and alpha.
    Tween::KillAll(*view);
    return Tween::Timeline(view)
        .Append(Tween::AnchoredMove(view, position, FadeTime).SetEase(Ease::Linear))
        .Join(CanvasTween::Fade(view->Get<CanvasGroup>(), alpha, FadeTime).SetEase(Ease::Linear));
}

// The list is clipped to its inset only while it moves.
Tween MoveList(const Ref<Node>& list, Vec2 position, float alpha) {
    // The mask sits on the list's parent. It goes on before the move starts, and the appended
    // callback switches it off once the joined move and fade are through.
    const Ref<Mask> mask = list->Parent()->Get<Mask>();
    mask->SetEnabled(true);
    return MoveAndFade(list, position, alpha).AppendCallback({mask, [mask] { mask->SetEnabled(false); }});
}

// Sets the starting state by hand, since the list may be fully visible at its resting place. With
// equal from and to, it fades in without sliding.
Tween BringListIn(const Ref<Node>& list, Vec2 from, Vec2 to) {
    list->Get<CanvasGroup>()->SetAlpha(0);
    list->Rect().SetAnchoredPosition(from);
    return MoveList(list, to, 1);
}

// Decides whether a row is listed at all, which is separate from whether it can be bought: a row
// whose m_Show_Level is reached but whose first tier asks for a higher level is listed and still
// locked. A signboard drops out while one of its kind is found in the town.
bool IsOffered(const StoreConfigUnit& row) {
    const BuildingConfigUnit* building = BuildingConfigMgr::GetBuildingConfigUnit(row.m_RelevantBuildingId, 1);
    if (!building || building->m_Terrain == WaterTerrain) return false;
    if (building->IsSignboardBuilding() && BuildingMgr::instance().GetBuildingByConfigId(building->m_Id)) return false;
    return int64_t{PlayerMgr::instance().pLvl()} >= row.m_Show_Level;
}

// The sort is stable, so ties keep the order of the table. Decorations go by the level of their
// first tier: needs of 5, 3 and 5 come out as 3, 5, 5, with the two fives in file order. The other
// classes go by m_Show_Rank.
std::vector<StoreConfigUnit*> RowsOf(int rootLabel, int childLabel) {
    std::vector<StoreConfigUnit*> rows = StoreConfigMgr::GetStoreConfigUnitByLabel(rootLabel);
    std::erase_if(rows, [&](const StoreConfigUnit* row) {
        return !IsOffered(*row) || (childLabel != UIPBuildingStore::AllChildLabels && childLabel != row->m_Son_Label);
    });
    std::ranges::stable_sort(rows, {}, [&](const StoreConfigUnit* row) {
        return rootLabel == StoreLabel::Decoration ? row->m_BuyNeedList[0].m_LevelNeed : row->m_Show_Rank;
    });
    return rows;
}

// The first row that is new, or else the first of which the player may own more.
int FirstOfInterest(const std::vector<StoreConfigUnit*>& rows) {
    // Two passes, so that a new row far down the list wins over an older one near the top that can
    // also be bought.
    auto found = std::ranges::find_if(rows, [](auto* row) { return !row->IsLocked() && !row->m_IsScaned(); });
    if (found == rows.end()) {
        found = std::ranges::find_if(rows, [](auto* row) {
            // An unlocked row without a limit has no positive m_OwnLimitNum, so the second test
            // lets it through where the comparison of counts would not.
            return !row->IsLocked() && (row->m_OwnNum < row->m_OwnLimitNum || row->m_OwnLimitNum < 1);
        });
    }
    // 0 also covers an empty list, as on the storage tab or among the classes, so the result can
    // go straight to Refill.
    return found != rows.end() ? static_cast<int>(found - rows.begin()) : 0;
}

// Called for taps on the page, for taps on tabs and when the page hides; it has no effect unless
// the guide has reached the cell step.
void ConfirmGuidedCellStep() {
    using namespace GuideSoftStepMgr;
    if (pToStoreStep == kStepStoreCell) m_StoreBtnClickConfirm_3 = true;
}

// Whether the hint that walks the player through the store was waiting for this class.
bool ConfirmGuidedClassStep(int rootLabel) {
    using namespace GuideSoftStepMgr;
    // Null when pToStoreId matches no row, hence the test below before the label is read. A true
    // result makes OnClick return before it raises OnBreakGuide, so the expected tap does not end
    // the guide.
    const StoreConfigUnit* goal = StoreConfigMgr::GetStoreConfigUnit(pToStoreId);
    if (pToStoreStep != kStepStoreTab || rootLabel != StoreLabel::Farming) return false;
    if (!goal || goal->m_Label != rootLabel) return false;
    m_StoreBtnClickConfirm_2 = true;
    return true;
}

}  // namespace

// Opening and closing

void UIPBuildingStore::AnimationShowAndScrollToByBuildingId(int buildingId) {
    const auto page = UISystem::CreateAndGetUIPage<UIPBuildingStore>();
    // Set before the list is filled for this building. OnHide puts it back to 0, so the highlight
    // lasts for one visit.
    m_NeedFlashEffectStoreBtnBuildingId = buildingId;
    page->AnimationShow();
    page->ScrollToStoreItemByBuildingId(buildingId);
}

Ref<UIPBuildingStore> UIPBuildingStore::AnimationShowAndShowLabel(int label) {
    const auto page = UISystem::CreateAndGetUIPage<UIPBuildingStore>();
    page->AnimationShow();
    // OnShow puts the page on RootClass, so the class is chosen after the page is shown. The list
    // view is brought in without animation, as no class button was tapped.
    page->GoToList(/*animated=*/false);
    page->ShowClass(label);
    return page;
}

void UIPBuildingStore::OnCreateChild() {
    m_Frame = Child("ImgBuildingStore");
    m_RootContent = m_Frame->Child("RootLabelsMask/AllContents");
    m_List = m_Frame->Child("ImgBg/Scroll Rect")->Get<RecyclingList>();
    // The resting places are read once, before anything has moved. Every slide is worked out from
    // them and not from the current position, so an interrupted slide cannot shift a view for
    // good.
    m_RootContentFromPos = m_RootContent->Rect().AnchoredPosition();
    m_ScrollViewFromPos = m_List->node().Rect().AnchoredPosition();

    m_BtnClose = Clickable(m_Frame->Child("BtnClose"));
    m_BtnBack = Clickable(m_Frame->Child("BtnBack"));
    m_ImgTagLeft = Clickable(m_Frame->Child("ImgTagLeft"));
    m_ImgTagRight = Clickable(m_Frame->Child("ImgTagRight"));
    for (int i = 0; i < StoreLabel::Count; ++i) {
        // The children are named from Btn1 on, so label n sits at index n - 1. OnClick relies on
        // this order to turn a button back into its label.
        m_ClassButtons[i] = Clickable(m_RootContent->Child(fmt::format("Btn{}", i + 1)));
    }
    m_Tabs = Attach<UIStoreTabs>(m_Frame->Child("TagMask/TagBtns"));
    m_Tabs->onTabClicked = {this, &UIPBuildingStore::OnClickTagBtn};
}

void UIPBuildingStore::OnShow() {
    Hud().pIsCoopStoreBuy = false;
    // Comes first because it refreshes StoreStock, which brings the lock and price fields of the
    // rows up to date with the level and the town.
    ShowRootLabelRedPoint();
    m_Frame->Child("BtnCoin/TxtNum")->Get<Text>()->SetText(std::to_string(PlayerMgr::instance().pCoin()));
    m_Frame->Child("BtnDiamond/TxtNum")->Get<Text>()->SetText(std::to_string(PlayerMgr::instance().pDiamond()));
    ShowClass(RootClass);
    // Follows ShowClass, which may have begun to lower the tabs gradually; on opening they have to
    // be down at once.
    m_Tabs->Lower(/*atOnce=*/true);
    BuildingMgr::instance().ClearSelection();
    UIModalPage::OnShow();
}

void UIPBuildingStore::OnHide() {
    m_NeedFlashEffectStoreBtnBuildingId = 0;
    if (UIRootMgr::PAGE_MAIN_GAME_MENU) Hud().OnPageBuildingStoreClose();
    // Cells mark rows as seen while the page is open, so the counts from its opening are stale by
    // now. This recounts them and raises the red point signal again.
    StoreStock::instance().RefreshBuildingStoreBuyInfoList(/*isLevelUp=*/false);
    UIModalPage::OnHide();
    ConfirmGuidedCellStep();
    GuideSoftStepMgr::HideArrow.Raise();
}

// Finding the way

void UIPBuildingStore::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    ConfirmGuidedCellStep();
    if (go == m_BtnClose) {
        ClosePage();
    } else if (go == m_BtnBack) {
        GoToRoot();
    } else if (go == m_ImgTagLeft) {
        SlideLeftTagBtns();
    } else if (go == m_ImgTagRight) {
        SlideRightTagBtns();
    } else {
        // Whatever is not one of the four buttons above is taken for a class button. The third
        // button is found at index 2 and gives label 3.
        const int label = static_cast<int>(std::ranges::find(m_ClassButtons, go) - m_ClassButtons.begin()) + 1;
        GoToList(/*animated=*/true);
        ShowClass(label);
        UITweenBreath::DoDestroy(go);
        if (ConfirmGuidedClassStep(label)) return;
    }
    // Any handled tap except the class the guide was waiting for breaks off a running guide to the
    // store.
    if (GuideSoftStepMgr::pBeginGuide_ToStore) GuideSoftStepMgr::OnBreakGuide.Raise();
}

// Only the view changes here; callers choose the content right after. The class buttons are
// deactivated once they have faded out, and GoToRoot activates them again. Without animation both
// transitions are completed on the spot, so that a caller can fill or scroll a list that is
// already in place.
void UIPBuildingStore::GoToList(bool animated) {
    const Tween leaving = MoveAndFade(m_RootContent, m_RootContentFromPos - SlideStep, 0);
    leaving.OnComplete({this, [this] { m_RootContent->SetActive(false); }});
    const Tween coming = BringListIn(m_List->NodeRef(), m_ScrollViewFromPos, m_ScrollViewFromPos);
    m_BtnBack->SetActive(true);
    if (animated) return;
    leaving.Complete();
    coming.Complete();
}

void UIPBuildingStore::GoToRoot() {
    m_List->FadeOutScrollbar();
    m_RootContent->SetActive(true);
    MoveAndFade(m_RootContent, m_RootContentFromPos, 1);
    // The list is emptied only at the end of the move, so its rows stay visible while they fade.
    // Until then m_NowBaseClass is still the old class and the tabs are still up, while the back
    // button is already hidden; OnClickTagBtn uses that button to tell this state apart.
    MoveList(m_List->NodeRef(), m_ScrollViewFromPos + SlideStep, 0).OnComplete({this, [this] {
                                                                                    ShowClass(RootClass);
                                                                                }});
    m_BtnBack->SetActive(false);
    ClearAllGlassMask();
    // The rows seen in the list just left no longer count as new, so the numbers on the class
    // buttons are worked out afresh.
    ShowRootLabelRedPoint();
}

void UIPBuildingStore::ShowRootLabelRedPoint() {
    // The counts read below are products of this refresh and would otherwise show the state of an
    // earlier one.
    StoreStock::instance().RefreshBuildingStoreBuyInfoList(/*isLevelUp=*/false);
    for (int i = 0; i < StoreLabel::Count; ++i) {
        const int count = StoreStock::instance().pRootLabelCanBuyNum(i + 1);
        m_ClassButtons[i]->Child("RedPoint")->SetActive(count > 0 && !GuideMgr::pWasBeginGuide);
        m_ClassButtons[i]->Child("RedPoint/Text")->Get<Text>()->SetText(std::to_string(count));
    }
}

// Tabs

void UIPBuildingStore::ShowTagBtns(int classBaseType) {
    const bool isDecoration = classBaseType == StoreLabel::Decoration;
    std::vector<int> labels = StoreConfigMgr::GetAllSonLabel(classBaseType);
    // The storage tab is put in front of the child labels from the table. Decorations with a
    // single child label thus have two tabs and show them, while another class with a single child
    // label shows a title.
    if (isDecoration) labels.insert(labels.begin(), StoreLabel::StorageChild);

    const bool tabbed = labels.size() > 1;
    m_Frame->Child("TxtTile")->SetActive(!tabbed);
    ShowArrows(false, isDecoration);
    if (tabbed) {
        m_Tabs->Raise(classBaseType, labels);
        m_Tabs->JumpTo(UIStoreTabs::End::Left);
    } else {
        // Class 3 without tabs reads its title from BUILDING_ROOTCLASS3; RootClass has a key of
        // its own.
        const std::string titleKey =
            classBaseType == RootClass ? "UIPBuildingStore.Title" : fmt::format("BUILDING_ROOTCLASS{}", classBaseType);
        m_Frame->Child("TxtTile/Text")->Get<Text>()->SetText(GameConfig::GetString(titleKey));
        m_Tabs->Lower(/*atOnce=*/false);
    }
}

void UIPBuildingStore::OnClickTagBtn(int childLabel) {
    // The tabs linger for a moment on the way back to the classes.
    if (!m_BtnBack->ActiveSelf()) return;
    ConfirmGuidedCellStep();
    ShowDescSubLabel(childLabel);
}

void UIPBuildingStore::ShowDescSubLabel(int descSubLabel) {
    // When Select returns false the list is neither moved nor refilled.
    if (!m_Tabs->Select(descSubLabel)) return;
    BringListIn(m_List->NodeRef(), m_ScrollViewFromPos - SlideStep, m_ScrollViewFromPos);
    // The base class stays the same, so ChooseClass leaves the tabs alone and the selection just
    // made is kept. The tab for everything has its own number in UIStoreTabs and is translated to
    // AllChildLabels here.
    ShowClass(m_NowBaseClass, descSubLabel == UIStoreTabs::AllTab ? AllChildLabels : descSubLabel);
}

void UIPBuildingStore::SlideLeftTagBtns() {
    // The arrows swap only if the tabs really slid: at the left end the right arrow is offered,
    // and the other way round.
    if (m_Tabs->SlideTo(UIStoreTabs::End::Left)) ShowArrows(false, true);
}

void UIPBuildingStore::SlideRightTagBtns() {
    if (m_Tabs->SlideTo(UIStoreTabs::End::Right)) ShowArrows(true, false);
}

void UIPBuildingStore::ShowArrows(bool left, bool right) {
    m_ImgTagLeft->SetActive(left);
    m_ImgTagRight->SetActive(right);
}

// The list

void UIPBuildingStore::ChooseClass(int classBaseType, int classChildType) {
    // The tabs are rebuilt only when the class changes. m_NowBaseClass starts at -1, so the first
    // call, even for RootClass, counts as a change and sets up the title.
    if (std::exchange(m_NowBaseClass, classBaseType) != classBaseType) ShowTagBtns(classBaseType);
    m_ShowsStorage = classBaseType == StoreLabel::Decoration && classChildType == StoreLabel::StorageChild;
    // Both lists are emptied first, so at most one is filled afterwards, and RootClass leaves both
    // empty. The stacks are a copy that stays as it is until the next call, while the rows are
    // pointers into the store table and show later refreshes.
    m_ShowingStoreConfigList.clear();
    m_ShowingRecycleBuildingDataList.clear();
    if (m_ShowsStorage) {
        m_ShowingRecycleBuildingDataList = BuildingMgr::instance().pRecycleBuildingList();
    } else if (classBaseType != RootClass) {
        m_ShowingStoreConfigList = RowsOf(classBaseType, classChildType);
    }
}

// A row counts as seen once a cell has shown it, so the list must not pass over others on its way to the first.
void UIPBuildingStore::Refill(int firstIndex) {
    const int count = static_cast<int>(m_ShowsStorage ? ShownStacks().size() : ShownRows().size());
    m_Frame->Child("TxtRecycleTip")->SetActive(m_ShowsStorage && count == 0);
    m_List->SetTotalCount(count);
    // IndexOf gives -1 for a building that is not listed; the list then starts at the top.
    m_List->RefillCells(std::max(firstIndex, 0));
}

void UIPBuildingStore::ShowClass(int classBaseType, int classChildType) {
    ChooseClass(classBaseType, classChildType);
    Refill(FirstOfInterest(ShownRows()));
}

void UIPBuildingStore::ScrollToStoreItemByBuildingId(int buildingId) {
    const StoreConfigUnit* row = StoreConfigMgr::GetStoreConfigUnitByBuildConfId(buildingId);
    if (!row) return;
    GoToList(/*animated=*/false);
    // Goes around ShowClass, which would first fill the list at its own starting row and so mark
    // rows as seen that the player was not sent to.
    ChooseClass(row->m_Label, AllChildLabels);
    Refill(IndexOf(&StoreConfigUnit::m_RelevantBuildingId, buildingId));
}

void UIPBuildingStore::ScrollToStoreItem(int storeId) {
    const StoreConfigUnit* row = StoreConfigMgr::GetStoreConfigUnit(storeId);
    if (!row) return;
    GoToList(/*animated=*/false);
    ShowClass(row->m_Label);
    // A row that RowsOf filtered out has no index, and the list stays where ShowClass put it.
    if (const int index = IndexOf(&StoreConfigUnit::m_Id, storeId); index >= 0)
        m_List->ScrollToCell(index, ScrollSpeed);
}

// The field serves as the projection of the search, so one function looks up rows by goods id as
// well as by building id.
int UIPBuildingStore::IndexOf(int StoreConfigUnit::* field, int value) const {
    const auto found = std::ranges::find(ShownRows(), value, field);
    return found != ShownRows().end() ? static_cast<int>(found - ShownRows().begin()) : -1;
}

Ref<Node> UIPBuildingStore::GetStoreCellByBuildingId(int buildingId) const {
    return m_List->CellAt(IndexOf(&StoreConfigUnit::m_RelevantBuildingId, buildingId));
}

Ref<Node> UIPBuildingStore::GetStoreCellByStoreId(int storeId) const {
    return m_List->CellAt(IndexOf(&StoreConfigUnit::m_Id, storeId));
}

// Choosing

void UIPBuildingStore::OnClickStoreItem(StoreConfigUnit& storeUnit, const Image& priceIcon,
                                        const std::string& priceString) {
    BuildingMgr& town = BuildingMgr::instance();
    // Set on every pick. The rest is skipped while a guided placement is under way, so that no
    // second edit is begun, but the page closes in both cases.
    town.m_proConfigBuildId = storeUnit.m_RelevantBuildingId;
    if (!GuideMgrPart2::IsPlacingBuilding()) {
        Hud().pCurBuildingPrice = priceString;
        Hud().pPriceIcon->SetSprite(priceIcon.GetSprite());
        // Keeps the address of the row, which is possible because rows do not move once the table
        // is loaded.
        BuildingMgr::m_EditingStoreConfigUnit = &storeUnit;
        // The result is dereferenced unchecked: listed rows have passed IsOffered, which drops
        // those without a level 1 building.
        town.BeginEditNewBuilding(*BuildingConfigMgr::GetBuildingConfigUnit(storeUnit.m_RelevantBuildingId, 1));
        GuideHiveMgr::m_ClickConfirm = true;
        GuideMiracleMgr::m_ClickConfirm = true;
    }
    ClosePage();
}

void UIPBuildingStore::OnClickStoreItemRecycleBuilding(RecycleRecord record) {
    BuildingMgr::instance().BeginEditNewRecycleBuilding(std::move(record));
    // A building from storage has no price, so the text left by an earlier pick must not remain on
    // the HUD.
    Hud().pCurBuildingPrice.clear();
    ClosePage();
}

// Highlights

void UIPBuildingStore::setGlassMaskVisible_H(const Ref<Node>& rect, bool visible) {
    SetHighlight(rect, visible, "Btn_mask_H", {0.95f, 0.91f, 1});
}

void UIPBuildingStore::setGlassMaskVisible_V(const Ref<Node>& rect, bool visible) {
    SetHighlight(rect, visible, "Btn_mask_V", {0.92f, 0.95f, 1});
}

void UIPBuildingStore::SetHighlight(const Ref<Node>& rect, bool visible, std::string_view name, Vec3 scale) {
    if (!visible) return Tools::Destroy(rect->Find(name));
    // At most one frame of each name per node, so repeated calls do not stack copies. The frame is
    // cloned from a child of m_Frame with the same name, which must therefore exist.
    if (rect->Find(name)) return;
    const Ref<Node> frame = m_Highlights.emplace_back(m_Frame->Child(name)->Clone(rect));
    frame->SetName(std::string(name));
    frame->SetAsFirstSibling();
    frame->SetLocalScale(scale);
    frame->SetActive(true);
}

void UIPBuildingStore::ClearAllGlassMask() {
    // The member is emptied before the first frame is destroyed, so new highlights start from a
    // clean list.
    for (const Ref<Node>& frame : std::exchange(m_Highlights, {})) Tools::Destroy(frame);
}

}  // namespace tamwick
