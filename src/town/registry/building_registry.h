#pragma once

#include <vector>

#include <tsl/ordered_map.h>

#include "save/town_records.h"
#include "town/building/building.h"

namespace tamwick {

using BuildingList = std::vector<Ref<Building>>;

// The part of BuildingMgr that knows which buildings stand in the town. Lists come in the order of registration, and
// a lookup gives the first match, or null.
class BuildingRegistry {
public:
    static inline uint32_t BUILDING_ID_SEED = 0;

    uint32_t GenerateBuildingId();
    // Null when the table has no row of the record's kind.
    Ref<Building> InitBuildingByData(BuildingUnitData data);
    // Null when the tile is not free.
    Ref<Building> CreateBeastBuilding(int posX, int posY, int beastId);
    void DeleteBuilding(Ref<Building> building);
    // Also clears the roads.
    void ClearAllBuilding();

    // False for a new building that is still being placed.
    bool IsBuildingExisted(Ref<Building> building) const;
    bool IsThisBuildingExited(Ref<Building> building) const { return IsBuildingExisted(building); }

    Ref<Building> GetBuildingById(uint32_t id) const;
    Ref<Building> GetBuildingByConfigId(int configId) const;
    Ref<Building> GetBuildingByConfigType(EBuildingConfigType type) const;
    BuildingList GetBuildingList(bool removeBeastBuilding = false) const;
    BuildingList GetBuildingListByConfigId(int configId) const;
    BuildingList GetBuildingListByType(EBuildingConfigType type) const;
    const BuildingConfigUnit* GetBuildingConfigByConfigId(int configId) const;
    int GetBuildingCount(int configId) const;
    int GetBuildingCompleteCount(int configId) const;
    int GetUnlockAreaNum() const;
    // The one with the highest id.
    Ref<Building> GetLastSameConfigIdBuilding(int configId) const;
    Ref<Building> GetLastFarmLandBuilding() const { return GetLastSameConfigIdBuilding(BuildingId::Farmland); }

    // The same lookups, giving the buildings' components of one kind.
    template <class T>
    Ref<T> GetBuildingByConfigId(int configId) const {
        return BuildingFunctionCompt::Get<T>(GetBuildingByConfigId(configId));
    }
    template <class T>
    Ref<T> GetBuildingByConfigType(EBuildingConfigType type) const {
        return BuildingFunctionCompt::Get<T>(GetBuildingByConfigType(type));
    }
    template <class T>
    std::vector<Ref<T>> GetBuildingListByConfigId(int configId) const {
        return ComponentsOf<T>(GetBuildingListByConfigId(configId));
    }
    template <class T>
    std::vector<Ref<T>> GetBuildingListByConfigType(EBuildingConfigType type) const {
        return ComponentsOf<T>(GetBuildingListByType(type));
    }

    // By footprint; null on the fishing island.
    Ref<Building> GetBuildingOnTile(TilePos tile);
    // By the footprint's first tile alone; null on the fishing island.
    Ref<Building> GetBuildingByTilePos(int x, int y, uint32_t ignoreBuilding = 0) const;
    bool IsBuildingOnTilePos(TilePos tile, uint32_t ignoreBuildingId1 = 0, uint32_t ignoreBuildingId2 = 0) const;

    template <class Test>
    Ref<Building> FindBuilding(Test test) const {
        for (const auto& [id, building] : m_BuildingDic) {
            if (test(*building)) return building;
        }
        return {};
    }
    template <class Test>
    BuildingList FindBuildings(Test test) const {
        BuildingList found;
        for (const auto& [id, building] : m_BuildingDic) {
            if (test(*building)) found.push_back(building);
        }
        return found;
    }

    // The pool of models, by template name.
    static void AddMyBuildingGOToCache(std::string templateName, Ref<Node> model);
    static Ref<Node> GetMyBuildingGOFromCache(const std::string& templateName);
    // From the pool, or else from the template.
    static Ref<Node> GetMyBuildingGO(const std::string& templateName);

private:
    friend class BuildingEditor;

    void Register(Ref<Building> building);
    void Unregister(Ref<Building> building);

    template <class T>
    static std::vector<Ref<T>> ComponentsOf(const BuildingList& buildings) {
        std::vector<Ref<T>> components;
        for (const Ref<Building>& building : buildings) components.push_back(BuildingFunctionCompt::Get<T>(building));
        return components;
    }

    tsl::ordered_map<uint32_t, Ref<Building>> m_BuildingDic;
    Ref<Building> m_LastBuildingOnTile;
};

}  // namespace tamwick
