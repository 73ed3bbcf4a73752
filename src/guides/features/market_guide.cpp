#include "guides/features/market_guide.h"

#include "engine/canvas/text.h"
#include "features/hud/ui_root_mgr.h"
#include "features/orders/market/market_page.h"
#include "guides/guide_mgr.h"
#include "guides/guide_script.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick::GuideMarketMgr {
namespace {

constexpr Vec3 kCameraOffset{3, 0, 3};
constexpr float kCameraZoom = 0.3f, kCameraTime = 2;

class Script final : public Guide<Script, GuideScript> {
public:
    Sequence CorBeginPlay() {
        Mask();
        co_await Seconds{0.2f};
        BuildingMgr::instance().SetLimitSelectBuilding(BuildingId::Market);
        ShowGuidePage();
        Talk("GuideMarketMgr.Text.1", {DIALOG_TYPE::LEFT_BOTTOM, 2});
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        HideTalk();
        co_await Seconds{0.5f};

        // Without a market to point at there is nothing to show.
        m_MarketBuilding = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::Market);
        if (!m_MarketBuilding) {
            End();
            co_return;
        }
        CameraTo(m_MarketBuilding->NodeRef()->Position() + kCameraOffset, kCameraZoom, kCameraTime);
        co_await Seconds{2.5f};
        Mask();
        co_await Seconds{0.5f};

        Prompt("GuideMarketMgr.Text.2", {DIALOG_TYPE::LEFT_BOTTOM, 2});
        m_OpenMarketMenuConfirm = false;
        pageGuide->ArrowBuilding(m_MarketBuilding->NodeRef(), {this, &Script::OnClickMarket}, -60);
        co_await Seconds{0.8f};
        BuildingMgr::instance().SetLimitSelectBuilding(BuildingId::Market);
        UISystem::ClearUIGuideMask();
        co_await AwaitArmed(&m_OpenMarketMenuConfirm);
        HideTalk();
        HideArrow();
        Mask();
        co_await Seconds{0.5f};

        m_MarketPage = UIRootMgr::PAGE_MARKET;
        if (!m_MarketPage) {
            End();
            co_return;
        }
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

    void DoDestroy() override {
        pBeginThisGuide = false;
        GuideMgr::ReleaseTown();
        GuideScript::DoDestroy();
    }

private:
    // A line, and the arrow beside what it is about, until a tap.
    Sequence Point(std::string_view key, Spot spot, ARROW_GUIDE_POS side, Ref<Node> target, float yOffset) {
        Talk(key, spot);
        co_await Seconds{0.5f};
        if (target) pageGuide->ArrowButton(side, target, 0, yOffset);
        co_await TapToGoOn();
        HideTalk();
        HideArrow();
        Mask();
        co_await Seconds{0.5f};
    }

    void OnClickMarket() { BuildingMgr::instance().pBuildingSelect(m_MarketBuilding); }

    void End() {
        BuildingMgr::instance().ClearLimitSelectBuilding();
        pBeginThisGuide = false;
        CloseGuidePage();
        DoDestroy();
    }

    Ref<Building> m_MarketBuilding;
    Ref<UIPMarket> m_MarketPage;
};

}  // namespace

void BeginGuide() {
    GuideMgr::ClearDistractions();
    GuideMgr::HoldTown();
    pBeginThisGuide = true;
    Script& guide = Script::instance();
    guide.Start(guide.CorBeginPlay());
}

void DoDestroy() {
    if (const Ref<Script> guide = Script::Existing()) guide->DoDestroy();
}

}  // namespace tamwick::GuideMarketMgr
