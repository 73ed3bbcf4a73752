#include "features/progression/profile/town_hall_toast.h"

#include "engine/canvas/canvas.h"
#include "engine/platform/screen.h"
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
// toast stands just below it. The town's signs may stand there too, and a toast over one would hide it and take its
// taps: it stands below them as well. It goes back up once they have gone. Where no step down is clear of them and of
// what the hint speaks of, as for the giving tree seen from afar whose crown lies just below the hint, it stands
// beside them near the top, off the hint and the HUD's buttons.
void UITownHallToast::KeepBelowTheHint() {
    constexpr float kGap = 8, kSlideShare = 0.35f;
    const Vec2 now = pRectTransform().AnchoredPosition();
    Vec2 wanted = m_Home;
    const Ref<Node> parent = NodeRef()->Parent();
    const float unit = Canvases::LocalToScreen(parent, Vec2(0, 1)).y - Canvases::LocalToScreen(parent).y;
    if (unit > 0) {
        // Where it would stand at home, worked out from where it stands.
        Canvases::Layout();
        tamwick::Rect home = Canvases::ScreenRect(NodeRef());
        home.x += (m_Home.x - now.x) * unit;
        home.y += (m_Home.y - now.y) * unit;
        float down = 0;
        // Screen heights grow upwards.
        const std::optional<tamwick::Rect> hint = Hud().SeenTipBox();
        if (hint && home.Overlaps(*hint)) down = home.Max().y - hint->Min().y + kGap * unit;
        tamwick::Rect below = home;
        below.y -= down;
        // The hint may have stepped below the same signs: the toast keeps below it there too, and off what it speaks
        // of.
        const Ref<Node> place = hint ? Hud().SeenTipPlace() : Ref<Node>();
        down += DropClearOfSigns(below, unit, place, m_Signs, hint);
        wanted.y -= down / unit;
        if (m_Signs.hidden > 0) StandBeside(home, down, unit, place, hint, wanted);
    }
    // Where it belongs is worked out afresh each frame, to within a little of where it is: a move by less than half a
    // unit would only mark it as moved.
    if (glm::distance(now, wanted) < 0.5f) return;
    const bool first = !pVisible();
    pRectTransform().SetAnchoredPosition(first || glm::distance(now, wanted) < 1 ? wanted
                                                                                 : now + (wanted - now) * kSlideShare);
}

void UITownHallToast::StandBeside(const tamwick::Rect& home, float down, float unit, const Ref<Node>& place,
                                  const std::optional<tamwick::Rect>& hint, Vec2& wanted) {
    constexpr float kEdge = 12;
    const Vec2 screen(Screen::Size());
    // One that comes up low on the screen, where the guides point, stays where it is.
    if (home.Center().y < screen.y / 2) return;
    const auto hud = [this] { return HudButtonsSeen(m_HudSeen); };
    tamwick::Rect dropped = home;
    dropped.y -= down;
    // No higher than at home, and with its top no lower than the middle of the screen; where the top of the view is
    // crowded, as on a small screen, as low as it must.
    const BesideShape shapes[] = {
        {dropped, tamwick::Rect::FromCorners(Vec2(kEdge * unit, screen.y / 2 - home.height),
                                             Vec2(screen.x - kEdge * unit, home.Max().y))},
        {dropped, tamwick::Rect::FromCorners(Vec2(kEdge * unit), Vec2(screen.x - kEdge * unit, home.Max().y))}};
    for (const std::optional<Vec2>& at : BesideClearOfSigns(shapes, unit, place, hint, hud, m_Beside)) {
        if (!at) continue;
        wanted = m_Home + (*at - home.Center()) / unit;
        return;
    }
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
