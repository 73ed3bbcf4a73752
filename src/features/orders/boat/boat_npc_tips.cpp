/*
 * Shows a small page about the boat in one of two modes: a plain help text, or the state of the
 * three groups with the choice to send the boat. The static openers set the mode and the flags to
 * copy before the page is shown, and OnShow builds the content from them. The number of loaded
 * groups then decides the texts, the buttons and what a tap on the background does.
 */
#include "features/orders/boat/boat_npc_tips.h"

#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/boat/boat_order_page.h"
#include "foundation/time_helper.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

BoatOrderMgr& Mgr() { return BoatOrderMgr::instance(); }

// Works from the current position, so calls add up: 30 twice is 60.
void MoveDown(const Ref<Node>& node, float by) {
    RectTransform& rect = node->Rect();
    rect.SetAnchoredPosition(rect.AnchoredPosition() - Vec2(0, by));
}

}  // namespace

void UIPBoatOrderNPCTips::ShowWithData(const std::array<GroupAwardUI, 3>* awardUI) {
    // A visible page is hidden and set up again, so that it shows the current state. ShowWithHelp
    // instead leaves a visible page as it is.
    if (const Ref<UIPBoatOrderNPCTips> open = UISystem::GetUIPage<UIPBoatOrderNPCTips>(); open && open->pVisible()) {
        open->Hide();
    }
    const Ref<UIPBoatOrderNPCTips> page = UISystem::CreateAndGetUIPage<UIPBoatOrderNPCTips>();
    Mgr().m_PageNPCTips = page;
    // Without `awardUI` this stays empty and OnShow makes no copies, so flags from an earlier
    // opening cannot return.
    page->m_AwardUIFromMainPage.reset();
    if (awardUI) {
        std::array<Ref<Node>, 3> flags;
        for (int n = 0; n < 3; ++n) flags[n] = (*awardUI)[n].m_ImgAwardFlag->NodeRef();
        page->m_AwardUIFromMainPage = flags;
    }
    page->m_WithHelp = false;
    page->AnimationShow();
}

void UIPBoatOrderNPCTips::ShowWithHelp() {
    if (const Ref<UIPBoatOrderNPCTips> open = UISystem::GetUIPage<UIPBoatOrderNPCTips>(); open && open->pVisible()) {
        return;
    }
    const Ref<UIPBoatOrderNPCTips> page = UISystem::CreateAndGetUIPage<UIPBoatOrderNPCTips>();
    // OnShow returns early in help mode, so what is shown and hidden here stays that way.
    page->m_TxtHelp->SetActive(true);
    for (const Ref<Node>& hidden : {page->m_BtnClose, page->m_BtnSend, page->m_AllGroupAwardRoot,
                                    page->m_TxtLeftTip->NodeRef(), page->m_TxtTile->NodeRef()}) {
        hidden->SetActive(false);
    }
    page->m_WithHelp = true;
    page->AnimationShow();
}

void UIPBoatOrderNPCTips::OnCreateChild() {
    m_BtnSend = Clickable("ImgBg/BtnSend");
    m_BtnClose = Clickable("ImgBg/BtnClose");
    m_AllGroupAwardRoot = Child("ImgBg/ImgAwardPanel");
    for (int n = 0; n < 3; ++n) m_GroupAwardRoot[n] = Child(fmt::format("ImgBg/ImgAwardPanel/GroupAward{}", n + 1));
    m_TxtLeftTip = Child<Text>("ImgBg/Text");
    m_TxtHelp = Child("ImgBg/TxtHelp");
    m_TxtTile = Child<Text>("ImgBg/TxtTile");
}

void UIPBoatOrderNPCTips::OnShow() {
    UIModalPage::OnShow();
    if (m_WithHelp) return;
    m_TxtHelp->SetActive(false);
    const int complete = Mgr().pCurrGroupLoadedNum();
    if (m_AwardUIFromMainPage) {
        // Groups count as done from the front: with one loaded, the first copy gets "dagou" and
        // the other two "guanbi". The copy takes over the position, scale, grey and colour of the
        // flag on the main page, so each is reset to suit its new parent.
        for (int n = 0; n < 3; ++n) {
            const Ref<Node>& flag = (*m_AwardUIFromMainPage)[n];
            if (!flag) continue;
            const Ref<Node> copy = flag->Clone(m_GroupAwardRoot[n]);
            copy->SetActive(true);
            copy->SetLocalPosition(Vec3(0));
            copy->SetLocalScale(Vec3(1));
            const Ref<Image> picture = copy->Get<Image>();
            picture->SetSprite(GameConfig::GetSprite(n < complete ? "dagou" : "guanbi"));
            picture->SetGrey(false);
            picture->SetColor(Color::White());
            m_GroupAwardUIGO[n] = copy;
        }
    }
    // While a group is still open, the player sees the remaining time and can choose between
    // sending and closing.
    if (complete < 3) {
        m_TxtTile->SetText(GameConfig::GetString("Common.T75"));
        const auto wait = static_cast<float>(Mgr().pRefreshTime());
        m_TxtLeftTip->SetText(GameConfig::GetString(
            "Common.T78", TimeHelper::GetMatchTimeStringEx(wait, PlayerMgr::instance().pLanguage())));
        return;
    }
    m_TxtTile->SetText(GameConfig::GetString("Common.T76"));
    m_TxtLeftTip->SetText(GameConfig::GetString("Common.T77"));
    // With all three loaded there is nothing to choose, so both buttons go and the rest moves down
    // into their space. A tap on the background then sends the boat.
    m_BtnClose->SetActive(false);
    m_BtnSend->SetActive(false);
    MoveDown(m_AllGroupAwardRoot, 30);
    MoveDown(m_TxtLeftTip->NodeRef(), 30);
    MoveDown(m_TxtTile->NodeRef(), 25);
}

void UIPBoatOrderNPCTips::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_BtnSend) {
        Mgr().Send(false, 0);
    } else if (go == m_BtnClose) {
        ClosePage();
    }
}

void UIPBoatOrderNPCTips::OnClickModalBackground() {
    // The help mode is tested first, so reading the help never sends a boat, even a full one.
    if (m_WithHelp || Mgr().pCurrGroupLoadedNum() < 3) {
        ClosePage();
    } else {
        Mgr().Send(false, 0);
    }
}

}  // namespace tamwick
