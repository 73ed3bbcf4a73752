/*
 * Runs three small pages opened from the settings: a set of switches, a notice page and the
 * version page. On the first, OnShow copies the values from PlayerMgr into members, taps change
 * those copies, and OnConfirm alone writes them back, so closing the page another way drops the
 * changes. The version page fills itself from PlayerMgr and the build constants on each showing.
 */
#include "features/hud/settings/side_pages.h"

#include "engine/platform/platform.h"
#include "engine/tween/tween.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kCopiedTipHeight = 20;

}  // namespace

void UIPOtherSetting::OnCreateChild() {
    Clickable("ImageBG/BtnClose", &UIPOtherSetting::ClosePage);
    Clickable("ImageBG/BtnConfirm", &UIPOtherSetting::OnConfirm);
}

void UIPOtherSetting::OnShow() {
    const PlayerMgr& player = PlayerMgr::instance();
    // Copied before BindSwitch, which draws each knob from the value it is given.
    m_IsUseDiamondOn = player.pShowDiamondConfirm();
    m_IsShowHeadOn = player.pShowHeadIcon();
    m_IsJoinCoopSeasonalOn = player.pJoinCoopSeasonalSwitch();
    BindSwitch("BtnUseDiamond", m_IsUseDiamondOn);
    BindSwitch("BtnShowHead", m_IsShowHeadOn);
    BindSwitch("BtnJoinCoopSeasonal", m_IsJoinCoopSeasonalOn);
    UIModalPage::OnShow();
}

void UIPOtherSetting::BindSwitch(std::string_view row, bool& isOn) {
    const auto track = Child<Image>(fmt::format("ImageBG/Scroll View/Content/{}/btn", row));
    const Ref<Node> knob = track->node().Child("point");
    ChangeSwitchState(*track, knob, isOn, false);
    // The handler keeps a reference to isOn, so pass a member that lives as long as the page; a
    // local would dangle after OnShow.
    Clickable(track->NodeRef(), [this, track, knob, &isOn] {
        if (!pVisible()) return;
        isOn = !isOn;
        ChangeSwitchState(*track, knob, isOn, true);
    });
}

void UIPOtherSetting::ChangeSwitchState(Image& imgBG, const Ref<Node>& imgSwitch, bool isOn, bool needAnimate) {
    imgBG.SetSprite(GameConfig::GetSprite(isOn ? "btn_active" : "btn_unactive"));
    // Stops a slide still under way, so two quick taps end at the last state.
    Tween::KillAll(*imgSwitch);
    const Tween slide = Tween::AnchoredMove(imgSwitch, Axis::X, isOn ? OPEN_POS_X : CLOSE_POS_X, SWITCH_ANIMATION_TIME);
    // Completing the same tween at once puts the knob at 64.8 or 18.2 without a slide, so both
    // ways end in the same place.
    if (!needAnimate) slide.Complete();
}

void UIPOtherSetting::OnConfirm() {
    if (!pVisible()) return;
    PlayerMgr& player = PlayerMgr::instance();
    player.pShowDiamondConfirm(m_IsUseDiamondOn);
    player.pShowHeadIcon(m_IsShowHeadOn);
    player.pJoinCoopSeasonalSwitch(m_IsJoinCoopSeasonalOn);
    UIRootMgr::RefreshTryShowHeadIcon();
    ClosePage();
}

void UIPNoticeSetting::OnCreateChild() { Clickable("ImageBG/BtnClose", &UIPNoticeSetting::ClosePage); }

void UIPGameAbout::OnCreateChild() {
    Clickable("ImageBG/BtnClose", &UIPGameAbout::ClosePage);
    Clickable("ImageBG/BtnCopy", &UIPGameAbout::OnCopy);
}

void UIPGameAbout::OnShow() {
    using namespace GameConfig;
    const std::string& code = PlayerMgr::instance().pInviteCode;
    Child<Text>("ImageBG/TxtYourCode")->SetText(code);
    // Not every server hands out a code.
    for (const char* part : {"ImageBG/Caption", "ImageBG/CodeBG", "ImageBG/BtnCopy"})
        Child(part)->SetActive(!code.empty());
    Child("ImageBG/Thanks")->SetActive(code.empty());
    // With the values 1.2, 34, 5 and 6 the second line reads 1.2 (v34) b5r6.
    Child<Text>("ImageBG/Text")
        ->SetText(fmt::format("{}\n {} (v{}) b{}r{}", GetString("island_name"), GAME_VERSION, VERSION_CODE, BUILD,
                              RES_VERSION));
    UIModalPage::OnShow();
}

void UIPGameAbout::OnCopy() {
    if (!pVisible()) return;
    // Copies the label's text, the same code the player sees; OnShow hides the button when there
    // is none.
    const auto code = Child<Text>("ImageBG/TxtYourCode");
    Platform::SetClipboard(code->GetText());
    Hud().CreateTipsTextUI(code->node().Position(), GameConfig::GetString("UIPGameAbout.tip1"), 0, kCopiedTipHeight);
}

}  // namespace tamwick
