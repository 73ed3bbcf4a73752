/*
 * Fills the page that offers to finish a voyage early and carries out the purchase. ShowWithData
 * stores which of the two boats is meant before the page is shown, because OnShow and OnFinishYes
 * both pick the boat by that flag and look its record up again through the station.
 * OnUpdateBoatTime turns the seconds left into the time label and the price, and OnFinishYes
 * charges the price computed there last. The finish button reaches OnFinishYes directly or through
 * a confirm dialog, as the player's setting says.
 */
#include "features/expedition/pages/finish_now_page.h"

#include <cmath>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "features/expedition/expedition_config.h"
#include "features/expedition/pages/item_odds.h"
#include "features/expedition/science_station_building.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "foundation/speedup_config.h"
#include "foundation/time_helper.h"
#include "fx/audio/game_sounds.h"
#include "fx/audio/sound_names.h"
#include "items/item_config.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "ui/sprites.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

ScienceStationBuilding* Station() { return ScienceStationBuilding::instance.Get(); }

// Gives null when there is no station or no expedition data, so callers test the result first. The
// pointer leads into the station's own record and is looked up for each use instead of being kept.
ExpeditionBoat* BoatOf(bool help) {
    ExpeditionUnit* exp = Station() ? Station()->pExpeditionData() : nullptr;
    if (!exp) return nullptr;
    return help ? &exp->m_HelpBoat : &exp->m_Boat;
}

}  // namespace

Ref<UIPExpeditionFinishNow> UIPExpeditionFinishNow::ShowWithData(ExpeditionBoat& boat, bool helpBoat) {
    const Ref<UIPExpeditionFinishNow> page = UISystem::CreateAndGetUIPage<UIPExpeditionFinishNow>();
    page->m_IsHelpBoat = helpBoat;
    (void)boat;
    page->AnimationShow();
    return page;
}

void UIPExpeditionFinishNow::OnCreateChild() {
    m_BtnClose = Clickable("ImgClose");
    m_BtnFinish = Clickable("BtnFinish");
    // The nodes count from 1 and the array from 0, so index 3 is bound to Item4, the slot that
    // OnShow treats differently from the rest.
    for (int n = 0; n < 4; ++n) m_ItemOdds[n] = Child(fmt::format("TxtGetTip/Item{}", n + 1))->GetOrAdd<UIItemOdds>();
    m_TxtTitle = Child<Text>("TxtTitle");
    m_TxtTitle2 = Child<Text>("title2");
    m_TxtTime = Child<Text>("TxtTimeTip/ImgTime/Text");
    m_TxtDiamond = Child<Text>("BtnFinish/ImgIcon/Text");
    m_ImgIsland = Child<Image>("ImgIsland");
}

void UIPExpeditionFinishNow::OnShow() {
    UIModalPage::OnShow();
    const ExpeditionBoat* boat = BoatOf(m_IsHelpBoat);
    if (!boat) return;
    m_TxtTitle2->NodeRef()->SetActive(m_IsHelpBoat);
    std::array<int, 4> ids{};
    std::array<float, 4> odds{};
    // The help boat's record has the island's name, icon and odds in itself. The player's own boat
    // gives a serial id, through which the station finds the island; if that or its config is
    // missing, the page stops here and the odds, time and price are left as they were.
    if (m_IsHelpBoat) {
        m_TxtTitle->SetText(boat->m_IslandName);
        const ExpeditionUnit& exp = *Station()->pExpeditionData();
        m_TxtTitle2->SetText(GameConfig::GetString("UIPExpeditionFinishNow.T2",
                                                   FriendOrStoredName(exp.m_ToHelpPlayerId, exp.m_ToHelpPlayerName)));
        m_ImgIsland->SetSprite(GameConfig::GetSprite(boat->m_IslandIcon));
        ids = boat->m_ShowingExpAwardItemId;
        odds = boat->m_ShowingExpAwardOdds;
    } else {
        const IslandPtr island = Station()->GetIslandBySerialId(boat->m_IslandSerialId);
        if (!island || !island->m_Config) return;
        m_TxtTitle->SetText(island->m_Config->pName());
        m_ImgIsland->SetSprite(GameConfig::GetSprite(island->m_Config->m_Icon2));
        ids = island->m_ShowingExpAwardItemId;
        odds = island->m_ShowingExpAwardOdds;
    }
    // An id below 1 means no metal, and the lookup may find nothing either; both leave every bonus
    // at 0. The first slot gets no metal bonus in any case.
    const ItemConfigUnit* metal =
        boat->m_MetalItemId >= 1 ? ItemConfigMgr::GetItemConfigUnit(boat->m_MetalItemId) : nullptr;
    const std::array<float, 4> bonus{0, metal ? metal->m_IncreaseHuntBonus1 : 0,
                                     metal ? metal->m_IncreaseHuntBonus2 : 0,
                                     metal ? metal->m_IncreaseHuntSpcialBonus : 0};
    bool special = false;
    float wonder = 0;
    // The wonder counts for the player's own boat alone, and needs both its slot unit and its
    // building in town. It raises the last slot only and gives that bar the special color.
    if (!m_IsHelpBoat && MiracleMgr::instance().GetMiracleSlotUnit(EffectId::ExpeditionOdds)) {
        const int buildingId = BuildingConfigMgr::GetBuildingConfigIdByEffectId(EffectId::ExpeditionOdds);
        if (const Ref<Building> stone = BuildingMgr::instance().GetBuildingByConfigId(buildingId)) {
            special = true;
            wonder = BuildingConfigMgr::GetBuildMiracleDateByMiracle(*stone);
        }
    }
    for (int n = 0; n < 4; ++n) {
        m_ItemOdds[n]->SetItem(ids[n]);
        if (n == 3) {
            m_ItemOdds[n]->SetZeroOddsDesc(GameConfig::GetString("Common.T119"));
            m_ItemOdds[n]->HideHaveTip();
        }
        // The parts are simply added: odds of 0.5, a metal bonus of 0.1 and a wonder of 0.05 make
        // 0.65 in the last slot, but 0.6 in the second or third. A sum above 1 is cut to 1 by
        // ToOdds.
        m_ItemOdds[n]->ToOdds(odds[n] + bonus[n] + (n == 3 ? wonder : 0), n == 3 && special);
    }
    // Sets time and price at once, so that the finish button has a current price from the start.
    OnUpdateBoatTime(m_IsHelpBoat ? Station()->pHelpBoatHomeTime() : Station()->pBoatHomeTime());
}

void UIPExpeditionFinishNow::OnUpdateBoatTime(float seconds) {
    m_TxtTime->SetText(TimeHelper::GetMatchTimeStringEx(seconds, PlayerMgr::instance().pLanguage()));
    // A second that has begun is paid in full: 59.2 seconds left are priced as 60. The rounded
    // time and the price are both kept, since the payment and its upload need them.
    m_DiamondTime = static_cast<int>(std::ceil(seconds));
    m_DiamondNum = SpeedupConfigMgr::GetDiamondNumByTime(m_DiamondTime);
    m_TxtDiamond->SetText(fmt::format("{}", m_DiamondNum));
}

void UIPExpeditionFinishNow::OnHide() {
    // The dialog goes with the page because its yes calls back into this object.
    if (m_PageDiamondConfirm) m_PageDiamondConfirm->AnimationHide();
    m_PageDiamondConfirm = {};
    ScienceStationBuilding::m_PageExpFinishNow = {};
    ScienceStationBuilding::m_PageHelpExpFinishNow = {};
    UIModalPage::OnHide();
}

void UIPExpeditionFinishNow::CloseAndDeselect() {
    if (Station()) Station()->ClearIslandSelect();
    ClosePage();
}

void UIPExpeditionFinishNow::OnClickModalBackground() { CloseAndDeselect(); }

void UIPExpeditionFinishNow::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_BtnClose) {
        CloseAndDeselect();
    } else if (go == m_BtnFinish) {
        if (PlayerMgr::instance().pShowDiamondConfirm()) {
            // Yes runs the same method as the direct path, so the balance and the boat's state are
            // checked at the moment of the answer, not when the dialog opened.
            m_PageDiamondConfirm =
                UIPConfirmDialog::ShowWithSpeedUp(m_DiamondNum, {this, &UIPExpeditionFinishNow::OnFinishYes});
        } else {
            OnFinishYes();
        }
    }
}

void UIPExpeditionFinishNow::OnFinishYes() {
    const ExpeditionBoat* boat = BoatOf(m_IsHelpBoat);
    if (PlayerMgr::instance().pDiamond() < static_cast<uint32_t>(m_DiamondNum)) {
        UIPLackOfCurrency::ShowWithDiamond();
    } else if (!boat || boat->State() != ExpeditionState::OUT) {
        // It came home meanwhile: nothing to pay for, and the page stays.
        return;
    } else {
        // Diamonds are taken and the upload begins only after the station reports success, so a
        // refusal costs nothing.
        const bool done = m_IsHelpBoat ? Station()->FinishHelpBoat(true) : Station()->FinishMyBoat(true);
        if (done) {
            PlayerMgr::instance().AddDiamond(-m_DiamondNum, true);
            NetCodeMgr::instance().BeginUploadExpFinishByDiamond(m_DiamondNum, m_DiamondTime, m_IsHelpBoat);
            GameConfig::PlayGameSound(GameConfig::GetSpeedUpSound());
            if (GameConfig::m_IsOnScience) Station()->OnClickGround();
        }
    }
    // A payment, a refused finish and a lack of diamonds all end here. Finishing may already have
    // hidden the page, hence the test before hiding it.
    if (m_PageDiamondConfirm) m_PageDiamondConfirm->AnimationHide();
    m_PageDiamondConfirm = {};
    if (pVisible()) AnimationHide();
}

}  // namespace tamwick
