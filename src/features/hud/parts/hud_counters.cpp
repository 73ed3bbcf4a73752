/*
 * Animates the HUD's coin, diamond, level and experience displays with sequences that the HUD runs
 * frame by frame. Bind must come first, as it fills the node references and pointers that the rest
 * follows. A currency change waits out its delay, then plays its sound, rolls the label and swells
 * the icon; the roll also works off a pending count held by UIPBarnIconAndFlyItemRoot. Currency
 * reaches the player before that delay, experience after it.
 */
#include "features/hud/parts/hud_counters.h"

#include <charconv>

#include "engine/base/time.h"
#include "features/hud/dialogs/level_next_tip.h"
#include "features/hud/uip_main_game_menu.h"
#include "items/fly/fly_item_root.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kRollTime = 0.8f;
constexpr float kFillTime = 0.5f;
// The start of the bar lies under the star.
constexpr float kEmptyFill = 0.15f;

// 0 for a text that is no number.
uint32_t NumberIn(const Text& label) {
    // Parsing stops at the first character that is not a digit, so "12k" gives 12; a number too
    // large for uint32_t leaves 0.
    const std::string& text = label.GetText();
    uint32_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

Sequence CorScale(Ref<Node> icon, float from, float to) {
    constexpr float kTime = 0.3f;
    for (float t = 0; t < kTime; t += Time::Delta()) {
        icon->SetLocalScale(Math::Lerp(from, to, t / kTime));
        co_await NextFrame{};
    }
    icon->SetLocalScale(to);
}

Sequence CorBreath(Ref<Node> icon) {
    constexpr float kSwollen = 1.2f;
    co_await CorScale(icon, 1, kSwollen);
    co_await CorScale(icon, kSwollen, 1);
}

}  // namespace

void HudCounters::Bind() {
    UIPMainGameMenu& hud = Hud();
    m_Coins.text = hud.Child<Text>("BtnCoin/TxtNum");
    m_Coins.icon.node = hud.Child("BtnCoin/ImgIcon");
    m_Coins.announced = &UIPBarnIconAndFlyItemRoot::PLAYING_COIN_NUM_CHANGE;
    m_Coins.balance = [] { return PlayerMgr::instance().pCoin(); };
    m_Diamonds.text = hud.Child<Text>("BtnCash/TxtNum");
    m_Diamonds.icon.node = hud.Child("BtnCash/ImgIcon");
    m_Diamonds.announced = &UIPBarnIconAndFlyItemRoot::PLAYING_DIAMOND_NUM_CHANGE;
    m_Diamonds.balance = [] { return PlayerMgr::instance().pDiamond(); };
    m_ExpStar.node = hud.Child("BtnExpLvl/ImgIcon");
    m_TxtLvl = hud.Child<Text>("BtnExpLvl/TxtNum");
    m_ImgExpProgressMask = hud.Child<Image>("BtnExpLvl/mask");
}

void HudCounters::BreathingIcon::Breathe() {
    // A breath under way is left to finish, since a restart would snap the icon back to scale 1.
    if (!breath.Running()) breath = Hud().Start(CorBreath(node));
}

void HudCounters::Currency::RollTo(uint32_t target) {
    // A stopped roll never reaches the end of CorRoll, where it would take its own change off the
    // count, so that is done for it here.
    if (roll.Running()) {
        *announced = std::max(*announced - 1, 0);
        roll.Stop();
    }
    roll = Hud().Start(CorRoll(target));
}

Sequence HudCounters::Currency::CorRoll(uint32_t target) {
    // Starting from the label rather than a stored total lets a roll that replaces another go on
    // from the number on screen.
    const auto from = static_cast<float>(NumberIn(*text));
    const auto to = static_cast<float>(target);
    const bool rising = from < to;
    for (float t = Time::Delta(); t < kRollTime; t += Time::Delta()) {
        // One step ahead, so that a small change shows at once.
        const float value = std::trunc(std::max(Math::Lerp(from, to, t / kRollTime) + (rising ? 1.0f : -1.0f), 0.0f));
        // The step ahead must not show a number past the target: from 100 to 101 the first value
        // is already 101, and the loop ends. Equal totals end it at once too.
        if (rising ? value >= to : value <= to) break;
        text->SetText(std::to_string(static_cast<uint32_t>(value)));
        co_await NextFrame{};
    }
    *announced = std::max(*announced - 1, 0);
    // With two changes of 50 pending on 100, the first roll leaves one and rests on 150, though
    // the balance may already be 200; the second leaves none and shows the balance.
    text->SetText(std::to_string(*announced > 0 ? target : balance()));
}

Sequence HudCounters::Currency::CorArrive(float delay, uint32_t target, std::string_view sound) {
    // The sound is only a view, so its characters must outlive this wait.
    co_await Seconds{delay};
    GameConfig::PlayGameSound(sound);
    RollTo(target);
    icon.Breathe();
}

void HudCounters::RefreshCoinNumUI(uint32_t animationToNum) { m_Coins.RollTo(animationToNum); }

void HudCounters::RefreshDiamondNumUI(uint32_t animationToNum) { m_Diamonds.RollTo(animationToNum); }

void HudCounters::ShowCoinIconBreath(float delay, uint32_t animationToNum) {
    Hud().Start(m_Coins.CorArrive(delay, animationToNum, GameConfig::GetCoinAddSound()));
}

void HudCounters::ShowDiamondIconBreath(float delay, uint32_t animationToNum) {
    Hud().Start(m_Diamonds.CorArrive(delay, animationToNum, GameConfig::GetDiamondAddSound()));
}

void HudCounters::PlayCoinIconBreath(float delay, int add) {
    if (add == 0) return;
    // Added first, so that the balance read next, the roll's target, includes it.
    PlayerMgr::instance().AddCoin(add, false);
    ShowCoinIconBreath(delay, m_Coins.balance());
}

void HudCounters::PlayDiamondIconBreath(float delay, int add) {
    if (add == 0) return;
    PlayerMgr::instance().AddDiamond(add, false);
    ShowDiamondIconBreath(delay, m_Diamonds.balance());
}

void HudCounters::PlayExpStarIconBreath(float delay, int addExp) {
    Hud().Start(CorPlayExpStarIconBreath(delay, addExp));
}

Sequence HudCounters::CorPlayExpStarIconBreath(float delay, int addExp) {
    co_await Seconds{delay};
    GameConfig::PlayGameSound(GameConfig::GetExpAddSound());
    // Credited before the tip is refreshed, so that the tip can show the new experience.
    UIPBarnIconAndFlyItemRoot::CreditLandedExp(addExp);
    if (const auto tip = UISystem::GetVisibleUIPage<UIPLevelNextTip>()) tip->RefreshExpLvlNumUI();
    int& flying = UIPBarnIconAndFlyItemRoot::EXP_FLY_EFFECT_COUNT;
    flying = std::max(flying - 1, 0);
    m_ExpStar.Breathe();
}

void HudCounters::RefreshLvlUI() { m_TxtLvl->SetText(std::to_string(PlayerMgr::instance().pLvl())); }

void HudCounters::SetExpProgress(float to, bool forceForward) {
    // Two fills running together would both write the bar; the new one starts from wherever the
    // old one left it.
    m_CorExpProgressPlay.Stop();
    m_CorExpProgressPlay = Hud().Start(CorExpProgressPlay(to, forceForward));
}

Sequence HudCounters::CorExpProgressPlay(float to, bool forceForward) {
    const float start = m_ImgExpProgressMask->FillAmount();
    const float end = Math::Lerp(kEmptyFill, 1.0f, to);
    if (!forceForward) {
        co_await CorFill(start, end, kFillTime);
        co_return;
    }
    // Up to full and on from empty, at one speed.
    const float way = (1 - start) + (end - kEmptyFill);
    // From 0.6 with `to` 0.5, the end is 0.575 and the way 0.4 + 0.425, so about 0.24 of the 0.5
    // seconds go to filling up. The way is 0 when a full bar goes to empty.
    const float untilFull = way > 0 ? kFillTime * (1 - start) / way : 0;
    co_await CorFill(start, 1, untilFull);
    co_await CorFill(kEmptyFill, end, kFillTime - untilFull);
}

Sequence HudCounters::CorFill(float from, float to, float seconds) {
    // With 0 seconds the loop is skipped, so nothing is divided by 0 and the bar goes straight to
    // its end.
    for (float t = 0; t < seconds; t += Time::Delta()) {
        m_ImgExpProgressMask->SetFillAmount(Math::Lerp(from, to, t / seconds));
        co_await NextFrame{};
    }
    m_ImgExpProgressMask->SetFillAmount(to);
}

}  // namespace tamwick
