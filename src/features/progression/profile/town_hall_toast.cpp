#include "features/progression/profile/town_hall_toast.h"

#include "engine/canvas/canvas.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "guide_state/guide_mgr.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/clear_view.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

void LookAtTownHall() {
    BuildingMgr& town = BuildingMgr::instance();
    const Ref<Building> hall = town.GetBuildingByConfigId(BuildingId::Main);
    const bool busy = UISystem::pPageController().GetModalPageCnt() > 0 || town.pIsBuildingEditorState();
    if (!hall || busy || !GameConfig::IsOnHomeScene()) return;
    if (BuildingMgr::m_GameUIMode == EGameUIMode::GivingTree) town.pBuildingSelect(nullptr);
    // Where the hall and its sign stand clear of the HUD at the toast's zoom.
    constexpr float kZoom = 0.4f;
    const Ref<Node> place = hall->NodeRef();
    const ClearView::Framing view = ClearView::Frame(place, place->Position() + Vec3(3, 0, 3), kZoom);
    CameraCtrl::instance().MoveTo(view.target, ECamMoveMethod::Ease, kZoom, 1);
}

// Over a dialog, or over a friend's town with its card at the top, it would lie on buttons and take their taps; it
// speaks of the player's own town hall, so it waits for the town to be in view again.
bool Covered() { return UISystem::pPageController().GetModalPageCnt() > 0 || !GameConfig::IsOnHomeScene(); }

}  // namespace

bool UITownHallToast::MayShow() {
    const BuildingConfigUnit* hall = BuildingMgr::instance().GetBuildingConfigByConfigId(BuildingId::Main);
    return hall && std::cmp_greater_equal(PlayerMgr::instance().pLvl(), hall->m_Level_Need) &&
           !GuideMgr::pWasBeginGuide;
}

void UITownHallToast::OnCreateChild() {
    Clickable(NodeRef(), &UITownHallToast::OnTap);
    m_Home = pRectTransform().AnchoredPosition();
}

void UITownHallToast::ShowFor(float seconds, std::string_view icon) {
    Child<Image>("ImgIcon")->SetSprite(GameConfig::GetSprite(icon));
    m_AutoHide.Stop();
    m_Waiting = seconds;
    OnTick(0);
}

void UITownHallToast::OnTick(float /*deltaTime*/) {
    KeepBelowTheHint();
    if (m_Waiting && !Covered()) {
        AnimationShow();
        m_AutoHide = Start(CorHideAfter(*std::exchange(m_Waiting, std::nullopt)));
    } else if (!m_Waiting && pVisible() && Covered()) {
        AnimationHide();
    }
}

// The HUD's hint stands at the top as the toast does, and would be cut short under it: while the hint is seen the
// toast stands just below it, and goes back up once it has gone.
void UITownHallToast::KeepBelowTheHint() {
    constexpr float kGap = 8, kSlideShare = 0.35f;
    Vec2 wanted = m_Home;
    const Vec2 now = pRectTransform().AnchoredPosition();
    if (const std::optional<tamwick::Rect> hint = Hud().SeenTipBox()) {
        pRectTransform().SetAnchoredPosition(m_Home);
        Canvases::Layout();
        const tamwick::Rect home = Canvases::ScreenRect(NodeRef());
        pRectTransform().SetAnchoredPosition(now);
        const float unit = Canvases::LocalToScreen(NodeRef(), Vec2(0, 1)).y - Canvases::LocalToScreen(NodeRef()).y;
        // Screen heights grow upwards.
        if (home.Overlaps(*hint) && unit > 0) wanted.y -= (home.Max().y - hint->Min().y) / unit + kGap;
    }
    const bool first = !pVisible();
    const Vec2 next = first || glm::distance(now, wanted) < 1 ? wanted : now + (wanted - now) * kSlideShare;
    if (next != now) pRectTransform().SetAnchoredPosition(next);
}

Sequence UITownHallToast::CorHideAfter(float seconds) {
    co_await Seconds{seconds};
    if (pVisible()) AnimationHide();
}

void UITownHallToast::OnTap() {
    if (!pVisible()) return;
    LookAtTownHall();
    AnimationHide();
}

void UITownHallToast::OnHide() { UISystem::DeleteUIPage(this); }

}  // namespace tamwick
