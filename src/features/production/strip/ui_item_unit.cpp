#include "features/production/strip/ui_item_unit.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/scroll_view.h"
#include "engine/platform/screen.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/production/plants/farmland.h"
#include "features/production/strip/strip_tutorial.h"
#include "features/production/strip/ui_item_list.h"
#include "guide_state/tutorial.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "ui/tween/button_effects.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// How high the cards stand over the entry, and over the dragged icon.
constexpr float kCardRaise = 130;
constexpr float kSeedCardRaise = 110;
constexpr float kSeedCardRaiseWhileScrolling = 120;
constexpr Vec2 kRecipeCardOnIcon{0, 205};
constexpr Vec2 kSeedCardOnIcon{0, 185};
// A first movement this many times wider than high scrolls a long list.
constexpr float kScrollSlope = 3;

bool InMode(EGameUIMode mode) { return BuildingMgr::m_GameUIMode == mode; }

bool IsAbovePlayerLevel(const ItemConfigUnit& item) {
    if (PlayerMgr::pIsOpenAllItem || !(InMode(EGameUIMode::MainMenu) || InMode(EGameUIMode::ProductUI))) return false;
    return std::cmp_less(PlayerMgr::instance().pLvl(), item.m_LevelNeed);
}

}  // namespace

void UIItemUnit::DoInit(int goodsId, Ref<UIItemList> strip) {
    m_GoodsId = goodsId;
    m_ItemList = strip;
    EventPointerDownListener::Get(NodeRef())->onPointerDown = Handler(&UIItemUnit::OnPointerDown);
    EventDragListener::Get(NodeRef())->onDrag = Handler(&UIItemUnit::OnDragList);
    EventPointerUpListener::Get(NodeRef())->onPointerUp = Handler(&UIItemUnit::OnPointerUp);

    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(goodsId);
    m_IsEnable = !item || !IsAbovePlayerLevel(*item);
    m_Icon = Child<Image>("Icon");
    m_Icon->SetSprite(ItemConfigMgr::GetIcon(goodsId));
    m_Icon->SetGrey(!m_IsEnable);
    Child<UITweenClickPosition>("")->SetEnabled(m_IsEnable);
    Child<Text>("name")->SetText(item ? item->pName() : "");
    if (!item) {
        // A tool has no name below it.
        for (const char* part : {"Plate", "Icon"}) Child(part)->Rect().SetAnchoredPosition(Vec2(0));
    }

    m_BreedItemTips = Child("Breed_ItemTips");
    m_BreedItemTips->SetActive(InMode(EGameUIMode::BreedUI));
    RefreshFoodCount();
}

void UIItemUnit::RefreshFoodCount() {
    Child<Text>("Breed_ItemTips/TextCount")->SetText(std::to_string(ItemMgr::instance().GetItemCnt(m_GoodsId)));
}

void UIItemUnit::OnPointerDown() {
    UIItemList::CancelDrag();
    UIItemList::pDragItemUnit = this;
    ifNeedSetCameraCtrl = !std::exchange(CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA, true);
    if (GuideMgrPart1::pGuideProgress == PART_1_11) return;

    m_Gesture = Gesture::Pressed;
    m_Stroke = {};
    const bool isTool = m_GoodsId == ItemId::Harvest || m_GoodsId == ItemId::Axe || m_GoodsId == ItemId::Basket;
    GameConfig::PlayGameSound(isTool ? GameConfig::GetPickSickleSound() : GameConfig::GetPickProductItemSound());

    // The cards ride on the drag icon, so it is there from the start, unseen.
    const Ref<Image> dragIcon = m_ItemList->pDragIcon();
    dragIcon->SetSprite(m_Icon->GetSprite());
    dragIcon->SetAlpha(0);
    dragIcon->node().SetPosition(node().Position());
    dragIcon->node().SetActive(true);
    m_ItemList->Tips().HideCards();
    m_ItemList->Tips().p_Breed_ItemTips->SetActive(false);
    FillCard();
    ShowCard(kSeedCardRaise);
    m_ItemList->Host().pressed();
}

bool UIItemUnit::HasCard() const {
    if (!BuildingMgr::instance().pBuildingSelect()) return false;
    if (InMode(EGameUIMode::ProductUI)) return true;
    return InMode(EGameUIMode::MainMenu) && Farmland::IsCrop(m_GoodsId) && !StripTutorial::IsSowing();
}

void UIItemUnit::FillCard() {
    ItemTips& tips = m_ItemList->Tips();
    if (InMode(EGameUIMode::BreedUI)) tips.RefrashItemTips_Breed(m_GoodsId);
    if (!HasCard()) return;

    const BuildingConfigUnit& row = BuildingMgr::instance().pBuildingSelect()->pConfig();
    if (!m_IsEnable) {
        tips.RefreshItemTips_Lock(m_GoodsId);
    } else if (InMode(EGameUIMode::ProductUI)) {
        tips.RefreshItemTips_Product(row, m_GoodsId);
    } else {
        tips.RefrashItemTips_Farm(row, m_GoodsId);
    }
}

void UIItemUnit::ShowCard(float seedRaise) {
    if (!HasCard()) return;
    ItemTips& tips = m_ItemList->Tips();
    if (!m_IsEnable) {
        tips.ShowOver(tips.p_Lock_ItemTips, NodeRef(), kCardRaise);
    } else if (InMode(EGameUIMode::ProductUI)) {
        tips.ShowOver(tips.p_Product_ItemTips, NodeRef(), kCardRaise);
    } else {
        tips.ShowOver(tips.p_Farm_ItemTips, NodeRef(), seedRaise);
    }
}

void UIItemUnit::OnDragList(PointerEvent& event) {
    switch (m_Gesture) {
        case Gesture::Pressed: return DecideGesture(event);
        case Gesture::DragsIcon: return OnDrag_Icon(event);
        case Gesture::ScrollsList: return ScrollList(event);
        case Gesture::None: return;
    }
}

// By the whole way from the press, not by the last frame's step: a hand that sets off after resting on the entry
// moves a pixel or two a frame at first, and so small a step points almost anywhere.
void UIItemUnit::DecideGesture(PointerEvent& event) {
    const Vec2 way = event.position - event.pressPosition;
    if (way == Vec2(0)) return;
    const Ref<ScrollView> list = m_ItemList->p_ScrollListItems();
    const bool sideways = std::abs(way.x) >= kScrollSlope * std::abs(way.y);
    if (list->Enabled() && (sideways || !m_IsEnable)) {
        m_Gesture = Gesture::ScrollsList;
        list->OnBeginDrag(event);
    } else if (m_IsEnable) {
        // The way begins at the press: the first sample may already lie over a field or an animal.
        m_Gesture = Gesture::DragsIcon;
        OnBeginDrag_(event);
        OnDrag_Icon(event);
    } else {
        m_Gesture = Gesture::None;
    }
}

void UIItemUnit::ScrollList(PointerEvent& event) {
    m_ItemList->p_ScrollListItems()->OnDrag(event);
    MoveDragIcon(event.position);
    if (ifDragOutOfListRect(event.position)) {
        m_ItemList->Tips().HideCards();
    } else {
        ShowCard(kSeedCardRaiseWhileScrolling);
    }
}

void UIItemUnit::OnBeginDrag_(const PointerEvent& event) {
    m_Stroke.Begin(m_GoodsId);
    m_Way.Begin(event);
    m_ItemList->pDragIcon()->SetAlpha(1);
    m_Icon->node().SetActive(false);
    m_BreedItemTips->SetActive(false);
    m_ItemList->Tips().p_Breed_ItemTips->SetActive(InMode(EGameUIMode::BreedUI));
    StripTutorial::OnDragBegan();
}

void UIItemUnit::OnDrag_Icon(const PointerEvent& event) {
    const Vec2 finger = event.position;
    m_Way.Next(event);
    if (!m_ItemList->pDragIcon()->node().ActiveSelf()) return;
    if (InMode(EGameUIMode::MainMenu) && !GuideMgr::pWasBeginGuide) PanAtEdge(finger);
    MoveDragIcon(finger);

    ItemTips& tips = m_ItemList->Tips();
    tips.p_Product_ItemTips->Rect().SetAnchoredPosition(kRecipeCardOnIcon);
    tips.p_Farm_ItemTips->Rect().SetAnchoredPosition(kSeedCardOnIcon);
    const bool outside = ifDragOutOfListRect(finger);
    if (outside) tips.HideCards();

    if (BuildingMgr::instance().pIsDragingEditingBuilding) return;
    if (InMode(EGameUIMode::MainMenu)) {
        m_Stroke.MoveAlong(m_Way);
    } else {
        HoverAlong();
    }
}

// Each point of the way off the strip is shown to the page, in the order the finger passed them, so that a quick sweep
// feeds every animal under it and not only those where a frame happened to see the finger.
void UIItemUnit::HoverAlong() {
    m_Way.Walk([&](Vec2 point) {
        if (ifDragOutOfListRect(point)) m_ItemList->Host().hovered(m_GoodsId, point);
        // A page may end the drag, as when the barn lacks feed and a dialog offers it.
        return UIItemList::pDragItemUnit == this && m_Gesture == Gesture::DragsIcon;
    });
}

void UIItemUnit::OnPointerUp(PointerEvent& event) {
    if (UIItemList::pDragItemUnit != this) return;
    // The card of a locked entry goes with the finger, often before it could be read: a tap or a drag that did
    // nothing leaves the words behind for a moment.
    const bool locked = !m_IsEnable && HasCard();
    const Gesture gesture = EndPress();
    if (locked) SayWhenItOpens();
    if (gesture == Gesture::ScrollsList) m_ItemList->p_ScrollListItems()->OnEndDrag(event);
    if (gesture == Gesture::DragsIcon) {
        OnEndDrag_(ifDragOutOfListRect(event.position), false);
        StripTutorial::ReportFieldsDone();
    }
    StripTutorial::OnReleased();
}

void UIItemUnit::pauseResetPointUp() {
    const Gesture gesture = EndPress();
    if (gesture == Gesture::ScrollsList) {
        PointerEvent none;
        m_ItemList->p_ScrollListItems()->OnEndDrag(none);
    }
    if (gesture == Gesture::DragsIcon) OnEndDrag_(false, true);
    StripTutorial::OnReleased();
}

// The strip may close under the finger, and then no release arrives.
void UIItemUnit::OnDisable() {
    if (UIItemList::pDragItemUnit != this) return;
    EndPress();
    StripTutorial::OnReleased();
}

UIItemUnit::Gesture UIItemUnit::EndPress() {
    UIItemList::pDragItemUnit = nullptr;
    if (std::exchange(ifNeedSetCameraCtrl, false)) CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = false;
    m_CorOutCameDrag.Stop();
    PutIconBack();
    return std::exchange(m_Gesture, Gesture::None);
}

void UIItemUnit::PutIconBack() {
    if (!m_ItemList || !m_Icon) return;
    m_ItemList->pDragIcon()->node().SetActive(false);
    m_Icon->node().SetActive(true);
    m_BreedItemTips->SetActive(InMode(EGameUIMode::BreedUI));
    RefreshFoodCount();
}

void UIItemUnit::OnEndDrag_(bool isSure, bool keepSelection) {
    if (m_Stroke.HasWorked()) {
        if (!keepSelection) BuildingMgr::instance().pBuildingSelect(nullptr);
        m_ItemList->HideItemPanel();
    } else {
        m_ItemList->ParkPanel(false);
    }
    StripTutorial::OnDragEnded(isSure, m_Stroke.HasWorked());
    m_ItemList->Host().dropped(isSure, m_GoodsId);
}

void UIItemUnit::SayWhenItOpens() const {
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(m_GoodsId);
    if (!item) return;
    const std::string words = GameConfig::GetString("UIItemList.Locked", item->pName(), item->m_LevelNeed);
    Hud().CreateTipsTextUI(NodeRef()->Position(), words, 0, kCardRaise);
}

bool UIItemUnit::ifDragOutOfListRect(Vec2 finger) const {
    return !Canvases::ContainsScreenPoint(m_ItemList->p_ItemsPanel(), finger);
}

void UIItemUnit::MoveDragIcon(Vec2 finger) {
    m_ItemList->pDragIcon()->node().SetLocalPosition({Canvases::ScreenToLocal(m_ItemList->NodeRef(), finger), 0});
}

void UIItemUnit::PanAtEdge(Vec2 finger) {
    m_PanStep = TownStroke::EdgePanStep(finger, Vec2(Screen::Size()));
    if (m_PanStep == Vec3(0)) {
        m_CorOutCameDrag.Stop();
    } else if (!m_CorOutCameDrag.Running()) {
        m_CorOutCameDrag = Start(CorOutCameDrag());
    }
}

Sequence UIItemUnit::CorOutCameDrag() {
    while (true) {
        CameraCtrl& camera = CameraCtrl::instance();
        const Vec3 target = camera.pCameraTarget()->Position() + m_PanStep;
        camera.MoveTo(target, ECamMoveMethod::Linear, CameraCtrl::kKeepZoom, 0);
        co_await NextFrame{};
    }
}

}  // namespace tamwick
