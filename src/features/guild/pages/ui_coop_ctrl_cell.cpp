/*
 * Gives a member's row a small panel of actions and carries out the one chosen. Init attaches or
 * reuses the component on the row; a click on the row builds the panel, shows the buttons that fit
 * the show type, and stacks them; a click on a button closes the panel and then opens a page or
 * asks the hall. Changing a member's right goes through a separate modal page, which works on its
 * own copy of the member until the choice is sent.
 */
#include "features/guild/pages/ui_coop_ctrl_cell.h"

#include "engine/canvas/graphic.h"
#include "engine/scene/settings.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "features/guild/pages/uip_coop_message_bar.h"
#include "features/guild/pages/uip_cooperative.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/profile/profile_page.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/game_config.h"
#include "player/player_mgr.h"
#include "town/camera/camera_resolution_ctrl.h"
#include "ui/events/listeners.h"
#include "ui/text/localize.h"
#include "ui/tween/play_tween.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// The building's instance must exist before this is called, since the pointer is dereferenced as
// it is.
CooperativeBuilding& Hall() { return *CooperativeBuilding::instance; }

constexpr const char* kRightTicks[3] = {"Obj1", "Obj2", "Obj3"};

// A row near the screen's edge would push its panel off it: the panel moves in as far as it must.
void KeepOnScreen(const Ref<Node>& panel, const Ref<Node>& back) {
    const auto bounds = [](const std::array<Vec3, 4>& corners) {
        Vec3 low = corners[0], high = corners[0];
        for (const Vec3& corner : corners) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
        return std::pair{low, high};
    };
    const auto [screenLow, screenHigh] = bounds(UISystem::pUIRootRectTransform()->Rect().WorldCorners());
    const auto [low, high] = bounds(back->Rect().WorldCorners());
    Vec3 shift(0);
    // The low edge is tested with the shift already applied, so it wins when the panel is larger
    // than the screen. With a screen of 0 to 100, a panel at 80 to 120 shifts by -20; one at 10 to
    // 130 first gets -30, which would put its low edge at -20, so the shift becomes -10 and the
    // overhang stays on the high side.
    for (int axis = 0; axis < 2; ++axis) {
        if (high[axis] > screenHigh[axis]) shift[axis] = screenHigh[axis] - high[axis];
        if (low[axis] + shift[axis] < screenLow[axis]) shift[axis] = screenLow[axis] - low[axis];
    }
    panel->SetPosition(panel->Position() + shift);
}

// Starts at the row itself and climbs to the nearest node with a UIPageCore; the UI root stands in
// when there is none.
Ref<Node> HolderOf(const Ref<Node>& row) {
    for (Ref<Node> node = row; node; node = node->Parent())
        if (node->Get<UIPageCore>()) return node;
    return UISystem::pUIRootRectTransform();
}

}  // namespace

TAMWICK_COMPONENT(UICoopCtrlCell);
TAMWICK_COMPONENT(UIPCoopMemberCtrl);

// A second call on the same row reuses its component and overwrites the stored values. A panel
// already open keeps its look until the next click on the row.
Ref<UICoopCtrlCell> UICoopCtrlCell::Init(int showType, const Ref<Node>& go, uint32_t memberId, float offsetX,
                                         float offsetY) {
    if (!go) return nullptr;
    Ref<UICoopCtrlCell> cell = go->Get<UICoopCtrlCell>();
    if (!cell) {
        // The row's own picture takes the touch that opens the panel.
        if (const Ref<Graphic> graphic = go->Get<Graphic>()) graphic->SetRaycastTarget(true);
        cell = go->Add<UICoopCtrlCell>();
    }
    cell->DoInit(showType, go, memberId, offsetX, offsetY);
    return cell;
}

Ref<UICoopCtrlCell> UICoopCtrlCell::Get(const Ref<Node>& go) { return go ? go->Get<UICoopCtrlCell>() : nullptr; }

void UICoopCtrlCell::Clear(const Ref<Node>& go) {
    if (const Ref<UICoopCtrlCell> cell = Get(go)) {
        // The panel hangs under the page and not under the row, so it is taken down explicitly
        // before the component goes.
        cell->Hide();
        cell->Destroy();
    }
}

void UICoopCtrlCell::DoInit(int showType, const Ref<Node>& rect, uint32_t memberId, float offsetX, float offsetY) {
    m_RootRectTransform = rect;
    m_ShowType = showType;
    m_CurMemberId = memberId;
    m_OffSet = Vec2(offsetX, offsetY);
}

void UICoopCtrlCell::Hide() {
    if (!m_GoUICell) return;
    // Tweens are stopped first, so that none goes on driving a node that is being destroyed.
    Tween::KillAll(*m_GoUICell);
    DestroyAndForget(m_GoUICell);
}

void UICoopCtrlCell::OnPointerClick(PointerEvent&) {
    // Over the page that holds the row, so that it draws and takes touches above that page's own dim.
    if (!m_GoUICell) m_GoUICell = Templates::Instantiate(CELL_TEMPLATE, HolderOf(m_RootRectTransform));
    if (!m_GoUICell || !m_RootRectTransform) return;
    // Position starts from the row each time, so clicking again with the panel open does not add
    // the offset twice.
    m_GoUICell->SetPosition(m_RootRectTransform->Position());
    m_GoUICell->Rect().SetAnchoredPosition(m_GoUICell->Rect().AnchoredPosition() + m_OffSet);

    // Every button starts hidden, which also clears what an earlier click left showing on a reused
    // panel. A name the template lacks gives null, and the later steps skip it.
    const auto bind = [this](std::string_view name) {
        const Ref<Node> button = m_GoUICell->FindDeep(name);
        if (!button) return button;
        EventClickListener::Get(button)->onPointerClick = {this, [this](PointerEvent&, Ref<Node> go) { OnClick(go); }};
        button->SetActive(false);
        return button;
    };
    m_BtnMyHead = bind("BtnMy");
    m_BtnVisitHome = bind("BtnVisit");
    m_BtnChangeJob = bind("BtnChangeJob");
    m_BtnForbitJoin = bind("BtnForbitJoin");
    m_BtnKickOut = bind("BtnKick");
    const auto show = [](const Ref<Node>& button) {
        if (button) button->SetActive(true);
    };
    switch (m_ShowType) {
        case Mine: show(m_BtnMyHead); break;
        case Managed: {
            show(m_BtnVisitHome);
            show(m_BtnChangeJob);
            const CooperativeMember* member = Hall().GetMyCooMember(m_CurMemberId);
            // The button to bar a member from matches is offered only if the member is still found
            // and is not barred already.
            if (member && !member->m_CantJoinMatch) show(m_BtnForbitJoin);
            show(m_BtnKickOut);
            break;
        }
        case Other: show(m_BtnVisitHome); break;
        default: break;
    }
    // The buttons offered stand in a column on the panel, in their order.
    constexpr float kPad = 12, kButton = 68, kGap = 6;
    // Here y is the upper edge of the next button, going down from the panel's top. The first
    // button is placed at -12 - 34 = -46 and the second at -86 - 34 = -120.
    float y = -kPad;
    for (const Ref<Node>& button : {m_BtnMyHead, m_BtnVisitHome, m_BtnChangeJob, m_BtnForbitJoin, m_BtnKickOut}) {
        if (!button || !button->ActiveSelf()) continue;
        button->Rect().SetAnchoredPosition(Vec2(0, y - kButton / 2));
        y -= kButton + kGap;
    }
    if (const Ref<Node> back = m_GoUICell->Find("Back")) {
        // The gap after the last button is taken back and the bottom padding added. One button
        // leaves y at -86, giving a height of 86 - 6 + 12 = 92; four leave it at -308, giving 314.
        // The size must be set before KeepOnScreen, which measures this node's corners.
        back->Rect().SetSize(Vec2(250, -y - kGap + kPad));
        KeepOnScreen(m_GoUICell, back);
    }
    Localize::RefreshAll(m_GoUICell);
    const Ref<UICoopCtrlCell> self(this);
    if (UISystem::GetUIPage<UIPCooperative>()) UIPCooperative::m_CurCoopCtrlCell = self;
    if (UISystem::GetUIPage<UIPCoopMessageBar>()) UIPCoopMessageBar::m_CurCoopCtrlCell = self;
    PlayTween::Play(m_GoUICell, "Show", true);
}

void UICoopCtrlCell::OnClick(const Ref<Node>& go) {
    const auto closeGuildPages = [] {
        const Ref<UIPCooperative> main = UISystem::GetUIPage<UIPCooperative>();
        if (main) main->AnimationHide();
        if (const Ref<UIPCoopMessageBar> bar = UISystem::GetUIPage<UIPCoopMessageBar>()) bar->AnimationHide();
        return main;
    };
    // Copied up front, so that the visit, started after the pages were told to close, does not
    // read it from this cell.
    const uint32_t memberId = m_CurMemberId;
    if (go == m_BtnMyHead) {
        Hide();
        closeGuildPages();
        const auto profile = UISystem::CreateAndGetUIPage<UIPBuildingMain>();
        profile->m_ifJumpTab = UIPBuildingMain::Info;
        profile->AnimationShow();
    } else if (go == m_BtnVisitHome) {
        Hide();
        // This is null when the guild's main page is not open, and is passed on as such.
        const Ref<UIPCooperative> main = closeGuildPages();
        VisitMgr::instance().VisitOther(memberId, main);
    } else if (go == m_BtnChangeJob) {
        const auto page = UISystem::CreateAndGetUIPage<UIPCoopMemberCtrl>();
        // The page is filled before its show animation starts.
        page->SetUI(memberId);
        page->AnimationShow();
        Hide();
    } else if (go == m_BtnForbitJoin) {
        Hall().ForbitJoinCooperativeMatchMail(memberId);
        Hide();
    } else if (go == m_BtnKickOut) {
        Hall().KickoutCooperativeMail(memberId, GameConfig::GetString("coo.kick.mail"));
        Hide();
    }
}

void UIPCoopMemberCtrl::OnCreateChild() {
    m_BtnClose = Clickable("BtnClose");
    m_BtnKick = Clickable("BtnLeave");
    m_BtnSaveRight = Clickable("BtnSave");
    m_Name = Child<Text>("CooName");
    m_PlayerLv = Child<Text>("ImgLvl/Text");
    m_Right = Child<Text>("Text_1");
    m_HeadIcon = Child<Image>("ImgHeadIcon");
    // Index i stands for member right i + 1, here and in SetUI, Tick and OnClick.
    for (int i = 0; i < 3; ++i) {
        m_Kuang[i] = Clickable(std::string(kRightTicks[i]) + "/SelectBG");
        m_ImgSelect[i] = Child(std::string(kRightTicks[i]) + "/ImgHook");
    }
}

// The camera flag set here is cleared in OnHide, so the two must stay paired.
void UIPCoopMemberCtrl::OnShow() {
    UIModalPage::OnShow();
    CameraResolutionCtrl::pIsModelPageShowing(true);
}

void UIPCoopMemberCtrl::OnHide() {
    CameraResolutionCtrl::pIsModelPageShowing(false);
    UIModalPage::OnHide();
}

// Fills the page from a copy of the member, so later changes to the hall's list do not alter what
// is shown or compared. Old ticks are cleared first because the page may be filled again for
// someone else.
void UIPCoopMemberCtrl::SetUI(uint32_t memberId) {
    for (const Ref<Node>& tick : m_ImgSelect) tick->SetActive(false);
    const CooperativeMember* member = Hall().GetMyCooMember(memberId);
    // A member who left meanwhile shows nothing to change; the hall would refuse it anyway.
    m_Member = member ? *member : CooperativeMember{};
    m_HeadIcon->SetSprite(GameConfig::GetPlayerHeadIconSprite(m_Member.m_HeadRes));
    // Rich text is off so that markup typed into a name shows as plain characters.
    m_Name->SetRichText(false);
    m_Name->SetText(m_Member.m_VillageName);
    m_PlayerLv->SetText(std::to_string(m_Member.m_Lvl));
    m_Right->SetText(CooperativeBuilding::GetCoopRightString(m_Member.m_MemberRight));
    m_CurSelectRight = m_Member.m_MemberRight;
    // Right 2 ticks index 1; a value outside 1 to 3 ticks nothing.
    if (m_CurSelectRight >= 1 && m_CurSelectRight <= 3) m_ImgSelect[m_CurSelectRight - 1]->SetActive(true);
    const CooperativeMember* me = Hall().GetMyCooMember(PlayerMgr::instance().pPlayerId);
    // Kicking depends on the player's own right, not on that of the member shown.
    m_BtnKick->SetActive(me && CooperativeBuilding::CanKickoutCoo(me->m_MemberRight));
    m_BtnSaveRight->SetActive(m_CurSelectRight != m_Member.m_MemberRight);
}

// Changes only the page's pending choice; nothing is sent until the save button is clicked. For a
// member with right 2, ticking 3 shows that button and ticking 2 again hides it.
void UIPCoopMemberCtrl::Tick(int right) {
    m_CurSelectRight = right;
    for (int i = 0; i < 3; ++i) m_ImgSelect[i]->SetActive(i + 1 == right);
    m_BtnSaveRight->SetActive(right != m_Member.m_MemberRight);
}

void UIPCoopMemberCtrl::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_BtnClose) return AnimationHide();
    for (int i = 0; i < 3; ++i)
        if (go == m_Kuang[i]) return Tick(i + 1);
    if (go == m_BtnSaveRight) {
        const std::string mail =
            GameConfig::GetString("coo.right.mail", CooperativeBuilding::GetCoopRightString(m_CurSelectRight));
        // The page closes only when the hall accepts the change; otherwise it stays open with the
        // choice still ticked.
        if (Hall().ChangeCooMemberRightMail(m_Member.m_PlayerId, m_CurSelectRight, mail)) AnimationHide();
        return;
    }
    if (go == m_BtnKick) {
        Hud().CreateTipsTextUI(GameConfig::GetString("coo.kicked.tip", m_Member.m_VillageName));
        Hall().KickoutCooperativeMail(m_Member.m_PlayerId, GameConfig::GetString("coo.kick.mail"));
        AnimationHide();
    }
}

}  // namespace tamwick
