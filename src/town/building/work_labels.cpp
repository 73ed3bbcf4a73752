/*
 * Creates and refreshes the time label and the speed-up offer that hang over timed work. The
 * caller holds both refs and passes them to Update, which fills in time, progress and price and
 * lets the offer displace the label. Without the main menu page both creators return null, and the
 * other functions accept that.
 */
#include "town/building/work_labels.h"

#include "engine/canvas/text.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_constants.h"
#include "foundation/speedup_config.h"
#include "foundation/time_helper.h"
#include "player/player_mgr.h"
#include "town/town_helpers.h"
#include "ui/tween/play_tween.h"
#include "ui/widgets/labels.h"

namespace tamwick::WorkLabels {
namespace {

constexpr Vec3 kSpeedUpOffset{0, 3, 0};
constexpr float kSpeedUpHideTime = 0.3f;

}  // namespace

Ref<ScheduleLabel> CreateTimeLabel(const Ref<Node>& over, Vec3 offset) {
    if (!UIRootMgr::PAGE_MAIN_GAME_MENU) return {};
    const Ref<ScheduleLabel> label =
        Hud().CreateTimeLabelUI(over, offset, GameConfig::TIME_LABEL_UI_SCALE_RANGE, false);
    label->HideTile2();
    return label;
}

Ref<Node> CreateSpeedUpUI(const Ref<Building>& building, const Ref<ScheduleLabel>& label, VoidPointerDelegate onBuy) {
    if (!UIRootMgr::PAGE_MAIN_GAME_MENU) return {};
    const Ref<Node> offer = Hud().CreateSpeedUpUI(building, 1);
    EventClickListener::Get(offer->Child("BtnSpeedUp"))->onPointerClick = std::move(onBuy);
    // Hidden at once here; Update keeps it hidden for as long as it is handed an offer.
    if (label) label->node().SetActive(false);
    return offer;
}

void HideSpeedUpUI(const Ref<Node>& speedUpUI) {
    if (!speedUpUI) return;
    PlayTween::Play(speedUpUI, "Show", false);
    // The node outlives the call by 0.3 seconds, to leave time for the closing tween.
    speedUpUI->DestroyAfter(kSpeedUpHideTime);
}

void Update(const Ref<ScheduleLabel>& label, const Ref<Node>& speedUpUI, Vec3 origin, int secondsLeft, float progress) {
    if (!label && !speedUpUI) return;
    const std::string time = TimeHelper::GetMatchTimeStringEx(secondsLeft, PlayerMgr::instance().pLanguage());
    if (label) {
        label->SetProgress(progress);
        label->SetTitle1(time);
        // The label comes back with the first Update that gets no offer, provided tips may be
        // shown.
        label->node().SetActive(GameConfig::CanShowTip() && !speedUpUI);
    }
    if (speedUpUI) {
        // Worked out anew on each call, so the price shown follows the time left.
        const int price = SpeedupConfigMgr::GetDiamondNumByTime(secondsLeft);
        speedUpUI->Child("TxtTime")->Get<Text>()->SetText(time);
        speedUpUI->Child("BtnSpeedUp/TxtDiamond")->Get<Text>()->SetText(std::to_string(price));
        GameConfig::PinTipOverWorldPos(speedUpUI, origin + kSpeedUpOffset);
        HudOverlays::HoldSpeedUpOnScreen(speedUpUI);
    }
}

}  // namespace tamwick::WorkLabels
