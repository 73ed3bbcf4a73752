/*
 * Runs the shared strip: fills it with entries, sizes and scrolls its panel, slides it in and out,
 * and moves it between the HUD and a borrowing page. RefreshItemPanel rebuilds the entries unless
 * the list type is unchanged, and HideItemPanel forgets that type so the next opening refills.
 * Being visible and being open are separate: m_ChildListShow drops as soon as closing starts,
 * which also ends a stroke over the town, while `instance` lasts until OnHide. Delayed work runs
 * on two timers, each stopped before it is set again.
 */
#include "features/production/strip/ui_item_list.h"

#include "engine/canvas/scroll_view.h"
#include "engine/input/input.h"
#include "engine/scene/templates.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/production/strip/ui_item_unit.h"
#include "foundation/game_config.h"
#include "guide_state/guide_mgr.h"
#include "ui/tween/button_effects.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr int kMostWithoutScrolling = 6;
constexpr float kEntryWidth = 106;
constexpr float kPanelMargins = 164;
constexpr float kMinPanelWidth = 300;
constexpr float kMaxPanelWidth = 800;
constexpr float kParkedY = -200;
constexpr float kArrowThreshold = 40;
constexpr float kScrollDelay = 0.3f;
constexpr float kLaterShowDelay = 0.2f;

// For these types the same type may come with other ids, which the type comparison in
// RefreshItemPanel could not notice.
bool IsAlwaysRebuilt(EItemListType type) { return type == EItemListType::Breed || type == EItemListType::Product; }

}  // namespace

Ref<UIItemList> UIItemList::Get() { return UISystem::CreateAndGetUIPage<UIItemList>(); }

void UIItemList::HideIfShown() {
    if (instance) instance->HideItemPanel();
}

void UIItemList::CancelDrag() {
    if (pDragItemUnit) pDragItemUnit->pauseResetPointUp();
}

void UIItemList::OnCreateChild() {
    m_ItemsPanel = Child("Scroll View");
    m_ScrollListItems = Child<ScrollView>("Scroll View");
    m_RectListContent = Child("Scroll View/Viewport/Content");
    m_ImgLeftArrow = Child("Scroll View/ImageBG/LeftArrow");
    m_ImgRightArrow = Child("Scroll View/ImageBG/RightArrow");
    m_DragIcon = Child<Image>("DragIcon");
    // The cards ride on the drag icon, so it must have been looked up first.
    m_Tips.Bind(m_DragIcon->NodeRef());
    m_ItemsPanel->SetActive(false);

    // Presses on the tray go no further.
    EventPointerDownListener::Get(NodeRef());
    EventPointerUpListener::Get(NodeRef());
}

void UIItemList::OnShow() {
    instance = this;
    m_ChildListShow = true;
    ParkPanel(false);
}

void UIItemList::OnHide() {
    instance = nullptr;
    m_ChildListShow = false;
    m_DragIcon->node().SetActive(false);
}

void UIItemList::OnTick(float) {
    if (itemListCount > kMostWithoutScrolling && pVisible()) {
        const RectTransform& content = m_RectListContent->Rect();
        // Scrolling right moves the content to negative x, hence the sign. With 200 hidden in all
        // and 50 scrolled, both arrows show (50 and 150 are at least 40); at 170 scrolled only 30
        // remain and the right arrow goes.
        const float scrolled = -content.AnchoredPosition().x;
        const float hidden = content.Width() - m_RectListContent->Parent()->Rect().Width();
        m_ImgLeftArrow->SetActive(scrolled >= kArrowThreshold);
        m_ImgRightArrow->SetActive(hidden - scrolled >= kArrowThreshold);
    }
    // A second finger ends the drag as cancelled, not as a drop.
    if (Input::TouchCount() > 1) CancelDrag();
}

void UIItemList::SetMainPage(const Ref<Node>& parent) {
    m_MainPage = parent;
    SetParentToMainPage();
}

void UIItemList::LendTo(const Ref<Node>& parent, const std::vector<int>& ids, EItemListType type, StripHost host) {
    // Hidden before it changes parent, so the strip is not seen jumping; slideIn brings it back
    // after the delay.
    Hide();
    m_Host = std::move(host);
    node().SetParent(parent);
    RefreshItemPanel(ids, type);

    GameConfig::StopDelayDo(m_LaterShowTimer);
    const auto slideIn = [this] {
        AnimationShow();
        ScrollToStart();
    };
    m_LaterShowTimer = GameConfig::DelayDo(kLaterShowDelay, {this, slideIn});
}

void UIItemList::SetParentToMainPage() {
    // Without this, a page closed within 0.2 s of borrowing the strip would still see it slide in,
    // now under the HUD.
    GameConfig::StopDelayDo(m_LaterShowTimer);
    // Drops the page's callbacks, so later drags from the HUD no longer reach it.
    m_Host = {};
    Hide();
    node().SetParent(m_MainPage ? m_MainPage : UISystem::pUIRootRectTransform());
}

void UIItemList::ShowItemListByNoRepeatRefresh(const std::vector<int>& ids, EItemListType type) {
    const bool rebuilt = RefreshItemPanel(ids, type);
    // Already open with the same entries: replaying the slide would only disturb it.
    if (pVisible() && m_ChildListShow && !rebuilt) return;
    if (rebuilt || !pVisible()) AnimationShow();
    ShowItemPanel();
}

bool UIItemList::RefreshItemPanel(const std::vector<int>& ids, EItemListType type) {
    // The ids are not compared. A different set of the same kept type is ignored until
    // HideItemPanel has reset the type.
    if (type == m_PreListType && !IsAlwaysRebuilt(type)) return false;
    m_PreListType = type;
    itemListCount = static_cast<int>(ids.size());

    for (const Ref<Node>& entry : m_RectListContent->Children()) Tools::Destroy(entry);
    for (const int id : ids) {
        const Ref<Node> entry = Templates::Instantiate("UIPage/UIItemUnit", m_RectListContent);
        entry->SetName(fmt::format("Item_{}", id));
        Attach<UIItemUnit>(entry)->DoInit(id, this);
    }
    m_DragIcon->node().SetActive(false);
    m_ItemsPanel->SetActive(true);
    // An earlier stroke may have left the panel below the screen.
    ParkPanel(false);
    FitPanel();
    return true;
}

// A short list is centred. A long one starts at the left, and scrolls once it has slid in.
void UIItemList::FitPanel() {
    const bool scrolls = itemListCount > kMostWithoutScrolling;
    // Three entries want 3 * 106 + 164 = 482. One wants 270 and is widened to 300; six want
    // exactly 800, the maximum, so a seventh has to scroll.
    const float wanted = static_cast<float>(itemListCount) * kEntryWidth + kPanelMargins;
    m_ItemsPanel->Rect().SetWidth(std::clamp(wanted, kMinPanelWidth, kMaxPanelWidth));
    m_ImgLeftArrow->SetActive(scrolls);
    m_ImgRightArrow->SetActive(scrolls);

    RectTransform& content = m_RectListContent->Rect();
    // Anchors and pivot share one point, so an anchored x of 0 means centred for a short list and
    // flush left for a long one.
    const Vec2 top = scrolls ? RTInterPos::LeftTop : RTInterPos::CenterTop;
    content.SetAnchors(top, top);
    content.SetPivot(top);
    ScrollToStart();

    // Entries check this flag when a drag begins, so until the timer turns it on a sideways drag
    // cannot scroll the list.
    m_ScrollListItems->SetEnabled(false);
    GameConfig::StopDelayDo(m_ScrollTimer);
    if (!scrolls) return;
    m_ScrollTimer = GameConfig::DelayDo(kScrollDelay, {this, [this] { m_ScrollListItems->SetEnabled(true); }});
}

void UIItemList::ScrollToStart() {
    RectTransform& content = m_RectListContent->Rect();
    // Only x is reset; stopping the movement keeps leftover momentum from carrying the list away
    // again.
    content.SetAnchoredPosition({0, content.AnchoredPosition().y});
    m_ScrollListItems->StopMovement();
}

void UIItemList::ShowItemPanel() {
    m_ItemsPanel->SetActive(true);
    m_ChildListShow = true;
    const Ref<UIPMainGameMenu> hud = UIRootMgr::PAGE_MAIN_GAME_MENU;
    if (hud && !GuideMgr::pWasBeginGuide) hud->HideAllBottomBtns(false);
}

void UIItemList::HideItemPanel() {
    // Makes repeated calls harmless: the bottom buttons are brought back once for each closing.
    if (!m_ChildListShow) return;
    m_DragIcon->node().SetActive(false);
    // Halfway down, at -100 or lower, counts as parked. The panel is then out of view and is
    // hidden at once, with no slide.
    const bool parked = m_ItemsPanel->Rect().AnchoredPosition().y <= kParkedY / 2;
    parked ? Hide() : AnimationHide();
    m_ChildListShow = false;
    // Makes the next RefreshItemPanel rebuild even for the same type.
    m_PreListType = EItemListType::None;
    const Ref<UIPMainGameMenu> hud = UIRootMgr::PAGE_MAIN_GAME_MENU;
    if (hud && !GuideMgr::pWasBeginGuide) hud->ShowAllBottomBtns(false);
}

void UIItemList::ParkPanel(bool parked) { m_ItemsPanel->Rect().SetAnchoredPosition({0, parked ? kParkedY : 0}); }

void UIItemList::RefrashItemTips_Breed(int itemId) {
    m_Tips.RefrashItemTips_Breed(itemId);
    // Every entry rereads its own stock, not just the one for `itemId`.
    for (const auto& entry : m_RectListContent->GetAllInChildren<UIItemUnit>()) entry->RefreshFoodCount();
}

Ref<Node> UIItemList::FirstEntry() const {
    return m_RectListContent->ChildCount() > 0 ? m_RectListContent->Child(0) : nullptr;
}

void UIItemList::BreatheFirstEntry() {
    if (const Ref<Node> entry = FirstEntry()) entry->GetOrAdd<UITweenBreath>()->Play();
}

void UIItemList::StopBreathing() {
    if (const auto breath = UITweenBreath::Get(FirstEntry())) breath->Stop();
}

}  // namespace tamwick
