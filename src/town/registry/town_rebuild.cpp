/*
 * Puts the town up from the local save in two sequences, one for buildings and storage and one for
 * roads, which spread their work over frames. OnRecvPlayerData starts both; each sets its own bit
 * at its end, and whichever comes last raises TownRebuilt. Records that cannot be placed are
 * reported as left out, and the rebuild goes on without them. WriteTo goes the other way, and only
 * once both bits are set.
 */
#include "town/registry/town_rebuild.h"

#include "engine/base/log.h"
#include "foundation/game_text.h"
#include "net/net_code_mgr.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"
#include "town/store/store_stock.h"

namespace tamwick {

namespace {

// Counted in each sequence on its own: 40 buildings wait for the next frame after the 15th and the
// 30th.
constexpr int kPiecesPerFrame = 15;
// The part of the login's progress bar that the buildings fill.
constexpr float kProgressFrom = 0.3f;
constexpr float kProgressTo = 0.9f;

BuildingMgr& Town() { return BuildingMgr::instance(); }

// Asked anew at each use, since the login page may have gone while a sequence waited.
RebuildProgress* Progress() { return TownRebuild::LoginProgress ? TownRebuild::LoginProgress() : nullptr; }

void HurryProgress(bool finish) {
    if (RebuildProgress* progress = Progress()) progress->FasterProgress(finish);
}

// False for a record that is left out.
bool Rebuild(const BuildingUnitData& data) {
    GameDataLocalStorge& file = GameDataLocalStorge::instance();
    const BuildingConfigUnit* row = BuildingConfigMgr::GetNearestBuildingConfigUnit(data.m_Type, 1);
    if (!row) {
        Log::Error("The saved building {} is of the unknown kind {}", data.m_Id, data.m_Type);
        file.LeftOut(fmt::format("building {}", data.m_Id));
        return false;
    }
    const bool isScenery = row->IsDecorationBuilding() || row->IsSpecialBuilding();
    if (isScenery && TilemapMgr::HasDecorationBuilding(data.m_PosX, data.m_PosY)) {
        file.LeftOut(fmt::format("building {} of kind {} at ({}, {}), where the island has its own", data.m_Id,
                                 data.m_Type, data.m_PosX, data.m_PosY));
        return false;
    }
    // Not null here: the lookup fails only for an unknown kind, and that was turned away above.
    const Ref<Building> building = Town().InitBuildingByData(data);
    if (!building->DontHideWhenEdit()) building->CacheInvisibleFlag();
    return true;
}

// Runs after the whole list, so that no hedge is joined while others are still to come.
void JoinHedges() {
    for (const Ref<Building>& hedge : Town().GetBuildingListByType(EBuildingConfigType::DecorateHedge)) {
        TilemapMgr::JoinHedge(hedge->pBuildingGO(), hedge->pTilePos());
    }
    TilemapMgr::OnAllHedgeInitFinish();
}

}  // namespace

void TownRebuild::OnRecvPlayerData(int serverLevel) {
    // The flag is set before the work starts, and StopInitBuildingAndRoad leaves it set, so a
    // rebuild after a stop has to go through the two calls below.
    if (std::exchange(m_InitedFromData, true)) return;
    const PlayerDataFromLocal& save = GameDataLocalStorge::instance().pData();
    Log::Warning("Building the town \"{}\" from its save; the server has it at level {}", save.villageName,
                 serverLevel);
    if (PlayerMgr::instance().pIsNewbiePlayer) PlayerMgr::instance().pVillageName(save.villageName);
    // In this order: the first step of the buildings clears the roads.
    OnRecvPlayerDataNew(save);
    OnRecvRoadDataListNew(save);
}

void TownRebuild::OnRecvPlayerDataNew(const PlayerDataFromLocal& save) {
    NetCodeMgr::instance().EndLoginAttempt();
    // Both bits go, so the roads must be started again too before the town counts as finished.
    // Until then WriteTo does nothing.
    m_AllBuildingInitFinish = 0;
    m_CorOnRecvPlayerData.Stop();
    m_CorOnRecvPlayerData = Town().Start(CorOnRecvPlayerDataNew(save));
}

void TownRebuild::OnRecvRoadDataListNew(const PlayerDataFromLocal& save) {
    m_CorOnRecvRoadDataList.Stop();
    m_CorOnRecvRoadDataList = Town().Start(CorOnRecvRoadDataListNew(save.roadDataList));
}

void TownRebuild::StopInitBuildingAndRoad() {
    std::exchange(m_CorOnRecvPlayerData, {}).Stop();
    std::exchange(m_CorOnRecvRoadDataList, {}).Stop();
    m_AllBuildingInitFinish = 0;
}

bool TownRebuild::pIsBuildingIniting() const {
    return m_CorOnRecvPlayerData.Running() || m_CorOnRecvRoadDataList.Running();
}

// Takes the save by value because it reads on after waits, when the caller's record may have
// changed.
Sequence TownRebuild::CorOnRecvPlayerDataNew(PlayerDataFromLocal save) {
    if (RebuildProgress* progress = Progress()) progress->SetText(GameConfig::GetString("UIPLogin.T5"));
    Town().ClearAllBuilding();
    RestoringPlayer.Raise(save);

    int rebuilt = 0;
    for (const BuildingUnitData& data : save.buildingList) {
        if (!Rebuild(data) || ++rebuilt % kPiecesPerFrame != 0) continue;
        // Left-out records count in the total but not in rebuilt. With 15 of 60 the share is 0.25,
        // and the bar may go to 0.3 + 0.6 * 0.25 = 0.45.
        const float share = static_cast<float>(rebuilt) / static_cast<float>(save.buildingList.size());
        if (RebuildProgress* progress = Progress())
            progress->SetMaxProgress(Math::Lerp(kProgressFrom, kProgressTo, share));
        co_await NextFrame{};
    }
    JoinHedges();

    // InitRecycleBuildingByData only appends, so earlier stacks would otherwise stay beside the
    // saved ones.
    Town().ClearAllRecycleBuilding();
    for (const RecycleBuildingUnitData& stack : save.recycleBuildingList) Town().InitRecycleBuildingByData(stack);
    Town().RefreshAllUnlockAreaFlag();
    HurryProgress(false);
    StoreStock::instance().RefreshBuildingStoreBuyInfoList(false);
    // Emptied before the check, so that pIsBuildingIniting is already false for whoever hears
    // TownRebuilt.
    m_CorOnRecvPlayerData = {};
    CheckAllBuildingInitFinish(kBuildingsDone);
}

Sequence TownRebuild::CorOnRecvRoadDataListNew(std::vector<RoadDataUnit> roads) {
    for (const RoadDataUnit& road : roads) {
        // All roads are entered first and the pieces laid afterwards, so LayJoinedPiece works with
        // the complete network. Of two records for one tile, the first wins.
        TileUnit* tile = TilemapMgr::instance().GetTileUnitByIdx(road.m_PosX, road.m_PosY);
        if (tile && !Town().HasAnyRoad(tile->Index())) {
            Town().AddRoadUnit(*tile, road.m_RoadId);
            continue;
        }
        GameDataLocalStorge::instance().LeftOut(fmt::format("road at ({}, {}), {}", road.m_PosX, road.m_PosY,
                                                            tile ? "where a road lies already" : "off the island"));
    }
    int laid = 0;
    for (const RoadPtr& road : Town().GetRoadUnitList()) {
        if (!road->m_RoadGO) road->m_RoadGO = Town().LayJoinedPiece(road->m_Tile->Index(), road->m_RoadId);
        if (++laid % kPiecesPerFrame == 0) co_await NextFrame{};
    }
    TilemapMgr::OnAllRoadInitFinish();
    HurryProgress(false);
    m_CorOnRecvRoadDataList = {};
    CheckAllBuildingInitFinish(kRoadsDone);
}

// Buildings alone give 0x01 and roads alone 0x10; only 0x11 passes, in whichever order they end.
void TownRebuild::CheckAllBuildingInitFinish(int half) {
    m_AllBuildingInitFinish |= half;
    if (!pAllBuildingInitFinish()) return;
    HurryProgress(true);
    TownRebuilt.Raise();
}

void TownRebuild::WriteTo(PlayerDataFromLocal& save) const {
    // Half a town must not take the place of the whole one.
    if (!pAllBuildingInitFinish()) return;
    save.buildingList.clear();
    // Beast buildings are left out, so a rebuild does not bring them back from this list.
    for (const Ref<Building>& building : Town().GetBuildingList(true)) save.buildingList.push_back(building->ToData());
    save.recycleBuildingList.clear();
    for (const RecycleRecord& stack : Town().pRecycleBuildingList()) save.recycleBuildingList.push_back(*stack);
    save.roadDataList.clear();
    for (const RoadPtr& road : Town().GetRoadUnitList()) {
        save.roadDataList.push_back({road->m_Tile->xIdx, road->m_Tile->yIdx, road->m_RoadId});
    }
}

}  // namespace tamwick
