#include "features/hud/parts/hud_tip_strip.h"

#include "engine/canvas/canvas_tween.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_constants.h"
#include "guide_state/guide_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/clear_view.h"
#include "town/town_helpers.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kFadeTime = 0.3f;
// For a hint that would be over before it has faded in.
constexpr float kShortDuration = 0.4f;
constexpr float kCameraZoom = 0.5f;
constexpr float kCameraTime = 1.8f;

}  // namespace

void HudTipStrip::Bind() {
    m_ImgTip = Hud().OnTap("ImgTip", [this] { OnClickTip(); });
    m_TxtTip = Hud().Child<Text>("ImgTip/ImgBg/Text");
}

void HudTipStrip::InvisiableTip() { m_ImgTip->SetLocalScale(0); }

void HudTipStrip::VisiableTip() { m_ImgTip->SetLocalScale(1); }

void HudTipStrip::ShowTip(std::string tip, float duration, Vec3 camPos, int type, Ref<Node> place) {
    const bool known = (m_CurrTip && m_CurrTip->type == type) || std::ranges::count(m_TipsList, type, &TipInfo::type);
    if (type != 0 && known) return;
    ShowTip({std::move(tip), duration, type, camPos, std::move(place)});
}

bool HudTipStrip::ShowTip(TipInfo info) {
    if (m_CurrTip || !GameConfig::IsGameIdle()) {
        m_TipsList.push_back(std::move(info));
        return false;
    }
    m_TxtTip->SetText(info.tip);
    m_CurrTip = std::move(info);
    Hud().Start(CorShowTip(m_CurrTip->duration < kFadeTime ? kShortDuration : m_CurrTip->duration));
    return true;
}

void HudTipStrip::tryContinueShowTip() {
    if (!m_CurrTip && !GuideMgr::pWasBeginGuide) ShowNextTip();
}

void HudTipStrip::ShowNextTip() {
    if (m_TipsList.empty()) return;
    TipInfo next = std::move(m_TipsList.front());
    m_TipsList.pop_front();
    ShowTip(std::move(next));
}

Sequence HudTipStrip::CorShowTip(float duration) {
    const Ref<CanvasGroup> group = m_ImgTip->Get<CanvasGroup>();
    m_ImgTip->SetActive(true);
    group->SetAlpha(0);
    // A finger on the town where it comes up reaches the town until the hint is half seen, and again once it is
    // half gone.
    group->SetBlocksRaycasts(false);
    CanvasTween::Fade(group, 1, kFadeTime);
    co_await Seconds{kFadeTime / 2};
    group->SetBlocksRaycasts(true);
    co_await Seconds{duration - kFadeTime / 2};
    CanvasTween::Fade(group, 0, kFadeTime);
    co_await Seconds{kFadeTime / 2};
    group->SetBlocksRaycasts(false);
    co_await Seconds{kFadeTime / 2};

    m_TipInterval = true;
    co_await Seconds{GameConfig::FUNCTION_TIP_INTERVAL};
    m_TipInterval = false;
    m_CurrTip.reset();
    m_ImgTip->SetActive(false);
    ShowNextTip();
}

void HudTipStrip::OnClickTip() {
    if (!m_CurrTip || m_TipInterval || m_CurrTip->type == 0 || !GameConfig::IsGameIdle()) return;
    Hud().Start(CorGlideTo(m_CurrTip->camPos, m_CurrTip->place));
}

// The place is left where the HUD and this hint lie over none of it, its signs included. The block also ends when
// another move takes the camera over.
Sequence HudTipStrip::CorGlideTo(Vec3 camPos, Ref<Node> place) {
    const uint32_t block = UISystem::pUIBlockOP().Begin(UIBlockOP::UNTIL_ENDED);
    const ClearView::Framing view = ClearView::Frame(place, camPos, kCameraZoom);
    co_await CameraCtrl::instance().MoveTo(view.target, ECamMoveMethod::Linear, view.zoomFactor, kCameraTime);
    UISystem::pUIBlockOP().End(block);
}

}  // namespace tamwick
