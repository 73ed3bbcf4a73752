/*
 * Keeps the town's buildings in one map by id and answers lookups over it. A building enters
 * through InitBuildingByData, which settles its id, creates it and hands it to Register; it leaves
 * through DeleteBuilding or ClearAllBuilding, which free its tiles before destroying it. Lookups
 * by kind, type or tile scan the map through FindBuilding and FindBuildings. Models are pooled
 * apart from this, in one pool shared by the static methods.
 */
#include "town/registry/building_registry.h"

#include "engine/base/log.h"
#include "foundation/game_config.h"
#include "fx/effects/sprite_motion.h"
#include "net/net_code_mgr.h"
#include "save/town_records.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"
#include "town/node_pool.h"
#include "ui/events/collider_click.h"

namespace tamwick {

namespace {

NodePool s_Models("MyBuildingGOCachePool");

auto HasConfigId(int configId) {
    return [configId](const Building& building) { return building.pConfig().m_Id == configId; };
}

auto HasType(EBuildingConfigType type) {
    return [type](const Building& building) { return building.pConfig().m_Type == type; };
}

}  // namespace

// Counts the seed up past 0, which is not a usable id, and past ids in use: with the seed at 7 and
// building 8 standing, the result is 9. After the highest uint32_t value the seed wraps to 0, and
// the loop steps on to 1.
uint32_t BuildingRegistry::GenerateBuildingId() {
    do {
        ++BUILDING_ID_SEED;
    } while (BUILDING_ID_SEED == 0 || m_BuildingDic.contains(BUILDING_ID_SEED));
    return BUILDING_ID_SEED;
}

Ref<Building> BuildingRegistry::InitBuildingByData(BuildingUnitData data) {
    const BuildingConfigUnit* row = BuildingConfigMgr::GetNearestBuildingConfigUnit(data.m_Type, data.m_Level);
    if (!row) return {};
    // The record is a copy, so a new id leaves the caller's record alone. The test has to come
    // before Register, whose emplace would silently drop a building with a taken id.
    if (data.m_Id == 0 || m_BuildingDic.contains(data.m_Id)) {
        Log::Warning("A saved building {} has the unusable id {} and gets a new one", data.m_Type, data.m_Id);
        data.m_Id = GenerateBuildingId();
    }
    Building::LAST_BUILDING_ID = data.m_Id;
    const Ref<Building> building = Building::Create(*row);
    building->InitWithData(data);
    Register(building);
    // Keeps new ids above the loaded ones: from seed 0, saved ids 5, 12 and 9 leave it at 12, so
    // the next generated id is 13.
    BUILDING_ID_SEED = std::max(BUILDING_ID_SEED, data.m_Id);
    return building;
}

// The beast manager binds its record to the new building's Beast component, which shows the head tip.
Ref<Building> BuildingRegistry::CreateBeastBuilding(int posX, int posY, int beastId) {
    const TileUnit* tile = TilemapMgr::instance().GetTileUnitByIdx(posX, posY);
    if (!tile || tile->isRetain() || tile->state() == ETileState::Unusable) return {};
    // The id is fresh, so InitBuildingByData keeps it. The beast's id serves as the building kind.
    return InitBuildingByData({.m_Id = GenerateBuildingId(),
                               .m_Type = static_cast<uint16_t>(beastId),
                               .m_PosX = static_cast<int16_t>(posX),
                               .m_PosY = static_cast<int16_t>(posY),
                               .m_Level = 1,
                               .m_BeginBuildTime = NetCodeMgr::instance().pNowServerTime(),
                               .m_IsBuildComplete = true});
}

void BuildingRegistry::Register(Ref<Building> building) {
    m_BuildingDic.emplace(building->pId, building);
    BuildingMgr::instance().OnLayoutChanged();
}

void BuildingRegistry::Unregister(Ref<Building> building) {
    building->UnoccupyTiles();
    m_BuildingDic.erase(building->pId);
    // The remembered hit may be this building, which GetBuildingOnTile must not give again.
    m_LastBuildingOnTile = {};
    BuildingMgr::instance().OnLayoutChanged();
}

void BuildingRegistry::DeleteBuilding(Ref<Building> building) {
    if (!IsBuildingExisted(building)) return;
    Unregister(building);
    building->DoDestroy();
}

void BuildingRegistry::ClearAllBuilding() {
    // GetBuildingList gives a separate list, so the loop does not depend on the map while
    // buildings are destroyed. The id seed is not reset.
    for (const Ref<Building>& building : GetBuildingList()) {
        building->UnoccupyTiles();
        building->DoDestroy();
    }
    m_BuildingDic.clear();
    m_LastBuildingOnTile = {};
    BuildingMgr::instance().ClearRoadDic();
}

bool BuildingRegistry::IsBuildingExisted(Ref<Building> building) const {
    return building && m_BuildingDic.contains(building->pId);
}

Ref<Building> BuildingRegistry::GetBuildingById(uint32_t id) const {
    const auto found = m_BuildingDic.find(id);
    return found == m_BuildingDic.end() ? nullptr : found->second;
}

Ref<Building> BuildingRegistry::GetBuildingByConfigId(int configId) const {
    return configId == 0 ? nullptr : FindBuilding(HasConfigId(configId));
}

Ref<Building> BuildingRegistry::GetBuildingByConfigType(EBuildingConfigType type) const {
    return type == EBuildingConfigType::None ? nullptr : FindBuilding(HasType(type));
}

BuildingList BuildingRegistry::GetBuildingList(bool removeBeastBuilding) const {
    return FindBuildings([=](const Building& b) { return !removeBeastBuilding || !b.pConfig().IsBeastBuilding(); });
}

BuildingList BuildingRegistry::GetBuildingListByConfigId(int configId) const {
    return FindBuildings(HasConfigId(configId));
}

BuildingList BuildingRegistry::GetBuildingListByType(EBuildingConfigType type) const {
    return FindBuildings(HasType(type));
}

// Takes the row from the first standing building of that kind, so it is null when none stands,
// even if the table knows the kind.
const BuildingConfigUnit* BuildingRegistry::GetBuildingConfigByConfigId(int configId) const {
    const Ref<Building> building = GetBuildingByConfigId(configId);
    return building ? &building->pConfig() : nullptr;
}

int BuildingRegistry::GetBuildingCount(int configId) const {
    return static_cast<int>(GetBuildingListByConfigId(configId).size());
}

int BuildingRegistry::GetBuildingCompleteCount(int configId) const {
    return static_cast<int>(
        std::ranges::count_if(GetBuildingListByConfigId(configId), &Building::pIsBuildCompleteCheck));
}

int BuildingRegistry::GetUnlockAreaNum() const {
    return static_cast<int>(GetBuildingListByType(EBuildingConfigType::BlockArea).size());
}

Ref<Building> BuildingRegistry::GetLastSameConfigIdBuilding(int configId) const {
    const BuildingList same = GetBuildingListByConfigId(configId);
    // max must not be given an empty range. Ids decide here, not the order of registration: if 12
    // was loaded before 9, building 12 is given.
    return same.empty() ? nullptr : std::ranges::max(same, {}, &Building::pId);
}

Ref<Building> BuildingRegistry::GetBuildingOnTile(TilePos tile) {
    if (GameConfig::m_IsOnFishHunter) return {};
    // Repeated questions about one footprint skip the scan. IsOnTile is asked again each time, so
    // a hit that has moved away is not reused; where footprints overlap, the remembered one comes
    // before the first registered.
    if (m_LastBuildingOnTile && m_LastBuildingOnTile->IsOnTile(tile)) return m_LastBuildingOnTile;
    const Ref<Building> found = FindBuilding([tile](const Building& building) { return building.IsOnTile(tile); });
    if (found) m_LastBuildingOnTile = found;
    return found;
}

Ref<Building> BuildingRegistry::GetBuildingByTilePos(int x, int y, uint32_t ignoreBuilding) const {
    if (GameConfig::m_IsOnFishHunter) return {};
    return FindBuilding([=](const Building& b) { return b.pTilePos() == TilePos{x, y} && b.pId != ignoreBuilding; });
}

// Unlike the two lookups above, this one also searches on the fishing island.
bool BuildingRegistry::IsBuildingOnTilePos(TilePos tile, uint32_t ignoreBuildingId1, uint32_t ignoreBuildingId2) const {
    return !!FindBuilding([=](const Building& building) {
        return building.IsOnTile(tile) && building.pId != ignoreBuildingId1 && building.pId != ignoreBuildingId2;
    });
}

// Strips the effects and the click handler before pooling, so that the next building to take this
// model does not inherit them. The name must be the one later asked for, as it is the pool's key.
void BuildingRegistry::AddMyBuildingGOToCache(std::string templateName, Ref<Node> model) {
    SpriteDarkBreath::DoDestroy(model, true);
    SpriteSwing::DoDestroy(model, true);
    if (const auto clickTarget = model->Get<Collider3DOnClick>()) clickTarget->DestroyNow();
    s_Models.Put(templateName, model);
}

Ref<Node> BuildingRegistry::GetMyBuildingGOFromCache(const std::string& templateName) {
    return s_Models.Take(templateName);
}

Ref<Node> BuildingRegistry::GetMyBuildingGO(const std::string& templateName) {
    return s_Models.TakeOrCreate(templateName);
}

}  // namespace tamwick
