/*
 * Joins the town's buildings, modal pages and store to the features that act on them, through
 * signals, so that the senders need not know the receivers. ConnectBuildings sets up the
 * connections; the work happens later, when a signal is raised. A building announced through
 * SetOtherCompt gets the components of its kind, chosen from its configuration row. Modal pages
 * switch the camera flags, and requests from BuildingMgr go to the store page or to NPCMgr.
 */
#include "app/wiring/wiring.h"
#include "features/collections/exhibitionhall.h"
#include "features/npc/beasts/beast.h"
#include "features/npc/townsfolk/npc_mgr.h"
#include "features/orders/market/market_building.h"
#include "features/production/animals/bee_factory.h"
#include "features/production/animals/feeding_factory.h"
#include "features/production/collect_tip.h"
#include "features/production/factory/normal_factory.h"
#include "features/production/plants/farmland.h"
#include "features/production/plants/flowers.h"
#include "features/production/plants/fruit_tree.h"
#include "features/progression/profile/town_hall.h"
#include "features/progression/tech/technology.h"
#include "features/progression/wonders/wonder.h"
#include "features/social/tree/giving_tree.h"
#include "guide_state/guide_mgr.h"
#include "items/barn/barn.h"
#include "town/areas/block_area.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/camera_resolution_ctrl.h"
#include "town/kinds/hedge.h"
#include "town/kinds/signboard.h"
#include "town/store/store_page.h"
#include "ui/page/modal_page.h"
#include "ui/page/page_controller.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// Each is added with BuildingFunctionCompt::Create<T>(building). Events reach them in the order they are added.
void AddComponentsOfKind(Ref<Building> building) {
    // The tests run from the top and the first match wins, so a row that answers yes to two of
    // them gets the components of the earlier one alone. A row that matches none gets nothing
    // here, which is no error. A new kind needs a branch placed before any broader test that would
    // also accept it.
    const BuildingConfigUnit& row = building->pConfig();
    if (row.IsFarmLandBuilding()) {
        BuildingFunctionCompt::Create<Farmland>(building);
    } else if (row.IsMainBuilding()) {
        BuildingFunctionCompt::Create<TownHall>(building);
    } else if (row.IsBarnBuilding()) {
        BuildingFunctionCompt::Create<Barn>(building);
    } else if (row.IsSignboardBuilding()) {
        BuildingFunctionCompt::Create<Signboard>(building);
    } else if (row.IsBlockAreaBuilding()) {
        BuildingFunctionCompt::Create<BlockArea>(building);
    } else if (row.IsMultiLineSlotBuilding()) {
        BuildingFunctionCompt::Create<NormalFactory>(building);
        // Added after the factory, so that the factory has handled an event before the tip sees
        // it. The feeding and bee factories below keep the same order.
        BuildingFunctionCompt::Create<CollectTip>(building);
    } else if (row.IsNormalAnimalFeedingBuilding()) {
        BuildingFunctionCompt::Create<FeedingFactory>(building);
        BuildingFunctionCompt::Create<CollectTip>(building);
    } else if (row.IsBeeFactoryBuilding()) {
        BuildingFunctionCompt::Create<BeeFactory>(building);
        BuildingFunctionCompt::Create<CollectTip>(building);
    } else if (row.IsFlowersBuilding()) {
        BuildingFunctionCompt::Create<Flowers>(building);
    } else if (row.IsTreeGrowTypeBuilding()) {
        BuildingFunctionCompt::Create<FruitTree>(building);
    } else if (row.IsTechnologyBuilding()) {
        BuildingFunctionCompt::Create<Technology>(building);
    } else if (row.IsWonderBuilding()) {
        BuildingFunctionCompt::Create<Wonder>(building);
    } else if (row.IsGivingTreeBuilding()) {
        BuildingFunctionCompt::Create<GivingTree>(building);
    } else if (row.IsMarketBuilding()) {
        BuildingFunctionCompt::Create<Market>(building);
    } else if (row.IsBeastBuilding()) {
        BuildingFunctionCompt::Create<Beast>(building);
    } else if (row.IsExhibitionhall()) {
        BuildingFunctionCompt::Create<Exhibitionhall>(building);
    } else if (row.IsHedge()) {
        BuildingFunctionCompt::Create<Hedge>(building);
    }
}

// A modal page takes the camera from the player and lets the town be drawn less often.
void ConnectModalPages() {
    ModalPageSignals::Shown.Connect(Forever, [] {
        CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = true;
        CameraResolutionCtrl::pIsModelPageShowing(true);
    });
    ModalPageSignals::BeganHiding.Connect(Forever, [] {
        // The camera goes back to the player only when nothing else holds it: no modal page is
        // counted, no guide has begun and the giving tree mode is off. With one page still
        // counted, for example, the flag stays as it was, and it is left to a later hiding, or to
        // other code, to clear it.
        const bool held = UISystem::pPageController().GetModalPageCnt() > 0 || GuideMgr::pWasBeginGuide ||
                          BuildingMgr::m_GameUIMode == EGameUIMode::GivingTree;
        if (!held) CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = false;
        CameraResolutionCtrl::pIsModelPageShowing(false);
    });
}

void ConnectTownToFeatures() {
    BuildingMgr::StoreWantedAt.Connect(Forever, UIPBuildingStore::AnimationShowAndScrollToByBuildingId);
    BuildingMgr::StoreWantedOnLabel.Connect(Forever, UIPBuildingStore::AnimationShowAndShowLabel);
    // NPCMgr is looked up when the signal is raised, not while the connections are made, so the
    // wiring does not depend on it being ready.
    BuildingMgr::TileUseChanged.Connect(Forever, [] { NPCMgr::instance().OnTileUseChange(); });
}

}  // namespace

void Wiring::ConnectBuildings() {
    // Has to be connected before the first building raises the signal, or that building would go
    // without its components.
    Building::SetOtherCompt.Connect(Forever, AddComponentsOfKind);
    ConnectModalPages();
    ConnectTownToFeatures();
}

}  // namespace tamwick
