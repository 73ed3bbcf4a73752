/*
 * Drives three pages of the fair event: the main page with its two tabs, the play page that yields
 * a score, and the explanation with its turning pictures. Each page stores its nodes in
 * OnCreateChild, and the later methods write to those references. Clicks reach OnClick as the node
 * that was hit, which is compared with the stored buttons. The main page registers itself with
 * EventGameBuilding while it is shown, and the play page hands that building its score on closing.
 * The tab colouring is a free function because the ranking page uses it too.
 */
#include "features/events/pages/event_page.h"

#include "engine/base/random.h"
#include "features/events/event_game_building.h"
#include "features/events/pages/event_award_pages.h"
#include "features/events/pages/event_rank_page.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/time_helper.h"
#include "player/player_mgr.h"
#include "ui/page/block_op.h"
#include "ui/ui.h"
#include "ui/widgets/tab_motion.h"

namespace tamwick {
namespace {

// Height given to a tab that is not chosen; the chosen one gets 1, so the others stand a tenth
// lower.
constexpr float kOtherTabHeight = 0.9f;
constexpr float kOtherTabGrey = 0.75f;
constexpr float kNoTicketsBlock = 1;

template <class Page>
void OpenPage() {
    UISystem::CreateAndGetUIPage<Page>()->AnimationShow();
}

// The same "Show" tween serves for entrance and exit: forward brings the figure in, backward takes
// it out. A null figure is skipped.
void PlayShow(const Ref<Node>& figure, bool forward) {
    if (figure) PlayTween::Play(figure, "Show", forward);
}

}  // namespace

// The index counts from 0 while the pages number their tabs from 1, so callers pass tab - 1: tab 2
// becomes index 1. Null entries are skipped but still use up their index.
void ShowEventTabs(std::span<const Ref<Node>> tabs, int chosenIdx) {
    for (int k = 0; k < std::ssize(tabs); ++k) {
        const Ref<Node>& tab = tabs[k];
        if (!tab) continue;
        const bool chosen = k == chosenIdx;
        if (const Ref<Image> image = tab->Get<Image>()) {
            image->SetColor(chosen ? Color::White() : Color::Grey(kOtherTabGrey));
        }
        chosen ? TabMotion::Select(tab, 1) : TabMotion::Deselect(tab, kOtherTabHeight);
    }
}

// The event page

void UIPActiveGame::OnCreateChild() {
    m_BtnClose = Clickable("ImgRoot/PanelBG/BtnClose");
    m_BtnQue = Clickable("ImgRoot/PanelBG/BtnQue");
    m_BtnClass1 = Clickable("ImgRoot/TagBtns/Btn1");
    m_BtnClass2 = Clickable("ImgRoot/TagBtns/Btn2");
    // This order is the tab order, since ClickTab(n) lights entry n - 1.
    m_AllAdroningBtnList = {m_BtnClass1, m_BtnClass2};
    m_Page1 = Child("ImgRoot/PanelBG/Page1");
    m_Page2 = Child("ImgRoot/PanelBG/Page2");
    m_Page2->SetActive(false);
    m_TextRemainActiveTime = Child<Text>("ImgRoot/PanelBG/Page1/TimeBG/TxtTime");
    m_ImgBtnChest = Clickable("ImgRoot/PanelBG/Page1/IconChest");
    m_BtnPlay = Clickable("ImgRoot/PanelBG/Page1/Img/BtnPlay");
    m_BtnRank = Clickable("ImgRoot/PanelBG/Page2/BtnRank");
    m_ScrollCurRankListContent_P2 = Child("ImgRoot/PanelBG/Page2/ScrollBG/Content/CurRank_Content");
    m_RectRankTitle_P2 = Child("ImgRoot/PanelBG/Page2/ScrollTitle/Content");
    m_NPC = Child("NPC");
}

void UIPActiveGame::OnShow() {
    PlayShow(m_NPC, true);
    // The static pointer is how the page is found while it is open; OnHide takes it back.
    EventGameBuilding::m_PageActiveGame = this;
    UIModalPage::OnShow();
    // Both tabs start grey, then ClickTab turns the first one white. Both tab nodes must carry an
    // Image here, as it is used without a check.
    for (const Ref<Node>& tab : m_AllAdroningBtnList) tab->Get<Image>()->SetColor(Color::Grey(kOtherTabGrey));
    ClickTab(1);
}

void UIPActiveGame::OnHide() {
    PlayShow(m_NPC, false);
    // Cleared only while it still points here, so that hiding this page cannot unregister another
    // one that has registered since.
    if (EventGameBuilding::m_PageActiveGame == this) EventGameBuilding::m_PageActiveGame = nullptr;
    UIModalPage::OnHide();
}

void UIPActiveGame::OnClickModalBackground() {
    if (!pVisible()) return;
    // The figure starts to leave at the tap itself. OnHide plays the same exit, which covers a
    // page hidden in another way.
    PlayShow(m_NPC, false);
    ClosePage();
}

void UIPActiveGame::ClickTab(int tab) {
    m_ShowingLabel = tab;
    if (tab == 2) {
        m_Page1->SetActive(false);
        m_Page2->SetActive(true);
        // The exchange gives back the old flag, so the strip sequence starts at the first visit to
        // tab 2 and later visits leave it alone. A second one would move the same strip twice a
        // frame.
        if (!std::exchange(m_StripStarted, true)) m_CorUpdateRankTitle = Start(CorUpdateRankTitle());
    } else {
        m_Page1->SetActive(true);
        m_Page2->SetActive(false);
    }
    ShowEventTabs(m_AllAdroningBtnList, tab - 1);
}

void UIPActiveGame::OnTimeUpdate(float seconds) {
    // The server ends the event; until its word comes the clock stands at nothing left.
    const float left = std::max(0.0f, seconds);
    m_TextRemainActiveTime->SetText(TimeHelper::GetMatchTimeStringEx(left, PlayerMgr::instance().pLanguage()));
}

// The title strip of the second tab follows the list up and down.
Sequence UIPActiveGame::CorUpdateRankTitle() {
    // Runs without an end of its own and idles while the second tab is hidden, because both nodes
    // are then inactive. The wait at the bottom hands control back each frame; without it the loop
    // would never return.
    while (true) {
        const Ref<Node>& content = m_ScrollCurRankListContent_P2;
        const Ref<Node>& strip = m_RectRankTitle_P2;
        if (content && strip && content->ActiveInHierarchy() && strip->ActiveInHierarchy()) {
            // Moving the strip to the list's world position lets the engine work out that height
            // in the strip's own local space. Then the old x and z are put back. With a kept (12,
            // 0, 0) and a moved (40, -85, 3) the strip ends at (12, -85, 0).
            const Vec3 kept = strip->LocalPosition();
            strip->SetPosition(content->Position());
            strip->SetLocalPosition(Vec3(kept.x, strip->LocalPosition().y, kept.z));
        }
        co_await NextFrame{};
    }
}

void UIPActiveGame::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_BtnClose) {
        ClosePage();
    } else if (go == m_BtnClass1) {
        ClickTab(1);
    } else if (go == m_BtnClass2) {
        ClickTab(2);
    } else if (go == m_BtnQue) {
        OpenPage<UIPActiveExplain_Bubblegum>();
    } else if (go == m_BtnRank) {
        OpenPage<UIPActivePointRank>();
    } else if (go == m_ImgBtnChest) {
        OpenPage<UIPEventGameAwardList>();
    } else if (go == m_BtnPlay) {
        OnClickPlay();
    }
}

void UIPActiveGame::OnClickPlay() {
    const Ref<EventGameBuilding> fair = EventGameBuilding::instance;
    // The play page opens only after the building has agreed to begin. A refusal and a missing
    // building both end in the same tip.
    if (fair && fair->BeginPlayEventGame()) {
        OpenPage<UIPPlayActiveGame>();
        return;
    }
    Hud().CreateTipsTextUI(NodeRef()->Position(), GameConfig::GetString("EventGame.NoTickets"), 0, 0);
    UISystem::pUIBlockOP().Begin(kNoTicketsBlock);
}

// The play page

void UIPPlayActiveGame::OnCreateChild() {
    m_BtnFinish = Clickable("ImgRoot/PanelBG/Page1/Img/BtnFinish");
    m_BtnQue = Clickable("ImgRoot/ImgTop/BtnQue");
    m_BtnPlay = Clickable("ImgRoot/PanelBG/Page1/Img/BtnPlay");
    m_TextScore = Child<Text>("ImgRoot/PanelBG/Page1/Img/BtnPlay/Root/TxtNum");
}

void UIPPlayActiveGame::OnShow() {
    UIModalPage::OnShow();
    // A page closed without any draw therefore books START_SCORE.
    SetScore(START_SCORE);
}

// Keeps the number and its label in step. Finish books m_GameScore, so a change of score should go
// through here.
void UIPPlayActiveGame::SetScore(int score) {
    m_GameScore = score;
    m_TextScore->SetText(std::to_string(score));
}

void UIPPlayActiveGame::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_BtnPlay) {
        // A draw replaces the score and adds nothing to it: 130 followed by 115 leaves 115 to be
        // booked.
        SetScore(Random::Range(START_SCORE, SCORE_LIMIT));
    } else if (go == m_BtnFinish) {
        Finish();
    } else if (go == m_BtnQue) {
        OpenPage<UIPActiveExplain_Bubblegum>();
    }
}

void UIPPlayActiveGame::OnClickModalBackground() {
    if (pVisible()) Finish();
}

// A close books the score once, however the page is closed.
void UIPPlayActiveGame::Finish() {
    // The flag is raised before ClosePage runs, so a second tap, or a call that comes back here
    // during the closing, returns at once.
    if (std::exchange(m_Booked, true)) return;
    ClosePage();
    if (EventGameBuilding::instance) EventGameBuilding::instance->FinishGame(m_GameScore);
}

// The explanation page

void UIPActiveExplain_Bubblegum::OnCreateChild() {
    // Node names count from 1 and the arrays from 0: k = 0 takes ImgPageFlag1 and Page1, k = 4
    // takes ImgPageFlag5 and Page5.
    for (int k = 0; k < PAGE_COUNT; ++k) {
        m_ImgPageFlagList[k] = Child<Image>(fmt::format("Dialog/ImgPageFlag{}", k + 1));
        m_RectPageList[k] = Child(fmt::format("Dialog/Group/Page{}", k + 1));
    }
    m_ImgPagePrev = Clickable("Dialog/ImgPagePrev");
    m_ImgPageNext = Clickable("Dialog/ImgPageNext");
    m_NowNPC = Child("NPC");
}

void UIPActiveExplain_Bubblegum::OnShow() {
    RefreshUI(m_PageIdx);
    m_NowNPC->SetActive(true);
    PlayShow(m_NowNPC, true);
    UIModalPage::OnShow();
    GameConfig::PlayGameSound(GameConfig::GetBuildingTipNPCPageShowSound());
}

// An index out of range lands on the nearest picture: -1 gives 0 and 7 gives 4. m_PageIdx has to
// be set before RefreshPageFlag, which reads it for the arrows and marks.
void UIPActiveExplain_Bubblegum::RefreshUI(int idx) {
    m_PageIdx = std::clamp(idx, 0, PAGE_COUNT - 1);
    for (int k = 0; k < PAGE_COUNT; ++k) m_RectPageList[k]->SetActive(k == m_PageIdx);
    RefreshPageFlag();
}

void UIPActiveExplain_Bubblegum::RefreshPageFlag() {
    // Each arrow disappears where it has nowhere to lead: the left one at index 0, the right one
    // at index 4.
    m_ImgPagePrev->SetActive(m_PageIdx > 0);
    m_ImgPageNext->SetActive(m_PageIdx < PAGE_COUNT - 1);
    for (int k = 0; k < PAGE_COUNT; ++k) {
        m_ImgPageFlagList[k]->SetSprite(GameConfig::GetSprite(k == m_PageIdx ? "fanye2" : "fanye1"));
    }
}

void UIPActiveExplain_Bubblegum::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_ImgPagePrev && m_PageIdx >= 1) {
        RefreshUI(m_PageIdx - 1);
    } else if (go == m_ImgPageNext && m_PageIdx <= PAGE_COUNT - 2) {
        RefreshUI(m_PageIdx + 1);
    }
}

void UIPActiveExplain_Bubblegum::OnClickModalBackground() {
    if (!pVisible()) return;
    PlayShow(m_NowNPC, false);
    ClosePage();
}

}  // namespace tamwick
