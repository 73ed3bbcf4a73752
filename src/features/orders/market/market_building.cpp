/*
 * Connects the town's market building to the market page and to one floating tip that can stand
 * for two reasons at once. Each show or hide call sets or clears one bit, and the icon is worked
 * out from the bits afresh after a change, so the reasons may come and go in any order.
 */
#include "features/orders/market/market_building.h"

#include "features/hud/dialogs/lock_page.h"
#include "features/hud/tips/world_tips.h"
#include "features/orders/market/market_mgr.h"
#include "features/orders/market/market_page.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"

namespace tamwick {
namespace {

constexpr Vec3 m_TipOffset{0, 2.5f, 0};

}  // namespace

void Market::OnSelect() {
    BuildingFunctionCompt::OnSelect();
    const BuildingConfigUnit& row = m_Building->pConfig();
    if (static_cast<int>(PlayerMgr::instance().pLvl()) < row.m_Level_Need) {
        UIPLockPage::ShowWithData(row.m_Id, row.pName(), row.m_Level_Need);
        return;
    }
    // Slots earned through friends are added first, so that the page opens on the row that already
    // has them.
    MarketMgr::instance().TryFixFriendCntUnlockSlots();
    UIPMarket::Open();
}

// A market that is placed after it opened has offers that nobody has looked at yet.
void Market::OnNewBuild() { MarketMgr::instance().ShowRefreshTipIfUnseen(); }

// As a tap on the market, which does nothing while buildings are being moved.
void Market::OnClickTip() {
    if (!BuildingMgr::instance().pIsBuildingEditorState()) OnSelect();
}

void Market::DoDestroy() {
    HideMarketerableTip();
    HideMarketRefreshTip();
    BuildingFunctionCompt::DoDestroy();
}

void Market::SetFlag(int flag, bool on) {
    // An unchanged flag leaves the tip alone.
    if (((m_TipFlag & flag) != 0) == on) return;
    m_TipFlag = on ? m_TipFlag | flag : m_TipFlag & ~flag;
    RefreshTipIcon();
}

void Market::RefreshTipIcon() {
    // The merchant goes first: with both bits set the tip shows tip19, and clearing FLAG_MERCHANT
    // turns it into tip20.
    const char* icon = (m_TipFlag & FLAG_MERCHANT) ? "tip19" : (m_TipFlag & FLAG_NEW_OFFERS) ? "tip20" : nullptr;
    if (!icon) {
        DestroyAndForget(m_Tip);
        return;
    }
    if (m_Tip) {
        GameConfig::SetCommonTipIcon(m_Tip, icon);
    } else {
        m_Tip = GameConfig::CreateCommonTip(NodeRef(), icon, m_TipOffset, {this, &Market::OnClickTip});
    }
}

}  // namespace tamwick
