/*
 * Runs the market tour as one sequence: an opening talk, a camera move to the building, a tap on
 * it, then four stops on the market page. The order matters, because the page is read only once
 * the tap on the building has been awaited. A missing building or page ends the guide through
 * End() rather than leaving it waiting.
 */
#include "guides/features/market_guide.h"

#include "engine/canvas/text.h"
#include "features/hud/ui_root_mgr.h"
#include "features/orders/market/market_page.h"
#include "guides/guide_mgr.h"
#include "guides/town_guide.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick::GuideMarketMgr {
namespace {

constexpr Vec3 kCameraOffset{3, 0, 3};
constexpr float kCameraZoom = 0.3f;

class Script final : public TownGuide<Script, pBeginThisGuide> {
public:
    Sequence CorBeginPlay() {
        co_await Opening("GuideMarketMgr.Text.1", {DIALOG_TYPE::LEFT_BOTTOM, 2}, BuildingId::Market);

        // Without a market to point at there is nothing to show.
        m_Building = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::Market);
        if (!m_Building) co_return End();
        co_await CameraToBuilding(kCameraOffset, kCameraZoom);
        Mask();
        co_await Seconds{0.5f};
        co_await TapBuilding("GuideMarketMgr.Text.2", {DIALOG_TYPE::LEFT_BOTTOM, 2}, BuildingId::Market,
                             &m_OpenMarketMenuConfirm, -60);

        // A null page is caught before any of its nodes is asked for, so the four stops below use
        // it without a test.
        m_MarketPage = UIRootMgr::PAGE_MARKET;
        if (!m_MarketPage) co_return End();
        co_await Point("GuideMarketMgr.Text.3", {DIALOG_TYPE::LEFT_TOP, 3}, ARROW_GUIDE_POS::TOP,
                       m_MarketPage->pScrollRect()->NodeRef(), -0.2f);
        co_await Point("GuideMarketMgr.Text.4", {DIALOG_TYPE::LEFT_BOTTOM, 6}, ARROW_GUIDE_POS::LEFT,
                       m_MarketPage->pTextRemainRefreshTi()->NodeRef(), 0);
        co_await Point("GuideMarketMgr.Text.5", {DIALOG_TYPE::RIGHT_BOTTOM, 8}, ARROW_GUIDE_POS::TOP,
                       m_MarketPage->pBtnRefresh(), -0.1f);
        co_await Point("GuideMarketMgr.Text.6", {DIALOG_TYPE::LEFT_BOTTOM, 6}, ARROW_GUIDE_POS::BOTTOM,
                       m_MarketPage->pBtnMarketer(), 0);
        End();
    }

private:
    // Null until the tap on the building is through.
    Ref<UIPMarket> m_MarketPage;
};

}  // namespace

// BeginInTown gets the same flag that Script has as its template argument, so the start and the
// script work with one flag.
void BeginGuide() { Script::BeginInTown(pBeginThisGuide); }

void DoDestroy() { Script::DestroyExisting(); }

}  // namespace tamwick::GuideMarketMgr
