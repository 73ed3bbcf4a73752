/*
 * Brings up the town in two stages. Activation sets up the lights, camera, standing pages and
 * feature managers, then either starts the update check or goes straight on. The second stage,
 * OnUpdateFinish, loads the texts, tables and map, wraps the fixed buildings and lets the save
 * take up its part. The login comes last, and waits for the player's choice if a damaged save
 * leaves the town open.
 */
#include "app/states/gs_game.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/tasks/cooperative_task_building.h"
#include "features/social/tree/giving_tree_mgr.h"

#include "app/login/choose_town_page.h"
#include "app/states/gs_game.h"
#include "app/update/check_update.h"
#include "app/wiring/wiring.h"
#include "engine/base/time.h"
#include "engine/scene/templates.h"
#include "engine/world/camera.h"
#include "features/collections/collection_config.h"
#include "features/collections/collection_mgr.h"
#include "features/events/event_game_building.h"
#include "features/events/ticket_maker_building.h"
#include "features/expedition/science_station_building.h"
#include "features/fishing/ducks/duck_produce_mgr.h"
#include "features/fishing/fishing_mgr.h"
#include "features/fishing/fishing_scene.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/mine/mine_building.h"
#include "features/mine/mine_mgr.h"
#include "features/npc/beasts/beast_mgr.h"
#include "features/npc/guests/guest_visitor_mgr.h"
#include "features/npc/townsfolk/npc_mgr.h"
#include "features/orders/board/order_center_building.h"
#include "features/orders/boat/boat_order_building.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/market/market_mgr.h"
#include "features/orders/market/marketer_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_station_building.h"
#include "features/social/help/help_tree_grow_mgr.h"
#include "features/social/visit/visit_mgr.h"
#include "items/fly/fly_item_root.h"
#include "net/game_session.h"
#include "net/time_log.h"
#include "player/game_data_local_storge.h"
#include "story/launcher/plot_task_mgr.h"
#include "town/areas/broken_bridge.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/camera_resolution_ctrl.h"
#include "town/map/tilemap_mgr.h"
#include "town/touch/uip_blank_background.h"
#include "ui/text/text_system.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

void ShowStandingPages() {
    UISystem::CreateAndGetUIPage<UIPBlankBackground>()->Show();
    UIPMainGameMenu::Create();
    UIPBarnIconAndFlyItemRoot::Create();
}

// These run on each activation and before OnUpdateFinish has loaded the tables for it, so an Init
// here must not count on tables from this activation.
void InitFeatureManagers() {
    TrainMgr::Init();
    FishingMgr::Init();
    GuestVisitorMgr::Init();
    GivingTreeMgr::Init();
    BoatOrderMgr::Init();
    MarketMgr::Init();
    MarketerMgr::Init();
    MineMgr::Init();
    BeastMgr::Init();
    CollectionMgr::Init();
    HelpTreeGrowMgr::Init();
    VisitMgr::Init();
    DuckProduceMgr::Init();
    PlotTaskMgr::Init();
}

// Each wraps the node of the scene that carries its tag.
void CreateFixedBuildings() {
    OrderCenterBuilding::Create();
    TrainStationBuilding::Create();
    FishingHunterBuilding::Create();
    FishingHunterHomeBuilding::Create();
    BoatOrderBuilding::Create();
    MineBuilding::Create();
    ScienceStationBuilding::Create();
    ScienceStationHomeBuilding::Create();
    CooperativeBuilding::Create();
    CooperativeTaskBuilding::Create();
    CooperativeStoreBuilding::Create();
    EventGameBuilding::Create();
    EventTicketMakerBuilding::Create();
    BrokenBridge::Create();
}

// Reached from two places: directly at the end of OnUpdateFinish, or from the town page once the
// player has chosen. The start time is noted before the login begins, so time spent choosing is
// not part of it.
void StartTheLogin() {
    TimeLog::Mark("登录gs开始");
    GameSession::instance().m_LoginGameStartTime = Time::SinceStartup();
    GameSession::instance().StartLoginGame();
}

}  // namespace

void GSGame::OnActivate(const std::string& statePrev) {
    Templates::Instantiate("Light/RealtimeLight");
    Templates::Instantiate("Light/RealtimeLight2");
    CameraCtrl::Init();
    ShowStandingPages();
    Camera::Main()->node().GetOrAdd<CameraResolutionCtrl>();
    InitFeatureManagers();
    // Empty only when no state but GSBlank came before, as at launch, where MainObj goes through
    // GSBlank. A later entry from the town itself brings "GSGame", so the update check is not
    // repeated.
    if (statePrev.empty()) {
        CheckUpdate::instance().StartCheckUpdate();
    } else {
        OnUpdateFinish();
    }
}

// Static, so it needs no state object to be called on. The steps run in one go, and the game draws
// no frame between them.
void GSGame::OnUpdateFinish() {
    TimeLog::Mark("配置初始化开始");
    // Taken before the loading, so that the closing TimeLog entry covers the texts, tables, map,
    // buildings and save, but not the login.
    const float startTime = Time::SinceStartup();
    TextSystem::instance().DoInit();
    Wiring::LoadTables();
    TilemapMgr::instance().LoadConfig();
    NPCMgr::Init();
    CollectionConfigMgr::DoInit();
    // The buildings look for their nodes in the scene, which is there by now: SceneMgr activates
    // the destination state only after its scene has finished loading.
    CreateFixedBuildings();
    GameDataLocalStorge& save = GameDataLocalStorge::instance();
    save.OnCheckUpdateFinish();
    TilemapMgr::ReadDecoration();
    TimeLog::Finish("配置初始化结束", startTime);

    // Whose town to log in with is the player's to say, where the damaged save leaves it open.
    if (!save.pChoosing() || !save.pDamaged()) return StartTheLogin();
    // Over the title picture, as the notices of a damaged save are.
    GameSession::instance().ShowLoginPageUntilTownStands();
    // Reached only with both a choice pending and a damage record, so the record can be
    // dereferenced here. This method returns while the page is open; the callback therefore
    // captures nothing and fetches the save again when it runs.
    UIPChooseTown::ShowWith(save.pDamaged()->choices, *save.pDamaged(), [](std::optional<uint32_t> playerId) {
        // The choice must be in the save before the login starts. It may be empty, and is handed
        // on as it is.
        GameDataLocalStorge::instance().ChooseTown(playerId);
        StartTheLogin();
    });
}

}  // namespace tamwick
