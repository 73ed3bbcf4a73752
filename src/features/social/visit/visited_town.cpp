// Building the visited town from its owner's save, helping its fruit trees, and taking it down again. The save comes
// from another player: every row, tile and hook it names is looked up, and what is missing is skipped.
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/scene/templates.h"
#include "engine/text/text3d.h"
#include "engine/tween/tween.h"
#include "engine/world/collider.h"
#include "engine/world/sprite_renderer.h"
#include "features/expedition/expedition_config.h"
#include "features/expedition/science_station_building.h"
#include "features/house/house_mgr.h"
#include "features/hud/tips/world_tips.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/boat/boat_order_building.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_station_building.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/help/help_tree_grow_mgr.h"
#include "features/social/tree/giving_tree_config.h"
#include "features/social/visit/sys_friend_help.h"
#include "features/social/visit/visit_menu.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "foundation/game_constants.h"
#include "foundation/ids.h"
#include "fx/effects/sprite_motion.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "items/fly/pop_up_counter.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "town/areas/broken_bridge.h"
#include "town/building/building.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/clear_view.h"
#include "town/kinds/signboard.h"
#include "town/map/tilemap_mgr.h"
#include "ui/events/collider_click.h"
#include "ui/page/block_op.h"
#include "ui/sprites.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using Kind = EBuildingConfigType;

constexpr int kOutsidePerPause = 6;
constexpr float kOutsidePause = 0.01f;
// Sixes that one frame builds at most, however long the frame before it was.
constexpr int kMostSixesAFrame = 10;
constexpr Vec3 kCropPos{0.69975f, 0.11f, 0.69975f};
constexpr float kCropSwingFrequency = 0.3f;
constexpr Vec3 kMarkerOverTree{0, 2.67f, -0.01f}, kMarkerOverBush{0, 2.12f, -0.01f};
constexpr float kMarkerScale = 0.7f, kMarkerPulseScale = 0.8f, kMarkerPulseTime = 0.25f;
constexpr float kTipDelay = 0.4f;
// A refused help's words, over the tree.
constexpr float kRefusalHeight = 1.5f;
// Names both the template and the node made from it. MarkersBeside, OnClickVisitPlayerTree and the
// clearing look the marker up by this name under a building's root.
constexpr std::string_view kMarkerName = "tree_help";
constexpr std::string_view kSiteName = "site";
// ReturnToCache finds hung fruit by this name. Fruit under another name would stay on the cached
// model and show up in the next town.
constexpr std::string_view kFruitName = "fruit";
const Vec3 kHelpTreeCameraOffset{0.6f, 0, 0.6f};
// The signboard's name box, as the own town's.
constexpr Vec2 kSignNameFrame{20, 5};

// Brings a server time onto the clock of Time::SinceStartup, against which the build and growth
// times below are compared.
float ClientTime(uint64_t serverTime) { return NetCodeMgr::instance().GetClientTimeByServer(serverTime); }

// Bushes count as trees here: both take taps, can be helped and get a marker.
bool IsTree(const BuildingConfigUnit& row) { return row.m_Type == Kind::Tree || row.m_Type == Kind::Bacca; }

// Switches the model's colliders; a visited tree alone takes taps.
void SetColliders(const Ref<Node>& model, bool on) {
    // Children that are switched off are included, or their colliders would keep the old state
    // when the child is shown again.
    for (const Ref<Collider>& collider : model->GetAllInChildren<Collider>(Search::WithInactive)) {
        collider->SetEnabled(on);
    }
}

void RemoveTapHandlers(const Ref<Node>& model) {
    for (const Ref<Collider3DOnClick>& tap : model->GetAllInChildren<Collider3DOnClick>(Search::WithInactive)) {
        tap->DestroyNow();
    }
}

// Where the markers on the other trees are seen, for the words over a tree that was tapped to leave them in view.
std::vector<Rect> MarkersBeside(const Ref<Node>& helped) {
    std::vector<Rect> seen;
    for (const VisitOtherBuildingDataAndGO& built : VisitMgr::instance().pVisitBuildingList()) {
        // Passing null leaves no tree out, because a built root is never equal to it. The flying
        // hearts use it that way.
        const Ref<Node> marker =
            built.m_GOBuilding && built.m_GOBuilding != helped ? built.m_GOBuilding->Find(kMarkerName) : nullptr;
        // A building culled outside the camera has an inactive root, so its marker does not count
        // as seen.
        if (!marker || !marker->ActiveInHierarchy()) continue;
        // As large as it pulses, and a little more.
        constexpr float kGap = 4;
        const std::optional<Rect> box = ClearView::ScreenBoxOf(marker);
        if (!box) continue;
        const float rest = std::max(marker->LocalScale().x, 1e-3f);
        // Sizes the box for the peak of the pulse from the scale it has now. A box 70 wide seen at
        // scale 0.7 has a half width of 35, which grows by 0.8 / 0.7 to 40 and by the gap to 44. A
        // marker already larger than 0.8 is not shrunk, and the floor on the scale keeps the
        // division off zero.
        const Vec2 half = box->Size() / 2.0f * std::max(1.0f, kMarkerPulseScale / rest) + kGap;
        seen.push_back(Rect::FromCorners(box->Center() - half, box->Center() + half));
    }
    return seen;
}

// What lies outside the camera goes up six at a time, a hundredth of a second apart. A wait ends no sooner than the
// next frame, so on a machine that draws a grown town at twenty frames a second, waiting at every six would stretch
// the build fivefold, and the visit's loading words would stand over a town that had long been in view. The pace
// is kept by the clock instead: a frame builds the sixes that were due since the build began, up to a frame's fill.
class OutsidePace {
public:
    OutsidePace() : m_Start(Time::Now()) {}

    // After each six: how long to wait, if the build is ahead of its time.
    std::optional<float> After() {
        ++m_Sixes;
        const double due = m_Start + m_Sixes * static_cast<double>(kOutsidePause);
        // Ahead of time, the rest is waited out: the first six is due at 0.01 s, so at 0.004 s the
        // wait is 0.006 s. Behind time, building goes on with no wait until the tenth six in a
        // row, which returns a wait of 0 so that a frame can pass. The tenth is counted only while
        // the build is late.
        if (Time::Now() < due || ++m_ThisFrame >= kMostSixesAFrame) {
            m_ThisFrame = 0;
            return static_cast<float>(std::max(due - Time::Now(), 0.0));
        }
        return std::nullopt;
    }

private:
    double m_Start;
    int m_Sixes = 0, m_ThisFrame = 0;
};

}  // namespace

void VisitMgr::Skip(const std::string& what) const {
    // Logs the first omission of a build only. The flag is reset when the next build starts, so a
    // save full of unknown rows writes one line.
    if (std::exchange(m_SkipLogged, true)) return;
    Log::Warning("The visited town leaves out what it cannot show, first: {}", what);
}

// Builds the visited town over several frames: decode the save, complete its records, aim the
// camera, then put up what is in view and after it the rest. The bytes come by value because the
// routine still needs them after the caller has returned. ClearAllVisitPlayerBuilding may stop it
// at any wait, so whatever it holds open must be released there too.
Sequence VisitMgr::CorInitVisitPlayerBuildingAsyn(Bytes gameData) {
    m_SkipLogged = false;
    // The hearts of a help fly to their counter at the top, which must not hide the next tree's marker.
    PopUpCounter::KeepInViewInTown = [] {
        // Gives an empty list outside a visit, so the callback can stay set after the player has
        // gone home.
        return GameConfig::m_IsVisitingOther ? MarkersBeside(nullptr) : std::vector<Rect>{};
    };
    co_await NextFrame{};
    // This own reference keeps the record alive through the waits below, even if another visit
    // takes its place in m_OtherPlayerData.
    const std::shared_ptr<VisitOtherData> visit = m_OtherPlayerData;
    if (!visit) co_return;

    if (!visit->m_PlayerData && !gameData.empty()) {
        m_Decompressing = true;
        // The flag, the emptied result and the job number are all set before the call, so an
        // answer finds them ready however soon it comes.
        m_Decompressed.reset();
        // A visit replaced meanwhile must not take the answer meant for this one.
        const int job = ++m_DecompressJob;
        GameDataLocalStorge::Decompress(gameData, {this, [this, job](const Bytes&, const Bytes& output) {
                                                       if (job != m_DecompressJob) return;
                                                       m_Decompressed = output;
                                                       m_Decompressing = false;
                                                   }});
        co_await Until{[this] { return !m_Decompressing; }};
        if (!m_Decompressed || !DecodeInto(*visit, *m_Decompressed)) {
            Log::Warning("The visited town {} cannot be read; nothing of it is shown", visit->m_OtherPlayerId);
            co_return;
        }
    }
    if (!visit->m_PlayerData) co_return;
    // The visit's id decides, never the save: a save that claims to be the system friend's stays another's.
    if (visit->m_OtherPlayerId == wire::kSystemFriendId) {
        // The system friend's help is kept in the game itself, while other players' records are
        // completed from the patches that came with the answer.
        SysFriendHelpMgr::instance().ResetSysFriendHelp(*visit);
    } else {
        CompleteVisitedRecords(*visit);
    }
    // Comes after the records are completed, because the train and boat data handed out here are
    // made from the save and must already show the help others gave.
    ShowVisitedFeatures();
    const PlayerDataFromLocal& save = *visit->m_PlayerData;

    // The first growing tree that no one has helped yet: the camera looks there, and a first visit's guide shows it.
    const BuildingUnitData* helpable = nullptr;
    const float now = Time::SinceStartup();
    for (const BuildingUnitData& saved : save.buildingList) {
        const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(saved.m_Type, saved.m_Level);
        if (!row || !IsTree(*row) || saved.m_Harvestable) continue;
        // A tree that is due has nothing left to speed up. Begun at 100 with a grow time of 300,
        // it can be helped at 399 but no longer at 400, even if its owner has not yet marked it as
        // harvestable.
        if (ClientTime(saved.m_BeginProduceTime) + static_cast<float>(row->m_GrowTime) <= now) continue;
        if (GetVisitFromHelpTreeGrow(saved.m_Id)) continue;
        // A pointer into the save's list, compared by address further down, so buildingList must
        // not grow or shrink while this routine runs.
        helpable = &saved;
        break;
    }
    CameraCtrl& camera = CameraCtrl::instance();
    if (helpable) {
        camera.MoveTo(TilemapMgr::GetWorldPosByIdx(helpable->m_PosX, helpable->m_PosY) + kHelpTreeCameraOffset,
                      ECamMoveMethod::Linear, CameraCtrl::kKeepZoom, 0);
        // Holds the player's input only if the guide raised at the end may still come: no
        // beginner's guide is running and this one was not finished before.
        if (!GuideMgr::pWasBeginGuide && !PlayerMgr::instance().pIfFinishGuideSpeedHeart()) {
            // Ended wherever this routine stops, and by itself should it never stop.
            m_FirstVisitBlock = UISystem::pUIBlockOP().Begin(kFirstVisitBlockLimit);
        }
        co_await NextFrame{};
    }

    // The town's name board and the tree to help go up first: the view is framed on them before the rest is built
    // around what it shows, so that the visit's card never stands over the name of the town it speaks of.
    const std::string villageName = visit->GetVillageName();
    std::vector<const BuildingUnitData*> builtFirst;
    bool board = false;
    Ref<Node> tree;
    for (const BuildingUnitData& saved : save.buildingList) {
        const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(saved.m_Type, saved.m_Level);
        const bool isBoard = row && row->IsSignboardBuilding() && !board;
        // The pass builds at most one name board. A board that cannot be built leaves the flag
        // down, so the next one in the list gets its turn.
        if (!isBoard && &saved != helpable) continue;
        const std::optional<VisitOtherBuildingData> record = RecordOf(saved);
        const VisitOtherBuildingDataAndGO* built = record ? InitVisitPlayerBuildingGO(*record, villageName) : nullptr;
        if (!built) continue;
        builtFirst.push_back(&saved);
        board = board || isBoard;
        // The node is copied because `built` points into m_VisitBuildingList, and the next
        // building added may move that list's entries.
        if (!isBoard) tree = built->m_GOBuilding;
    }
    if (const Vec3 framed = FramedClearOfTheMenu(camera.GetCurrPos(), tree); framed != camera.GetCurrPos()) {
        camera.MoveTo(framed, ECamMoveMethod::Linear, CameraCtrl::kKeepZoom, 0);
        co_await NextFrame{};
    }
    // The board and the tree went up before the camera took its final place, so whether they are
    // in view is settled only now.
    for (const VisitOtherBuildingDataAndGO& built : m_VisitBuildingList) CullOne(built);

    std::vector<VisitOtherBuildingData> inside, outside;
    // Filled completely before the other buildings go up, because HasOtherHedgeByPos reads it: a
    // hedge must know its neighbours whichever of them is built first.
    visit->m_BuildingData.clear();
    for (const BuildingUnitData& saved : save.buildingList) {
        const std::optional<VisitOtherBuildingData> record = RecordOf(saved);
        if (!record) continue;
        visit->m_BuildingData.push_back(*record);
        // A locked area still standing on either tile means that the bridge is broken.
        // OnRecvVisitOther set the flag to false, and it is passed on once the building is done.
        if (record->m_Config->IsBlockAreaBuilding() &&
            (TilePos{record->m_PosX, record->m_PosY} == BrokenBridge::NEED_BLOCK_AREA_POS1 ||
             TilePos{record->m_PosX, record->m_PosY} == BrokenBridge::NEED_BLOCK_AREA_POS2)) {
            visit->m_IsBrokenBridge = true;
        }
        // Already standing since the first pass. It is skipped only here, after its record was
        // added, so that m_BuildingData stays complete.
        if (std::ranges::find(builtFirst, &saved) != builtFirst.end()) continue;
        const Vec3 at = TilemapMgr::GetWorldPosByIdx(record->m_PosX, record->m_PosY);
        (BuildingMgr::IsBuildingInCamera(at, *record->m_Config) ? inside : outside).push_back(*record);
    }
    // All roads are entered before any gets its model, because the model depends on which
    // neighbouring tiles hold a road. A tile off the map or named twice is skipped, so each key
    // stands for one road.
    for (const RoadDataUnit& saved : save.roadDataList) {
        TileUnit* tile = TilemapMgr::instance().GetTileUnitByIdx(saved.m_PosX, saved.m_PosY);
        const int64_t key = TilePos{saved.m_PosX, saved.m_PosY}.Key();
        if (!tile || m_VisitRoadDic.contains(key)) {
            Skip(fmt::format("a road at ({}, {})", saved.m_PosX, saved.m_PosY));
            continue;
        }
        auto road = std::make_shared<RoadUnit>();
        road->m_Tile = tile;
        road->m_RoadId = saved.m_RoadId;
        m_VisitRoadDic.emplace(key, road);
    }

    // No wait falls between these buildings and the roads in view, so everything the camera shows
    // goes up within one frame.
    for (const VisitOtherBuildingData& record : inside) InitVisitPlayerBuildingGO(record, villageName);
    std::vector<std::shared_ptr<RoadUnit>> outsideRoads;
    for (const auto& [key, road] : m_VisitRoadDic) {
        if (BuildingMgr::IsRoadInCamera(TilemapMgr::GetWorldPos(road->m_Tile->Index()))) {
            InitVisitPlayerRoadGO(*road);
        } else {
            outsideRoads.push_back(road);
        }
    }
    // Shared by both loops, so the roads carry on with the time and the count the buildings left.
    OutsidePace pace;
    for (size_t i = 0; i < outside.size(); ++i) {
        // Culled at once, since most of this lies out of view. The check is made afresh because
        // the camera may have moved since the lists were split.
        if (const VisitOtherBuildingDataAndGO* built = InitVisitPlayerBuildingGO(outside[i], villageName)) {
            CullOne(*built);
        }
        // The pace is asked after entries 0, 6, 12 and so on, so the first group holds a single
        // building. With 13 buildings it is asked three times.
        if (i % kOutsidePerPause != 0) continue;
        if (const std::optional<float> wait = pace.After()) co_await Seconds{*wait};
    }
    for (size_t i = 0; i < outsideRoads.size(); ++i) {
        InitVisitPlayerRoadGO(*outsideRoads[i]);
        CullOne(*outsideRoads[i]);
        if (i % kOutsidePerPause != 0) continue;
        if (const std::optional<float> wait = pace.After()) co_await Seconds{*wait};
    }

    // The earlier exits of this routine lie before the block begins, so it is released either here
    // or, if the routine is stopped, in ClearAllVisitPlayerBuilding.
    EndFirstVisitBlock();
    OnInitVisitPlayerBuildingFinish();
    PlayerMgr& player = PlayerMgr::instance();
    if (helpable && !GuideMgr::pWasBeginGuide && GameConfig::m_IsVisitingOther && !GameConfig::m_IsInHouse &&
        !player.pIfFinishGuideSpeedHeart()) {
        // Looked up again by id, since pointers into m_VisitBuildingList do not outlast the
        // buildings added since.
        if (const VisitOtherBuildingDataAndGO* tree = GetVisitBuildingData(helpable->m_Id)) {
            // Marked as finished before the signal goes out, so the guide is offered once and a
            // later visit no longer blocks the input for it.
            player.pIfFinishGuideSpeedHeart(true);
            SpeedHeartGuideWanted.Raise(tree->m_GOBuilding->Position(), tree->m_GOBuilding);
        }
    }
}

void VisitMgr::EndFirstVisitBlock() {
    // Setting the id to 0 lets both the routine and the clearing call this; the second call does
    // nothing.
    if (m_FirstVisitBlock) UISystem::pUIBlockOP().End(std::exchange(m_FirstVisitBlock, 0));
}

bool VisitMgr::DecodeInto(VisitOtherData& visit, const Bytes& decompressed) {
    std::optional<PlayerDataFromLocal> save = GameDataLocalStorge::Read(decompressed);
    if (!save) return false;
    visit.m_PlayerData = std::make_shared<PlayerDataFromLocal>(std::move(*save));
    // The house shares this very record instead of a copy, so changes made to it during the visit
    // show there as well.
    HouseMgr::instance().pVisitedSave = visit.m_PlayerData;
    return true;
}

// Works the patches sent with the answer into the decoded save. Only seats and boxes still open
// for help are filled, so help the owner's save already holds is never overwritten.
void VisitMgr::CompleteVisitedRecords(VisitOtherData& visit) const {
    PlayerDataFromLocal& save = *visit.m_PlayerData;
    // Help that others gave after the owner's last upload shows as given.
    for (size_t i = 0; i < save.trainList.size(); ++i) {
        TrainUnit& train = save.trainList[i];
        // Trains are numbered from 1 by their place in the list, and the patch is looked up by
        // that number: the first train, at index 0, is 1.
        train.m_SceneIdx = static_cast<int>(i) + 1;
        for (TrainSeatUnit& seat : train.m_SeatList) {
            if (seat.m_IsLock || !seat.m_IsSendHelp || seat.m_NeedState != 0) continue;
            const wire::HelpPatchUnit* patch = visit.GetTrainHelpPatch(train.m_SerialId, train.m_SceneIdx);
            if (!patch) continue;
            // 1 when the seat was filled by the visited player, 2 when by someone else. Either
            // value takes the seat off the open ones, since 0 is what this loop looks for.
            seat.m_NeedState = patch->m_FromPlayerId == visit.m_OtherPlayerId ? 1 : 2;
            seat.m_ItemHelperPlayerId = patch->m_FromPlayerId;
            seat.m_ItemHelperHeadIcon = patch->m_FromHeadResIcon;
        }
    }
    if (save.boatOrderUnit) {
        BoatOrderUnit& boat = *save.boatOrderUnit;
        for (size_t g = 0; g < boat.m_GroupData.size(); ++g) {
            for (BoatBoxUnit& box : boat.m_GroupData[g].m_BoxUnit) {
                if (!box.m_IsHelp || box.m_IsLoaded) continue;
                // Groups are counted from 1 in the patches, so the group at index 0 is asked for
                // as 1. The answer does not depend on the box, so one patch fills each open help
                // box of its group.
                const wire::HelpPatchUnit* patch = visit.GetBoatHelpPatch(boat.m_SerialId, static_cast<int>(g) + 1);
                if (!patch) continue;
                box.m_IsLoaded = true;
                box.m_HelpPlayerId = patch->m_FromPlayerId;
                box.m_HelpHeadRes = patch->m_FromHeadResIcon;
            }
        }
    }
    if (save.myBoat) {
        if (const wire::HelpPatchUnit* patch = visit.GetExpeditionHelpPatch(save.myBoat->m_SerialId)) {
            save.expHelpMePlayerId = patch->m_FromPlayerId;
            save.expHelpMeHeadIcon = patch->m_FromHeadResIcon;
            save.expHelpMePlayerName = patch->m_FromVillageName;
        }
    }
    // Islands without a row cannot be shown or helped; what they show comes from the row when they are asked for.
    std::erase_if(save.islands, [this](const IslandUnit& island) {
        if (ExpeditionIslandConfigMgr::GetIslandConfigUnit(island.m_Id)) return false;
        Skip(fmt::format("island {} of kind {}", island.m_SerialId, island.m_Id));
        return true;
    });
}

// Hands the decoded save to the places that show it. The station and the dock hear of the visit
// here and not in EnterHooks, because what they show comes from this save.
void VisitMgr::ShowVisitedFeatures() {
    const std::shared_ptr<VisitOtherData>& visit = m_OtherPlayerData;
    const PlayerDataFromLocal& save = *visit->m_PlayerData;
    // Set before the station's hook runs, so that the hook can already read the visited trains.
    TrainMgr::instance().pVisitData(TrainMgr::MakeVisitData(visit->m_OtherPlayerId, save.trainList));
    if (const Ref<CantMoveBuilding> station = CantMoveBuilding::Find(CantMoveBuilding::TRAIN_STATION)) {
        station->OnEnterVisitOther();
    }
    m_VisitedBoat = std::make_shared<BoatVisitData>(BoatVisitData{visit->m_OtherPlayerId, save.boatOrderUnit});
    if (const Ref<BoatOrderBuilding> dock = BoatOrderBuilding::instance) {
        dock->OnEnterVisitOther();
        // An owner without a boat order gives a null pointer here, and the dock is told so rather
        // than skipped.
        dock->CreateOtherBoat(save.boatOrderUnit ? &*save.boatOrderUnit : nullptr);
    }
    if (const Ref<UIPVisitOtherMenu> menu = UISystem::GetUIPage<UIPVisitOtherMenu>()) menu->OnDecompressPlayerData();
    if (const Ref<ScienceStationBuilding>& station = ScienceStationBuilding::instance)
        station->OnDecompressPlayerData();
    if (const FriendRow row = FriendMgr::instance().GetFriendUnit(visit->m_OtherPlayerId);
        row && !save.villageName.empty()) {
        // The name in the save replaces the one taken from the answer, unless the save has none.
        row->SetVillageName(save.villageName);
    }
    // Raised last, so that listeners find the trains, the boat and the menu already set up.
    Decoded.Raise();
}

// Turns a saved building into what the visit needs to draw it, judged at this moment. Gives
// nothing if its kind and level have no row or its tile is off the map, so later steps can rely on
// m_Config and the tile.
std::optional<VisitOtherBuildingData> VisitMgr::RecordOf(const BuildingUnitData& saved) const {
    const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(saved.m_Type, saved.m_Level);
    if (!row) {
        Skip(fmt::format("building {} of kind {}", saved.m_Id, saved.m_Type));
        return std::nullopt;
    }
    if (!TilemapMgr::instance().GetTileUnitByIdx(saved.m_PosX, saved.m_PosY)) {
        Skip(fmt::format("building {} off the island", saved.m_Id));
        return std::nullopt;
    }
    VisitOtherBuildingData record{.m_BuildingId = saved.m_Id,
                                  .m_BuildingType = saved.m_Type,
                                  .m_BuildingLvl = saved.m_Level,
                                  .m_PosX = saved.m_PosX,
                                  .m_PosY = saved.m_PosY,
                                  .m_CompleteCheck = saved.m_IsBuildComplete,
                                  .m_Config = row};
    const float now = Time::SinceStartup();
    // Begun at 100 with a building time of 60, it is still under construction at 150, and from 160
    // on it counts as built even though its owner has not yet confirmed it.
    if (!saved.m_IsBuildComplete &&
        ClientTime(saved.m_BeginBuildTime) + static_cast<float>(row->m_Building_Time) > now) {
        record.m_BuildingComplete = 0;
    }
    if (row->m_Type == Kind::Farmland || IsTree(*row)) {
        // Only the first slot counts for fields and trees. NO_SLOT and 0 both mean empty, and a
        // finished item goes before one still growing.
        const bool done = saved.m_GoodsDoneList[0] != 0 && saved.m_GoodsDoneList[0] != BuildingUnitData::NO_SLOT;
        const uint16_t producing = saved.m_ProducingList[0] == BuildingUnitData::NO_SLOT ? 0 : saved.m_ProducingList[0];
        record.m_ItemGrow = done ? saved.m_GoodsDoneList[0] : producing;
        // A tree bears the item of its row whatever the slots say, so its growth is worked out
        // even when they are empty.
        if (IsTree(*row)) record.m_ItemGrow = static_cast<uint16_t>(row->m_HarvestItem.m_ItemId);
        const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(record.m_ItemGrow);
        if (done || saved.m_Harvestable) {
            record.m_GrowProgress = 3;
        } else if (item && record.m_ItemGrow != 0) {
            const float growTime = static_cast<float>(IsTree(*row) ? row->m_GrowTime : item->m_GrowTime);
            // Growth is split into 1 below half, 2 from half on and 3 when ripe. With a grow time
            // of 200, 120 left is 0.4 and gives 1, 100 left is 0.5 and gives 2, and 0 left gives
            // 3. A start time in the future comes out below 0 and gives 1; a grow time of 0 counts
            // as ripe, which avoids the division.
            const float left = ClientTime(saved.m_BeginProduceTime) + growTime - now;
            const float grown = left <= 0 || growTime <= 0 ? 1 : 1 - left / growTime;
            record.m_GrowProgress = grown >= 1 ? 3 : grown < 0.5f ? 1 : 2;
        }
    }
    return record;
}

// Puts up one building and adds it to m_VisitBuildingList. The pointer returned goes into that
// list and holds only until the next building is added; it is null only when the record has no
// row.
const VisitOtherBuildingDataAndGO* VisitMgr::InitVisitPlayerBuildingGO(const VisitOtherBuildingData& data,
                                                                       const std::string& villageName) {
    if (!data.m_Config) return nullptr;
    const BuildingConfigUnit& row = *data.m_Config;
    Building::LAST_BUILDING_ID = data.m_BuildingId;
    const std::string modelName = row.IsBlockAreaBuilding()
                                      ? fmt::format("unlock_area_{}", Building::LockedAreaLook(data.m_BuildingId))
                                      : row.m_ModelId;
    const Ref<Node> model = m_VisitBuildingGOCache.TakeOrCreate(modelName);
    // The root is new for every building and destroyed with the visit, while the model below it
    // goes back to the cache. What hangs on the root therefore vanishes by itself; what is put on
    // the model must be taken off in ReturnToCache.
    const Ref<Node> root = Node::Create(std::to_string(data.m_BuildingType));
    root->SetPosition(TilemapMgr::GetWorldPosByIdx(data.m_PosX, data.m_PosY));
    model->SetParent(root);
    model->SetLocalPosition(Vec3(0, row.IsBlockAreaBuilding() ? 0.01f : 0, 0));
    // Set both ways, since a model from the cache may come from a helped tree whose colliders were
    // switched off.
    SetColliders(model, IsTree(row));

    VisitOtherBuildingDataAndGO& built = m_VisitBuildingList.emplace_back(data, root, model);
    if (row.IsBlockAreaBuilding()) return &built;

    // Only square buildings of two or three tiles have a site, named for instance 2X2build. Others
    // show their finished model even while they are being built.
    const bool scaffolded = row.m_SizeX == row.m_SizeY && (row.m_SizeX == 2 || row.m_SizeX == 3);
    if (scaffolded && (data.m_BuildingComplete == 0 || data.m_CompleteCheck == 0)) {
        if (const Ref<Node> site = Templates::Instantiate(fmt::format("{}X{}build", row.m_SizeX, row.m_SizeY), root)) {
            site->SetName(std::string(kSiteName));
            site->SetLocalPosition(Vec3(0));
            SetColliders(site, false);
            // Still being built: only the site shows. Finished but unseen by its owner: both.
            if (data.m_BuildingComplete == 0) model->SetActive(false);
        }
    }

    switch (row.m_Type) {
        case Kind::Farmland:
            if (data.m_ItemGrow != 0 && data.m_GrowProgress > 0) {
                if (const Ref<Node> crop = Templates::Instantiate(
                        ItemConfigMgr::GetCropTemplateObj(data.m_ItemGrow, data.m_GrowProgress), root)) {
                    crop->SetLocalPosition(kCropPos);
                    if (data.m_GrowProgress > 2) {
                        // A ripe crop swings by its first child if it has one, so the node holding
                        // the crop's place stays still; otherwise the crop swings as a whole.
                        const Ref<Node> stalks = crop->ChildCount() > 0 ? crop->Child(0) : crop;
                        SpriteSwing::Get(stalks)->Play(-GameConfig::CROP_SWING, GameConfig::CROP_SWING,
                                                       kCropSwingFrequency);
                    }
                }
            }
            break;
        case Kind::DecorateHedge: {
            // Each hedge looks only towards +x and +y, so a joint between two hedges is shown by
            // one of them. With hedges at (4, 7) and (5, 7), the first shows child 0 and the
            // second does not.
            const bool right = HasOtherHedgeByPos(data.m_PosX + 1, data.m_PosY);
            const bool up = HasOtherHedgeByPos(data.m_PosX, data.m_PosY + 1);
            if (model->ChildCount() > 0) model->Child(0)->SetActive(right);
            if (model->ChildCount() > 1) model->Child(1)->SetActive(up);
            break;
        }
        case Kind::GivingTree:
            for (const GivingKernelUnit& kernel : m_OtherPlayerData->m_PlayerData->givingKernels) {
                const GivingKernelConfigUnit* kernelRow = GivingTreeConfigMgr::GetKernelConfigUnit(kernel.m_Id);
                // Hooks are named with two digits, so position 3 is looked up as "03".
                const Ref<Node> hook = model->Find(fmt::format("{:02}", kernel.m_Pos));
                if (!kernelRow || !hook) {
                    Skip(fmt::format("fruit {} at hook {}", kernel.m_Id, kernel.m_Pos));
                    continue;
                }
                if (const Ref<Node> fruit =
                        Templates::Instantiate(fmt::format("fruit{}", kernelRow->m_KernelType), hook)) {
                    // This fruit hangs on the cached model and not on the root, so it needs the
                    // name by which ReturnToCache removes it.
                    fruit->SetName(std::string(kFruitName));
                    fruit->SetLocalPosition(Vec3(0));
                    SetColliders(fruit, false);
                }
            }
            break;
        case Kind::Tree:
        case Kind::Bacca: {
            const bool ripe = data.m_ItemGrow != 0 && data.m_GrowProgress > 2;
            // A tree's first child is the tree and the others its fruit; a bush has a child for each look.
            const bool bush = row.m_Type == Kind::Bacca;
            for (int i = 0; i < model->ChildCount(); ++i) {
                // An unripe tree shows child 0 alone, a ripe one all its children. A bush shows
                // child 1 when ripe and child 0 before; one with a single child keeps showing
                // that, because the index is held to the last child.
                model->Child(i)->SetActive(bush ? i == (ripe ? std::min(1, model->ChildCount() - 1) : 0)
                                                : i == 0 || ripe);
            }
            if (!ripe) ShowTreeMarker(built);
            break;
        }
        case Kind::Name:
            if (const Ref<Node> label = Templates::Instantiate("3D/TamwickName", root)) {
                if (const Ref<Text3D> text = label->Get<Text3D>()) {
                    const Vec4 margin = Signboard::GetNameMargin(row.m_Id);
                    // The margins come off both sides: with 1 on every side, the 20 by 5 frame
                    // would leave a box of 18 by 3.
                    text->SetBox(kSignNameFrame - Vec2(margin.x + margin.z, margin.y + margin.w));
                    text->SetText(villageName);
                }
                label->SetLocalPosition(Signboard::GetNameOffset(row.m_Id));
                GameConfig::AddNameBoard(label, root);
            }
            break;
        default: break;
    }
    return &built;
}

// Sets the sign over an unripe tree in one of two forms: the helper's face, with taps switched
// off, if the tree was helped, or a pulsing marker that asks for help and takes taps.
// OnClickVisitPlayerTree later turns the second form into the first.
void VisitMgr::ShowTreeMarker(VisitOtherBuildingDataAndGO& built) {
    const VisitOtherBuildingData& data = built.m_Data;
    const Ref<Node> marker = Templates::Instantiate(std::string(kMarkerName), built.m_GOBuilding);
    if (!marker) return;
    marker->SetName(std::string(kMarkerName));
    marker->SetLocalPosition(data.m_Config->m_Type == Kind::Tree ? kMarkerOverTree : kMarkerOverBush);
    if (const std::optional<TreeHelpInfo> helper = GetVisitFromHelpTreeGrow(data.m_BuildingId)) {
        const bool mine = helper->m_FromPlayerId == PlayerMgr::instance().pPlayerId;
        // For the player's own help the current head icon is used, not the one noted when the help
        // was given.
        const int head = mine ? PlayerMgr::instance().pHeadIconRes : helper->m_HeadIcon;
        if (const Ref<SpriteRenderer> face = marker->Get<SpriteRenderer>()) {
            face->SetSprite(GameConfig::GetPlayerHeadIconSprite(head));
        }
        marker->SetLocalScale(HelpTreeGrowMgr::HELP_FLAG_HEAD_SCALE);
        RemoveTapHandlers(built.m_ModelGO);
        SetColliders(marker, false);
        SetColliders(built.m_ModelGO, false);
        return;
    }
    if (const Ref<SpriteRenderer> face = marker->Get<SpriteRenderer>()) {
        face->SetSprite(GameConfig::GetSprite("visit_tree_marker"));
    }
    const uint32_t id = data.m_BuildingId;
    for (const Ref<Node>& target : {built.m_ModelGO, marker}) {
        // A target without any collider could not be tapped, so it gets a box. Inactive ones count
        // too, so no second collider is added beside a hidden one.
        if (target->GetAllInChildren<Collider>(Search::WithInactive).empty()) {
            target->Add<BoxCollider>()->size = Vec3(1.5f, 2.5f, 1.5f);
        }
        // Both the tree and its marker lead to the same handler. It keeps the id and not `built`,
        // since entries of the list may move as the town grows.
        target->GetOrAdd<Collider3DOnClick>()->onClick = {this, [this, id] { OnClickVisitPlayerTree(id); }};
    }
    marker->SetLocalScale(kMarkerScale);
    // The random delay keeps the markers from pulsing in step. The loop has no end of its own, so
    // it is killed when the tree is helped and when the town is cleared.
    Tween::Scale(marker, Vec3(kMarkerPulseScale), kMarkerPulseTime)
        .SetDelay(Random::Range(2.0f, 3.0f))
        .SetLoops(-1, Loop::BackAndForth);
}

void VisitMgr::InitVisitPlayerRoadGO(RoadUnit& road) {
    const TilePos at = road.m_Tile->Index();
    // Needs the finished m_VisitRoadDic: a neighbour entered later would leave this road closed on
    // that side.
    const RoadOpenings open = OpeningsTowards(at, [this](TilePos next) { return m_VisitRoadDic.contains(next.Key()); });
    road.m_RoadGO = m_VisitBuildingGOCache.TakeOrCreate(GameConfig::GetRoadPrefabName(open, road.m_RoadId));
    road.m_RoadGO->SetPosition(TilemapMgr::GetWorldPos(at));
}

// Called once all buildings and roads are up. By then m_IsBrokenBridge is final, because every
// saved building has been looked at.
void VisitMgr::OnInitVisitPlayerBuildingFinish() {
    if (const Ref<UIPVisitOtherMenu> menu = UISystem::GetUIPage<UIPVisitOtherMenu>()) menu->HideLoadingTip();
    if (const Ref<CantMoveBuilding> bridge = CantMoveBuilding::Find(CantMoveBuilding::BROKEN_BRIDGE)) {
        if (const Ref<BrokenBridge> broken = bridge.As<BrokenBridge>()) {
            broken->OnInitVisitPlayerBuildingFinish(m_OtherPlayerData->m_IsBrokenBridge);
        }
    }
}

void VisitMgr::ReturnToCache(const Ref<Node>& model) {
    if (!model) return;
    // What this visit put on the model must not travel into the next town.
    std::vector<Ref<Node>> fruits;
    // The fruits are gathered first and destroyed afterwards, so the tree of nodes does not change
    // while it is being walked.
    model->Visit(Search::WithInactive, [&fruits](const Node& node) {
        if (node.Name() == kFruitName) fruits.emplace_back(const_cast<Node*>(&node));
    });
    for (const Ref<Node>& fruit : fruits) fruit->DestroyNow();
    RemoveTapHandlers(model);
    Tween::KillAll(*model);
    // Trees, bushes and hedges hide some of their children according to the town they stood in.
    // The next town starts with all of them shown and chooses anew.
    for (int i = 0; i < model->ChildCount(); ++i) model->Child(i)->SetActive(true);
    m_VisitBuildingGOCache.Put(model);
}

void VisitMgr::ClearAllVisitPlayerBuilding() {
    // Comes first, so that the routine cannot add to the lists while they are emptied. The block
    // is then ended here, since the stopped routine no longer can.
    m_CorInitVisitPlayerBuildingAsyn.Stop();
    EndFirstVisitBlock();
    m_Decompressing = false;
    // Makes an answer still under way belong to an old job, so its callback drops it instead of
    // filling m_Decompressed for the next visit.
    ++m_DecompressJob;
    for (VisitOtherBuildingDataAndGO& built : std::exchange(m_VisitBuildingList, {})) {
        if (built.m_GOBuilding) {
            // The marker hangs on the root and not on the model, so ReturnToCache does not reach
            // its endless pulse.
            if (const Ref<Node> marker = built.m_GOBuilding->Find(kMarkerName)) Tween::KillAll(*marker);
        }
        // The model must go back to the cache before its root is destroyed; as the root's child it
        // would otherwise go down with it.
        ReturnToCache(built.m_ModelGO);
        if (built.m_GOBuilding) built.m_GOBuilding->Destroy();
    }
    for (const auto& [key, road] : m_VisitRoadDic) {
        // The node is taken out of the road before the road is destroyed, so the model goes to the
        // cache and the road no longer holds it.
        if (road->m_RoadGO) m_VisitBuildingGOCache.Put(std::exchange(road->m_RoadGO, {}));
        road->DoDestroy();
    }
    m_VisitRoadDic.clear();
    TrainMgr::instance().pVisitData(nullptr);
    m_VisitedBoat.reset();
}

void VisitMgr::CullOne(const VisitOtherBuildingDataAndGO& built) {
    if (!built.m_GOBuilding || !built.m_Data.m_Config) return;
    built.m_GOBuilding->SetActive(
        BuildingMgr::IsBuildingInCamera(built.m_GOBuilding->Position(), *built.m_Data.m_Config));
}

void VisitMgr::CullOne(RoadUnit& road) {
    // Roads are entered in the dictionary before they get a model, so a camera move during the
    // build meets some that have none yet.
    if (!road.m_RoadGO) return;
    BuildingMgr::IsRoadInCamera(TilemapMgr::GetWorldPos(road.m_Tile->Index())) ? road.Show() : road.Hide();
}

Ref<Node> VisitMgr::pNameBoard() const {
    // Gives the first board in the order of building, which is the one the first pass put up for
    // framing the view.
    for (const VisitOtherBuildingDataAndGO& built : m_VisitBuildingList) {
        if (built.m_Data.m_Config && built.m_Data.m_Config->IsSignboardBuilding()) return built.m_GOBuilding;
    }
    return nullptr;
}

void VisitMgr::HideVisitBuildingsOutCamera() {
    for (const VisitOtherBuildingDataAndGO& built : m_VisitBuildingList) CullOne(built);
    for (const auto& [key, road] : m_VisitRoadDic) CullOne(*road);
}

bool VisitMgr::HasOtherHedgeByPos(int x, int y) const {
    if (!m_OtherPlayerData || !m_OtherPlayerData->m_PlayerData) return false;
    // Asks the records and not the built models, so a hedge still waiting to be built already
    // counts as a neighbour.
    return std::ranges::any_of(m_OtherPlayerData->m_BuildingData, [&](const VisitOtherBuildingData& data) {
        return data.m_Config && data.m_Config->m_Type == Kind::DecorateHedge && data.m_PosX == x && data.m_PosY == y;
    });
}

// Tells who helped a tree, and so whether it may still be helped. For the system friend only the
// player's own help counts. For others the visit's list is asked first, then the owner's save and
// last the patches, and the first hit wins.
std::optional<TreeHelpInfo> VisitMgr::GetVisitFromHelpTreeGrow(uint32_t treeBuildingId) const {
    const std::shared_ptr<VisitOtherData>& visit = m_OtherPlayerData;
    if (!visit || !visit->m_PlayerData) return std::nullopt;
    PlayerMgr& player = PlayerMgr::instance();
    if (visit->m_OtherPlayerId == wire::kSystemFriendId) {
        if (!SysFriendHelpMgr::instance().IsSysFriendTreeHelpByMe(treeBuildingId)) return std::nullopt;
        return TreeHelpInfo{.m_FromPlayerId = player.pPlayerId,
                            .m_HeadIcon = player.pHeadIconRes,
                            .m_VillageName = player.pVillageName(),
                            .m_TreeBuildingId = treeBuildingId};
    }
    for (const std::vector<TreeHelpInfo>* list : {&visit->m_TreeHelpInfoList, &visit->m_PlayerData->treeHelpInfoList}) {
        const auto found = std::ranges::find(*list, treeBuildingId, &TreeHelpInfo::m_TreeBuildingId);
        if (found != list->end()) return *found;
    }
    if (const wire::HelpPatchUnit* patch = visit->GetTreeHelpPatch(treeBuildingId)) {
        return TreeHelpInfo{.m_FromPlayerId = patch->m_FromPlayerId,
                            .m_HeadIcon = patch->m_FromHeadResIcon,
                            .m_VillageName = patch->m_FromVillageName,
                            .m_TreeBuildingId = treeBuildingId};
    }
    return std::nullopt;
}

// The pointer holds only until the list grows or is cleared, so callers use it at once and look it
// up again after a wait.
const VisitOtherBuildingDataAndGO* VisitMgr::GetVisitBuildingData(uint32_t buildingId) const {
    const auto found = std::ranges::find_if(m_VisitBuildingList, [&](const VisitOtherBuildingDataAndGO& built) {
        return built.m_Data.m_BuildingId == buildingId;
    });
    return found == m_VisitBuildingList.end() ? nullptr : &*found;
}

// Helps a tree that was tapped. The checks for an earlier help, friendship, helps left and
// connection all come before the first change, so a refused tap leaves the marker, the count and
// the rewards as they were.
void VisitMgr::OnClickVisitPlayerTree(uint32_t buildingId) {
    GuideSpeedHeart::m_ClickConfirm = true;
    const VisitOtherBuildingDataAndGO* built = GetVisitBuildingData(buildingId);
    if (!built || !m_OtherPlayerData || GetVisitFromHelpTreeGrow(buildingId)) return;
    const Ref<Node> root = built->m_GOBuilding;
    const uint32_t owner = m_OtherPlayerData->m_OtherPlayerId;
    const FriendRow row = FriendMgr::instance().GetFriendUnit(owner);
    // The system friend passes here only through a row in the friend list, like everyone else.
    if (!row || row->m_State != FriendUnitData::Friend) {
        Hud().CreateTipsTextUIClearOf(root, GameConfig::GetString("Common.T93"), kRefusalHeight, MarkersBeside(root));
        return;
    }
    const Ref<UIPVisitOtherMenu> menu = UISystem::GetVisibleUIPage<UIPVisitOtherMenu>();
    HelpTreeGrowMgr& trees = HelpTreeGrowMgr::instance();
    if (trees.GetToHelpTreeGrowLeftCnt(owner) < 1) {
        Hud().CreateTipsTextUIClearOf(root, GameConfig::GetString("Common.T92"), kRefusalHeight, MarkersBeside(root));
        if (menu) menu->BreathHelpNum();
        return;
    }
    if (!GameConfig::CheckIfOnline()) return;
    const Ref<Node> marker = root->Find(kMarkerName);
    if (!marker) return;
    // Stops the pulse, which would otherwise go on changing the scale given to the face below.
    Tween::KillAll(*marker);

    const bool tree = built->m_Data.m_Config->m_Type == Kind::Tree;
    GameConfig::DelayDo(kTipDelay,
                        {this, [root, tree] {
                             // The visit may end within the delay and its buildings go with it, so
                             // the words are dropped if the tree is gone.
                             if (!root) return;
                             // Adding a half rounds to the nearest whole number: a product of
                             // 28.99 shows as 29, where plain truncation would show 28.
                             const int percent = static_cast<int>(BasicConfigMgr::HELP_REDUCE_TIME * 100 + 0.5f);
                             Hud().CreateTipsTextUIClearOf(root, GameConfig::GetString("Common.T91", percent),
                                                           tree ? 2.0f : 1.0f, MarkersBeside(root));
                         }});
    ItemMgr::instance().AddItemAndPlayUIEffect(ItemId::Heart, BasicConfigMgr::HELP_HEART_REWARD,
                                               {.from = FlyFrom::World(marker->Position()), .ignoreCapacity = true});
    // The system friend has no account on the server to report to, so this help is booked in the
    // game itself.
    if (owner != wire::kSystemFriendId) {
        NetCodeMgr::instance().BeginUploadHelpTreeGrow(owner, buildingId);
    } else {
        SysFriendHelpMgr::instance().OnSysFriendTreeHelp(buildingId);
    }

    PlayerMgr& player = PlayerMgr::instance();
    if (const Ref<SpriteRenderer> face = marker->Get<SpriteRenderer>()) {
        face->SetSprite(GameConfig::GetPlayerHeadIconSprite(player.pHeadIconRes));
    }
    marker->SetLocalScale(HelpTreeGrowMgr::HELP_FLAG_HEAD_SCALE);
    RemoveTapHandlers(built->m_ModelGO);
    RemoveTapHandlers(marker);
    // Counted before the menu is refreshed, so the number it shows already includes this help.
    trees.AddToHelpTreeGrow(owner);
    if (menu) {
        menu->RefreshHelpNumUI();
        menu->BreathHelpNum();
    }
    // From now on GetVisitFromHelpTreeGrow finds this entry and another tap on the tree ends
    // early. For the system friend it asks SysFriendHelpMgr instead, which was told above.
    m_OtherPlayerData->m_TreeHelpInfoList.push_back({.m_FromPlayerId = player.pPlayerId,
                                                     .m_HeadIcon = player.pHeadIconRes,
                                                     .m_VillageName = player.pVillageName(),
                                                     .m_TreeBuildingId = buildingId});
    player.AddRecordsCnt(ERecordsType::HelpFriendSpeedUpCount, 1);
    // Comes after the reward, the help count and the record are booked, so the upload covers all
    // of them.
    NetCodeMgr::instance().BeginUploadGameDataDelay(1);
}

}  // namespace tamwick
