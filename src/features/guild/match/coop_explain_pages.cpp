/*
 * Drives two modal help pages and a small popup that hangs on week markers. The paged help keeps
 * its place in m_PageIdx: a click changes it, then RefreshUI switches the page body and
 * RefreshPageFlag the arrows and dots. The second page fills in the task and chest limits of five
 * ranks when it is shown. The popup is a component that Init puts on a marker; a tap builds a cell
 * under the UI root, fills it from the guild's figures for that week and records the tip in a
 * shared static, through which HideOpen finds it.
 */
#include "features/guild/match/coop_explain_pages.h"

#include <fmt/format.h>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/settings.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/match/uip_coop_active.h"
#include "features/guild/tasks/trial_config.h"
#include "foundation/game_config.h"
#include "ui/events/listeners.h"
#include "ui/tween/play_tween.h"
#include "ui/ui.h"

namespace tamwick {

TAMWICK_COMPONENT(UIPCoopActExplain);
TAMWICK_COMPONENT(UIPCoopActLvExplain);
TAMWICK_COMPONENT(UICoopActProgressTip);

void UIPCoopActExplain::Open() { UISystem::CreateAndGetUIPage<UIPCoopActExplain>()->AnimationShow(); }

void UIPCoopActExplain::OnCreateChild() {
    m_ImgClose = Clickable("ImgClose");
    m_ImgPagePrev = Clickable("ImgPagePrev");
    m_ImgPageNext = Clickable("ImgPageNext");
    // Nodes are named from 1 while the arrays count from 0: ImgPageFlag1 is index 0 and Page11 is
    // index 10.
    for (int i = 0; i < DOTS; ++i) m_ImgPageFlagList[i] = Child<Image>(fmt::format("ImgPageFlag{}", i + 1));
    for (int i = 0; i < PAGES; ++i) m_RectPageList[i] = Child(fmt::format("Page{}", i + 1));
}

void UIPCoopActExplain::OnShow() {
    // m_PageIdx is not reset here, so the same page object shown again opens where the reader left
    // it.
    RefreshUI(m_PageIdx);
    UIModalPage::OnShow();
}

// The body follows the argument but the arrows and dots follow m_PageIdx, so a caller must update
// m_PageIdx first and pass that same value.
void UIPCoopActExplain::RefreshUI(int page) {
    for (int i = 0; i < PAGES; ++i) m_RectPageList[i]->SetActive(i == page);
    RefreshPageFlag();
}

void UIPCoopActExplain::RefreshPageFlag() {
    m_ImgPagePrev->SetActive(m_PageIdx > 0);
    m_ImgPageNext->SetActive(m_PageIdx < PAGES - 1);
    // The middle dot stands for the seven pages of the task rules.
    const int lit = m_PageIdx <= 1 ? m_PageIdx : m_PageIdx <= 8 ? 2 : m_PageIdx - 6;
    // Pages 0 and 1 light their own dots; page 9 lights 9 - 6 = 3 and page 10 lights 10 - 6 = 4,
    // the last dot.
    for (int i = 0; i < DOTS; ++i)
        m_ImgPageFlagList[i]->SetSprite(GameConfig::GetSprite(i == lit ? "fanye2" : "fanye1"));
}

void UIPCoopActExplain::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_ImgClose) {
        ClosePage();
    } else if (go == m_ImgPagePrev && m_PageIdx >= 1) {
        RefreshUI(--m_PageIdx);
    } else if (go == m_ImgPageNext && m_PageIdx <= PAGES - 2) {
        RefreshUI(++m_PageIdx);
    }
}

void UIPCoopActLvExplain::Open() { UISystem::CreateAndGetUIPage<UIPCoopActLvExplain>()->AnimationShow(); }

void UIPCoopActLvExplain::OnCreateChild() {
    m_BtnClose = Clickable("Kuang/BtnClose");
    for (int rank = 0; rank < 5; ++rank) {
        m_TaskNum[rank] = Child<Text>(fmt::format("Group/ImgRank{}/T1/TxtNum", rank));
        m_ChestNum[rank] = Child<Text>(fmt::format("Group/ImgRank{}/T2/TxtNum", rank));
    }
}

void UIPCoopActLvExplain::OnShow() {
    UIModalPage::OnShow();
    ShowBoxList();
}

void UIPCoopActLvExplain::ShowBoxList() {
    for (int rank = 4; rank >= 0; --rank) {
        m_TaskNum[rank]->SetText(std::to_string(TrialLevelConfigMgr::GetCooTaskMaxNumByCooRank(rank)));
        m_ChestNum[rank]->SetText(std::to_string(TrialLevelConfigMgr::GetCooTaskChestMaxNumByCooRank(rank)));
    }
}

void UIPCoopActLvExplain::OnClick(PointerEvent&, Ref<Node> go) {
    if (pVisible() && go == m_BtnClose) ClosePage();
}

// May be called again for the same marker: the component and its click listener are added once,
// while the week and offset are replaced each time.
Ref<UICoopActProgressTip> UICoopActProgressTip::Init(const Ref<Node>& marker, int weekIdx, Vec2 offset) {
    Ref<UICoopActProgressTip> tip = marker->Get<UICoopActProgressTip>();
    if (!tip) {
        tip = marker->Add<UICoopActProgressTip>();
        // The marker's graphic has to be a raycast target, or pointer clicks would not land on it.
        if (const auto graphic = marker->Get<Graphic>()) graphic->SetRaycastTarget(true);
        EventClickListener::Get(marker)->onPointerClick = {
            tip.Get(), [tip = tip.Get()](PointerEvent&, Ref<Node>) { tip->OnOpen(); }};
    }
    tip->DoInit(weekIdx, offset);
    return tip;
}

Ref<UICoopActProgressTip> UICoopActProgressTip::Get(const Ref<Node>& marker) {
    return marker->Get<UICoopActProgressTip>();
}

Ref<UICoopActProgressTip> UICoopActProgressTip::Clear(const Ref<Node>& marker) {
    const Ref<UICoopActProgressTip> tip = marker->Get<UICoopActProgressTip>();
    if (tip) tip->Destroy();
    return tip;
}

void UICoopActProgressTip::DoInit(int weekIdx, Vec2 offset) {
    m_WeekIdx = weekIdx;
    m_OffSet = offset;
}

// Does nothing when the guild has no task data or no figures for this week. A cell that is still
// open is reused, so repeated taps don't stack copies.
void UICoopActProgressTip::OnOpen() {
    const CooperativeTaskData* tasks = CooperativeBuilding::instance->pMyCooTasks();
    const CooperativeWeekStastics* week = tasks ? tasks->GetWeekStastics(m_WeekIdx) : nullptr;
    if (!week) return;
    if (!m_GoUICell) m_GoUICell = Templates::Instantiate(TEMPLATE, UISystem::pUIRootRectTransform());
    // The position is taken afresh from the marker before the offset is added, so repeated taps
    // don't move the cell further each time.
    m_GoUICell->SetPosition(node().Position());
    RectTransform& rect = m_GoUICell->Rect();
    rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2(0, m_OffSet.y));
    const auto text = [this](std::string_view path) { return m_GoUICell->Find(path)->Get<Text>(); };
    text("T1/Txt")->SetText(fmt::format("{:.2f}", week->m_TotalPoints));
    text("T2/Txt")->SetText(std::to_string(week->m_TaskerNum));
    const int chests =
        TrialLevelConfigMgr::GetCooTaskChestMaxNumByCooRank(CooperativeBuilding::instance->GetMyCooRank());
    text("T3/Txt")->SetText(fmt::format("{}/{}", week->m_ChestNum, chests));
    m_CoopProgressTip = Ref<UICoopActProgressTip>(this);
    // Like the guild popups, the figures go with the next touch anywhere.
    if (const auto page = UISystem::GetUIPage<UIPCoopActive>()) page->CheckHideTips();
    PlayTween::Play(m_GoUICell, "Show", true);
}

void UICoopActProgressTip::HideOpen() {
    if (m_CoopProgressTip) m_CoopProgressTip->Hide();
}

// OnOpen builds a new cell only when m_GoUICell is empty, so the reference must be dropped
// together with the node.
void UICoopActProgressTip::Hide() { DestroyAndForget(m_GoUICell); }

// The cell's parent is the UI root, not the marker, so it would stay on screen if the marker alone
// were switched off.
void UICoopActProgressTip::OnDisable() { Hide(); }

}  // namespace tamwick
