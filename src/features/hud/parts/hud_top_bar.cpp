/*
 * Looks after the top of the HUD: the offline sign, currencies, level button, head icon, gems,
 * settings and the reward flags along the experience bar. Bind looks up the nodes and wires the
 * taps, and must run before the other methods use them. Showing and hiding go through
 * ShowCurrencies and ShowProfile, so that either group can also be switched alone. The head icon
 * and the level button are tied together, as the latter moves to fill the former's place.
 */
#include "features/hud/parts/hud_top_bar.h"

#include "features/collections/news/news_page.h"
#include "features/hud/dialogs/gem_page.h"
#include "features/hud/dialogs/level_next_tip.h"
#include "features/hud/settings/setting_page.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/profile/head_icon_page.h"
#include "guide_state/guide_mgr.h"
#include "items/item_mgr.h"
#include "player/level_config.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"
#include "town/store/store_stock.h"
#include "town/town_helpers.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

void OpenNextLevelTip() {
    // Both refreshes run before the page is created, so that it opens on current store data.
    StoreStock::instance().RefreshItemByLvUp();
    StoreStock::instance().RefreshBuildingStoreBuyInfoList(true);
    UISystem::CreateAndGetUIPage<UIPLevelNextTip>()->AnimationShow();
}

void OpenGems() {
    const Ref<UIPGem> page = UISystem::CreateAndGetUIPage<UIPGem>();
    if (!page->Atom_IsVisible()) page->AnimationShow();
}

}  // namespace

void HudTopBar::Bind() {
    UIPMainGameMenu& hud = Hud();
    m_ImgOffline = hud.Child("ImgOnline/ImgOff");
    m_ExpLvlPosWhenShowHeadIcon = hud.Child("ExpLvlPos");
    m_ExpLvlPosWhenHideHeadIcon = hud.Child("ExpLvlOPos");
    m_StageExpFlagForCopy = hud.Child("BtnExpLvl/ImgExpStageForCopy");
    m_StageExpFlagMin = hud.Child("BtnExpLvl/ImgFlagMin");
    m_StageExpFlagMax = hud.Child("BtnExpLvl/ImgFlagMax");

    pImgHeadIcon = hud.Child<Image>("ImgHeadIcon");
    hud.OnFreeTap("ImgHeadIcon", [] { UIPHeadIcon::Open(); });
    pBtnExpLvl = hud.OnFreeTap("BtnExpLvl", OpenNextLevelTip);
    pBtnCoin = hud.OnFreeTap("BtnCoin", [] {});
    pBtnDiamond = hud.OnFreeTap("BtnCash", [] {});
    pBtnGem = hud.OnFreeTap("BtnGem", OpenGems);
    pBtnSetting = hud.OnFreeTap("BtnSetting", [] { UISystem::CreateAndGetUIPage<UIPSetting>()->AnimationShow(); });
    // Nothing ever shows this one.
    pBtnNews = hud.OnFreeTap("BtnNews", [] {
        if (GuideMgr::pWasBeginGuide || GameConfig::IsFishing()) return;
        BuildingMgr::instance().ClearSelection();
        UISystem::CreateAndGetUIPage<UIPNews>()->AnimationShow();
    });
    ShowBtnGemEntry();
}

void HudTopBar::Online() {
    // The connection may change while there is no main menu page, and then there is no sign to
    // switch.
    if (UIRootMgr::PAGE_MAIN_GAME_MENU) Hud().m_ImgOffline->SetActive(false);
}

void HudTopBar::Offline() {
    if (UIRootMgr::PAGE_MAIN_GAME_MENU) Hud().m_ImgOffline->SetActive(true);
}

void HudTopBar::ShowAllTopUI() {
    // Switches the sign's parent, not the sign, so that what Online or Offline last set survives a
    // spell of hiding.
    m_ImgOffline->Parent()->SetActive(true);
    ShowCurrencies(true);
    ShowProfile(true);
}

void HudTopBar::HideAllTopUI() {
    m_ImgOffline->Parent()->SetActive(false);
    ShowCurrencies(false);
    ShowProfile(false);
}

void HudTopBar::ShowCurrencies(bool shown) {
    pBtnCoin->SetActive(shown);
    pBtnDiamond->SetActive(shown);
}

void HudTopBar::ShowProfile(bool shown) {
    pBtnSetting->SetActive(shown);
    pBtnExpLvl->SetActive(shown);
    pBtnNews->SetActive(false);
    if (shown) {
        // Whether the icon appears is left to UIRootMgr, whereas hiding below is unconditional.
        UIRootMgr::RefreshTryShowHeadIcon();
        ShowBtnGemEntry();
    } else {
        HideHeadIcon();
        HideBtnGemEntry();
    }
}

void HudTopBar::ShowHeadIcon() {
    pImgHeadIcon->node().SetActive(true);
    pImgHeadIcon->SetSprite(GameConfig::GetPlayerHeadIconSprite(PlayerMgr::instance().pHeadIconRes));
    // Makes room for the icon; HideHeadIcon moves the button back, so the two must stay a pair.
    pBtnExpLvl->SetPosition(m_ExpLvlPosWhenShowHeadIcon->Position());
}

void HudTopBar::HideHeadIcon() {
    pImgHeadIcon->node().SetActive(false);
    pBtnExpLvl->SetPosition(m_ExpLvlPosWhenHideHeadIcon->Position());
}

void HudTopBar::ShowBtnGemEntry() {
    // A single gem is enough below the unlock level. This only ever turns the button on: when the
    // last gem is spent, it stays up until HideBtnGemEntry.
    if (GetAllGemCount() > 0 || PlayerMgr::instance().pLvl() >= HudWonders::UNLOCK_LEVEL) pBtnGem->SetActive(true);
}

void HudTopBar::HideBtnGemEntry() { pBtnGem->SetActive(false); }

uint32_t HudTopBar::GetAllGemCount() {
    uint32_t count = 0;
    // Relies on the gem ids being consecutive from topaz to amethyst, both included; a gem with an
    // id outside that range would not be counted.
    for (int gem = ItemId::GemTopaz; gem <= ItemId::GemAmethyst; ++gem) count += ItemMgr::instance().GetItemCnt(gem);
    return count;
}

void HudTopBar::RefreshStageExpFlag() {
    // The flags are rebuilt from nothing on each call, and the old ones go even if no config is
    // found for the level below.
    for (Ref<Node>& flag : m_ExpFlagGOList) DestroyAndForget(flag);
    m_ExpFlagGOList.clear();
    const PlayerMgr& player = PlayerMgr::instance();
    const ExpLvlConfigUnit* level = ExpLvlConfigMgr::GetExpLvlConfigUnit(player.pLvl());
    if (!level) return;

    const Vec2 start = m_StageExpFlagMin->Rect().AnchoredPosition();
    const Vec2 end = m_StageExpFlagMax->Rect().AnchoredPosition();
    // Stage 0 is the level itself.
    for (int stage = 1; stage < level->m_RewardStageNum; ++stage) {
        const int threshold = level->m_StageExpList[stage];
        // Thresholds count from the start of the level, while pExp is compared with m_Exp added.
        // With m_Exp 1000 and a threshold of 200, the flag is gone from 1200 on.
        if (player.pExp() >= level->m_Exp + threshold) continue;
        const Ref<Node> flag = m_StageExpFlagForCopy->Clone(m_StageExpFlagForCopy->Parent());
        // The cast keeps the fraction, which whole numbers would cut to 0. A threshold of 200 out
        // of 500 gives 0.4, so the flag stands two fifths of the way from the min marker to the
        // max one.
        const float share = static_cast<float>(threshold) / static_cast<float>(level->m_ToNextLvlExpNeed);
        flag->Rect().SetAnchoredPosition(Math::Lerp(start, end, share));
        flag->SetActive(true);
        // Kept so that the next refresh can destroy it.
        m_ExpFlagGOList.push_back(flag);
    }
}

}  // namespace tamwick
