#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "protocol/records/social.h"
#include "save/player_data.h"

namespace tamwick {

class Node;
struct BuildingConfigUnit;

// One building of a visited town, as its owner's save has it.
struct VisitOtherBuildingData {
    uint32_t m_BuildingId = 0;
    uint16_t m_BuildingType = 0;
    uint8_t m_BuildingLvl = 0;
    int16_t m_PosX = 0, m_PosY = 0;
    uint8_t m_BuildingComplete = 1;  // 0 while it is being built
    uint8_t m_CompleteCheck = 0;     // its owner has seen it finished
    uint16_t m_ItemGrow = 0;
    uint8_t m_GrowProgress = 0;  // 0 nothing, 1 less than half, 2 at least half, 3 ripe
    const BuildingConfigUnit* m_Config = nullptr;
};

// A visited building on screen: the root at its tile, and the model under it that goes back to the cache.
struct VisitOtherBuildingDataAndGO {
    VisitOtherBuildingData m_Data;
    Ref<Node> m_GOBuilding;
    Ref<Node> m_ModelGO;
};

// The visit answer with what the client adds: the decoded save, its buildings and the tree help given on this visit.
struct VisitOtherData : wire::G2C_VisitOther {
    explicit VisitOtherData(wire::G2C_VisitOther answer = {}) : wire::G2C_VisitOther(std::move(answer)) {}

    // The system friend's save, or the visited player's once decoded.
    std::shared_ptr<PlayerDataFromLocal> m_PlayerData;
    std::vector<VisitOtherBuildingData> m_BuildingData;
    std::vector<TreeHelpInfo> m_TreeHelpInfoList;

    static constexpr uint32_t kTrainBits = 0x07, kBoatBits = 0x38, kExpeditionBit = 0x40;

    bool IsTrainHelp() const;
    bool IsBoatHelp() const;
    const IslandUnit* GetHelpIsland() const;
    const wire::HelpPatchUnit* GetTrainHelpPatch(int trainSerialId, int trainIdx) const;
    const wire::HelpPatchUnit* GetBoatHelpPatch(int boatSerialId, int groupIdx) const;
    const wire::HelpPatchUnit* GetExpeditionHelpPatch(int expBoatSerialId) const;
    const wire::HelpPatchUnit* GetTreeHelpPatch(uint32_t treeBuildingId) const;
    // The head of whoever helped the visited voyage, when someone did.
    bool GetExpitionHelperHeadIcon(int16_t& headIcon) const;
    // The system friend's name; otherwise the save's village name, empty until it is decoded.
    std::string GetVillageName() const;
};

}  // namespace tamwick
