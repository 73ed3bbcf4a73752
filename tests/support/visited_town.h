#pragma once

#include <string>

#include "engine/base/time.h"
#include "net/net_code_mgr.h"
#include "player/game_data_local_storge.h"
#include "protocol/records/social.h"
#include "save/lzma_blob.h"
#include "save/player_data.h"
#include "save/save_codec.h"
#include "town/building/building_config.h"

namespace tamwick {

// Another player's town for a visit: the built-in friend's, grown, under its own id and name, with every tree
// growing and none helped.
inline PlayerDataFromLocal GrownTownOf(uint32_t playerId, std::string villageName) {
    PlayerDataFromLocal town = *GameDataLocalStorge::instance().pSysFriendGameData();
    town.playerId = playerId;
    town.villageName = std::move(villageName);
    const uint64_t now = NetCodeMgr::instance().GetServerTimeByClient(Time::SinceStartup());
    for (BuildingUnitData& building : town.buildingList) {
        const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(building.m_Type, building.m_Level);
        if (!row || !row->IsTreeGrowTypeBuilding()) continue;
        building.m_Harvestable = false;
        building.m_BeginProduceTime = now;
    }
    return town;
}

// The server's answer to a visit of that town.
inline wire::G2C_VisitOther VisitAnswerWith(const PlayerDataFromLocal& town) {
    wire::G2C_VisitOther answer{.m_OtherPlayerId = town.playerId, .m_HeadIcon = 3, .m_Level = 20, .m_LikeNum = 4};
    answer.m_GameData = LzmaBlob::Compress(SaveCodec::Write(town, GameDataLocalStorge::Lookups).value());
    return answer;
}

}  // namespace tamwick
