/*
 * Finds the wonder button and the row of effect icons on the HUD page and keeps them in step with
 * the player's level and wonder slots. Bind has to run first, since the other methods use the
 * nodes it stores without a check. A refresh gathers the running effects, has ShowEffectIcons set
 * the pictures, then gives each icon its brief. Unfolding and folding share
 * m_IsUsingMiracleImgOpen, which also decides whether the open button may show.
 */
#include "features/hud/parts/hud_wonders.h"

#include "features/hud/dialogs/briefs.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/wonders/effect_config.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "features/progression/wonders/miracle_page.h"
#include "features/progression/wonders/wonder.h"
#include "foundation/game_config.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "town/town_helpers.h"
#include "ui/tips/float_tips.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr std::string_view kUnfoldTween = "ChildShowOrHide";

bool IsUnlocked() { return PlayerMgr::instance().pLvl() >= HudWonders::UNLOCK_LEVEL; }

void OpenWonders() {
    // Once a guide has begun, the tap counts only if the wonders' guide has begun as well.
    if (GuideMgr::pWasBeginGuide && !GuideMiracleMgr::pBeginThisGuide) return;
    if (GameConfig::IsFishing()) return;
    BuildingMgr::instance().ClearSelection();
    UISystem::CreateAndGetUIPage<UIPMiracle>()->AnimationShow();
    GuideMiracleMgr::m_ClickConfirm = true;
}

}  // namespace

void HudWonders::Bind() {
    UIPMainGameMenu& hud = Hud();
    pBtnMiracle = hud.OnTap("BtnMiracle", OpenWonders);
    pRectUsingMiracle = hud.Child("UsingMiracle");
    m_Button.Bind(pBtnMiracle, "AnimShowOrHide");
    m_Row.Bind(pRectUsingMiracle, "ShowOrHide");
    m_ImgOpenUsingMairacleList = hud.OnTap("UsingMiracle/BtnOpen", [this] { OnClickOpenList(); });
    for (size_t i = 0; i < pImgEffectIcon.size(); ++i) {
        pImgEffectIcon[i] = hud.Child<Image>(fmt::format("UsingMiracle/EffectIcon{}", i + 1));
    }
    ShowImgUsingMiracleEntry();
}

void HudWonders::ShowBtnMiracleEntry() {
    // A button that is still on its way out counts as gone, so it can be called back before it has
    // finished hiding.
    if (!IsUnlocked() || (pBtnMiracle->ActiveSelf() && !m_Button.IsHiding())) return;
    m_Button.Show();
    m_Row.Show();
}

void HudWonders::LaterHideMiracleIcon() {
    if (!pBtnMiracle->ActiveSelf()) return;
    m_Button.LaterHide();
    m_Row.LaterHide();
}

void HudWonders::ShowImgUsingMiracleEntry() {
    // The level is tested first: at level 11 the flag stays false, so a later call at 12 still
    // shows the row. The other way round, the early call would use up the flag.
    if (IsUnlocked() && !std::exchange(m_RectUsingMiracleVisible, true)) pRectUsingMiracle->SetActive(true);
}

void HudWonders::HideImgUsingMiracleEntry() {
    if (std::exchange(m_RectUsingMiracleVisible, false)) pRectUsingMiracle->SetActive(false);
}

void HudWonders::RefreshUsingMiracleIcon() {
    // The two lists run in parallel: with only slots 0 and 2 running, the second icon shows the
    // effect of slot 2.
    std::vector<int> effects, slots;
    const auto& held = PlayerMgr::instance().m_MiracleArry;
    for (int i = 0; i < static_cast<int>(held.size()); ++i) {
        if (held[i].HoldsEffect() && held[i].m_RemainTime > 0) {
            effects.push_back(held[i].m_EffectId);
            slots.push_back(i);
        }
    }
    // The pictures are set first, because each brief below takes its icon's sprite.
    ShowEffectIcons(effects);
    for (size_t i = 0; i < effects.size() && i < pImgEffectIcon.size(); ++i) {
        const EffectConfigUnit* effect = EffectConfigMgr::GetEffectConfigUnit(effects[i]);
        const int wonderId = BuildingConfigMgr::GetBuildingConfigIdByEffectId(effects[i]);
        const Ref<Building> wonder = BuildingMgr::instance().GetBuildingByConfigId(wonderId);
        const std::string title =
            fmt::format("{} Lv.{}", effect ? effect->pName() : "", wonder ? wonder->GetRealLevel() : 1);
        // Copied into the callback, which looks the slot up each time it runs, while `slots` ends
        // with this call.
        const int slot = slots[i];
        UITextIconCommonBrief::Init(pImgEffectIcon[i]->NodeRef(), pImgEffectIcon[i]->GetSprite(), title,
                                    {Forever, [slot](Text& text) { Wonder::OnWonderBriefTipShowing(text, slot); }},
                                    ETextBriefDir::UP, {0, 50});
    }
}

void HudWonders::ShowEffectIcons(std::span<const int> effectIds) {
    for (size_t i = 0; i < pImgEffectIcon.size(); ++i) {
        const bool used = i < effectIds.size();
        pImgEffectIcon[i]->node().SetActive(used);
        if (!used) continue;
        pImgEffectIcon[i]->SetSprite(
            SpriteHolder::LoadSprite(fmt::format("UIRes/icon_effect/icon_miracle_{}", effectIds[i])));
    }
    m_ImgOpenUsingMairacleList->SetActive(effectIds.size() > 1 && !m_IsUsingMiracleImgOpen);
}

void HudWonders::OnClickOpenList() {
    if (GameConfig::IsFishing()) return;
    if (std::exchange(m_IsUsingMiracleImgOpen, true)) return;
    PlayTween::Play(pRectUsingMiracle, kUnfoldTween);
    m_ImgOpenUsingMairacleList->SetActive(false);
}

void HudWonders::CloseUsingMiracleImgList() {
    constexpr float kFoldTime = 0.3f;
    if (!m_IsUsingMiracleImgOpen) return;
    PlayTween::Play(pRectUsingMiracle, kUnfoldTween, false);
    // The flag stays true until the fold is over, so a tap meanwhile doesn't unfold the row again.
    // An active second icon means at least two effects, the same test as in ShowEffectIcons.
    const auto folded = [this] {
        m_IsUsingMiracleImgOpen = false;
        m_ImgOpenUsingMairacleList->SetActive(pImgEffectIcon[1]->node().ActiveSelf());
    };
    Timers::After(kFoldTime, {&Hud(), folded});
}

}  // namespace tamwick
