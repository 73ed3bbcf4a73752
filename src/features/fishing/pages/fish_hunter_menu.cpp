/*
 * Runs the main page of the fishing island: it plays the show and hide tweens of its buttons and
 * timing panel, passes taps and presses on to FishingMgr, and blinks the hit image. A flag beside
 * each tweened widget holds the state last asked for, so a repeated call plays nothing. The
 * buttons step aside for modal pages and for the tool strip, and both come back through
 * OnModalPageHide. Press and release handlers are put on the page's own node for the rod game and
 * taken off again when the page hides.
 */
#include "features/fishing/pages/fish_hunter_menu.h"

#include "engine/canvas/image.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "features/fishing/fishing_mgr.h"
#include "features/fishing/fishing_scene.h"
#include "features/fishing/pages/fish_book.h"
#include "features/fishing/pages/fish_tool_list.h"
#include "foundation/game_config.h"
#include "guide_state/feature_guides.h"
#include "town/map/tilemap_mgr.h"
#include "ui/tween/play_tween.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kHitBlinkStep = 0.2f;
// Six flips of 0.2 seconds last 1.2 seconds. The number is even, so an image that starts lit also
// ends lit, until HideFishingDrawHitImage turns it off.
constexpr int kHitBlinkSteps = 6;

void PlayNamed(const Ref<Node>& node, std::string_view name) {
    if (node) PlayTween::Play(node, name, true);
}

}  // namespace

void UIPFishHunterMainMenu::OnCreateChild() {
    m_BtnHome = Clickable("BtnHome", &UIPFishHunterMainMenu::OnPointerClick);
    m_BtnFishBook = Clickable("BtnFishBook", &UIPFishHunterMainMenu::OnPointerClick);
    m_RedPoint = Child("BtnFishBook/RedPoint");
    m_RectFishReadyPanel = Child("ImgFishReadyPanel");
    m_AreaHandle = Child("ImgFishReadyPanel/ImgArea");
    m_LineHandle = Child("ImgFishReadyPanel/ImgLine");
    m_AreaPos0 = Child("ImgFishReadyPanel/AreaPos0");
    m_AreaPos1 = Child("ImgFishReadyPanel/AreaPos1");
    m_LinePos0 = Child("ImgFishReadyPanel/LinePos0");
    m_LinePos1 = Child("ImgFishReadyPanel/LinePos1");
    for (int k = 0; k < 4; ++k) m_LineAreaPos[k] = Child(fmt::format("ImgFishReadyPanel/ImgArea/LineAreaPos{}", k));
    m_ScoreTip = Child("ImgScoreTip");
    m_TxtScoreTip = Child<Text>("ImgScoreTip/TxtScoreTip");
    m_TxtScoreTip2 = Child<Text>("ImgScoreTip/TxtScoreTip2");
    m_SliderFish = Child<Slider>("SliderFish");
    m_RectSlider = Child("SliderFish");
    m_Background = node().Get<Image>();
    // While no handlers are set the background must let touches through, or it would catch those
    // meant for what lies under the page.
    if (m_Background) m_Background->SetRaycastTarget(false);
}

void UIPFishHunterMainMenu::OnShow() {
    UIPageCore::OnShow();
    FishingMgr::instance().OnPageFishingMenuShow();
    if (m_ScoreTip) m_ScoreTip->SetActive(false);
    if (m_RectSlider) m_RectSlider->SetLocalPosition({0, -800, 0});
    RefreshFishBookRedPoint();
}

void UIPFishHunterMainMenu::OnHide() {
    UIPageCore::OnHide();
    // The page may close while the player is still pulling, so the handlers go before FishingMgr
    // is told.
    ClearPointDownAndUpHandle();
    FishingMgr::instance().OnPageFishingMenuHide();
}

// The badge is hidden at zero; otherwise its first child, if it has a text, shows the number. The
// fish book calls this as it hides, since browsing lowers the count.
void UIPFishHunterMainMenu::RefreshFishBookRedPoint() {
    if (!m_RedPoint) return;
    const int unseen = FishingMgr::instance().GetFishBookUnscanNum();
    m_RedPoint->SetActive(unseen >= 1);
    if (unseen >= 1 && m_RedPoint->ChildCount() > 0) {
        if (const Ref<Text> text = m_RedPoint->Child(0)->Get<Text>()) text->SetText(std::to_string(unseen));
    }
}

// The flag changes when the tween starts, not when it ends, so a Hide that arrives during the Show
// still plays.
void UIPFishHunterMainMenu::ShowBtnHome() {
    if (m_BtnHomeVisible) return;
    m_BtnHomeVisible = true;
    PlayNamed(m_BtnHome, "Show");
}

void UIPFishHunterMainMenu::HideBtnHome() {
    if (!m_BtnHomeVisible) return;
    m_BtnHomeVisible = false;
    PlayNamed(m_BtnHome, "Hide");
}

void UIPFishHunterMainMenu::ShowBtnFishBook() {
    if (m_BtnFishBookVisible) return;
    m_BtnFishBookVisible = true;
    PlayNamed(m_BtnFishBook, "Show");
}

void UIPFishHunterMainMenu::HideBtnFishBook() {
    if (!m_BtnFishBookVisible) return;
    m_BtnFishBookVisible = false;
    PlayNamed(m_BtnFishBook, "Hide");
}

void UIPFishHunterMainMenu::ShowFishReadyPanel() {
    if (m_FishReadyPanelVisible) return;
    m_FishReadyPanelVisible = true;
    PlayNamed(m_RectFishReadyPanel, "Show");
}

void UIPFishHunterMainMenu::HideFishReadyPanel() {
    if (!m_FishReadyPanelVisible) return;
    m_FishReadyPanelVisible = false;
    PlayNamed(m_RectFishReadyPanel, "Hide");
}

void UIPFishHunterMainMenu::ShowFishingDrawHitImage() {
    if (!m_AreaHandle || m_AreaHandle->ChildCount() == 0) return;
    m_AreaHandle->Child(0)->SetActive(true);
    // A second hit during a blink must stop the first sequence, or two of them would flip the same
    // image against each other.
    m_HitBlink.Stop();
    m_HitBlink = Start(CorBlinkHit());
}

Sequence UIPFishHunterMainMenu::CorBlinkHit() {
    for (int k = 0; k < kHitBlinkSteps; ++k) {
        co_await Seconds{kHitBlinkStep};
        // There is no check here: ShowFishingDrawHitImage has made sure of the child before it
        // starts the sequence.
        const Ref<Node> hit = m_AreaHandle->Child(0);
        hit->SetActive(!hit->ActiveSelf());
    }
}

void UIPFishHunterMainMenu::HideFishingDrawHitImage() {
    // Stopped first, since a later step of the blink would light the image again.
    m_HitBlink.Stop();
    if (m_AreaHandle && m_AreaHandle->ChildCount() > 0) m_AreaHandle->Child(0)->SetActive(false);
}

// Takes the bonus as a fraction. Up to 0.0001 counts as no bonus and picks a fixed pair of texts
// without a percentage.
void UIPFishHunterMainMenu::SetBigFishAddTxtTip(float bigFishAddScore) {
    if (!m_TxtScoreTip || !m_TxtScoreTip2) return;
    if (bigFishAddScore <= 0.0001f) {
        m_TxtScoreTip->SetText(GameConfig::GetString("Common.T63"));
        m_TxtScoreTip2->SetText(GameConfig::GetString("Common.T65"));
        return;
    }
    // The little extra over 0.1 keeps a bonus of exactly 10% in the lower wording despite float
    // rounding; 0.2 gets the other one.
    m_TxtScoreTip->SetText(GameConfig::GetString(bigFishAddScore <= 0.10001f ? "Common.T62" : "Common.T61"));
    // The cast cuts off decimals, so a product of 28.99998 is lifted to 29.00008 and shows 29%,
    // not 28%.
    const int percent = static_cast<int>(bigFishAddScore * 100 + 0.0001f);
    m_TxtScoreTip2->SetText(fmt::format("{}{}%", GameConfig::GetString("Common.T64"), percent));
}

void UIPFishHunterMainMenu::OnPointerClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    // While the map shows its marks, neither button leaves the page or opens the book.
    const bool marks = TilemapMgr::instance().pIsMarkShow();
    if (go == m_BtnHome) {
        if (!marks) FishingHunterBuilding::FishHunterToHome();
    } else if (go == m_BtnFishBook) {
        // Set before the test of the marks, so the flag goes up even when the book stays closed.
        GuideFishingMgr::m_ClickConfirm = true;
        if (!marks) UISystem::CreateAndGetUIPage<UIPFishBook>()->AnimationShow();
    }
}

void UIPFishHunterMainMenu::OnClickGround(const TileUnit& tile) {
    TileUnit ground;
    ground.xIdx = tile.xIdx;
    ground.yIdx = tile.yIdx;
    ground.pos = tile.pos;
    // The area is looked up from the tile's indexes and not taken from the tile passed in; fields
    // not copied here keep their defaults.
    ground.m_FishAreaId = TilemapMgr::GetFishingAreaIdByTilePos({tile.xIdx, tile.yIdx});
    FishingMgr::instance().OnClickFishingArea(ground);
}

void UIPFishHunterMainMenu::SetPointDownAndUpHandle() {
    if (m_Background) m_Background->SetRaycastTarget(true);
    EventPointerDownListener::Get(NodeRef())->onPointerDown =
        Handler([] { FishingMgr::instance().OnFishingPulling(); });
    EventPointerUpListener::Get(NodeRef())->onPointerUp = Handler([] { FishingMgr::instance().OnFishingRelease(); });
}

// Looks for listeners already on the node and accepts none, so it can run without a
// SetPointDownAndUpHandle before it, as happens when the page hides without a rod game.
void UIPFishHunterMainMenu::ClearPointDownAndUpHandle() {
    if (m_Background) m_Background->SetRaycastTarget(false);
    if (const Ref<EventPointerDownListener> down = node().Get<EventPointerDownListener>()) down->onPointerDown = {};
    if (const Ref<EventPointerUpListener> up = node().Get<EventPointerUpListener>()) up->onPointerUp = {};
}

void UIPFishHunterMainMenu::OnModalPageShow() {
    HideBtnHome();
    HideBtnFishBook();
    // Hiding the strip ends in OnModalPageHide too; the buttons stay away there as long as a modal
    // page is counted.
    if (const Ref<UIPFishToolList> list = UISystem::GetUIPage<UIPFishToolList>(); list && list->pVisible()) {
        list->AnimationHide();
    }
}

void UIPFishHunterMainMenu::OnModalPageHide() {
    // Closing one of several modal pages must not bring the buttons back, nor may they return
    // while a tool is in use, that is, with a current tool id of 1 or more.
    if (UISystem::pPageController().GetModalPageCnt() > 0 || FishingMgr::instance().pCurrToolId() >= 1) return;
    ShowBtnHome();
    ShowBtnFishBook();
}

}  // namespace tamwick
