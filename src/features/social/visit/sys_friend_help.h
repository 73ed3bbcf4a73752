#pragma once

#include <optional>
#include <vector>

#include "engine/core/singleton.h"
#include "save/outdoor_records.h"
#include "save/social_records.h"
#include "save/trade_records.h"

namespace tamwick {

struct PlayerDataFromLocal;
struct VisitOtherData;

// What the system friend, whom the server does not know, asks of the player today: train seats, boat boxes, a
// voyage and a few fruit trees. The game makes its requests up itself and keeps them in the save; helping them
// sends nothing, and the system friend answers with a thank mail of its own.
class SysFriendHelpMgr final : public Singleton<SysFriendHelpMgr> {
public:
    static constexpr uint32_t kExpeditionBit = 0x40;

    // At every town build, once the friends list stands: the day's requests come back, or new ones are made.
    void InitSysFriendHelpFromData(const PlayerDataFromLocal& data);
    void WriteTo(PlayerDataFromLocal& data) const;
    void OnLoginClear();
    // The day's tree help started again: the next visit draws new trees.
    void OnTreeHelpDayTurned() { m_TreeHelpRefreshTime = 0; }

    bool CreateSysFriendTrainHelp();
    bool CreateSysFriendBoatHelp();
    // Restores the voyage from the save when one is given, else draws a new island. False when its row is missing.
    bool CreateSysFriendExpHelp(const PlayerDataFromLocal* data);
    // All requests anew, the trees aside.
    void CreateSysFriendHelpUnit();

    // On a visit of the system friend: draws or restores the trees that ask, and hands the requests to the visit.
    void ResetSysFriendHelp(VisitOtherData& visit);
    // The player has loaded a seat or box of the system friend's on a visit: the requests keep it.
    void OnVisitHelped(const PlayerDataFromLocal& visited);
    bool IsSysFriendTreeHelpByMe(uint32_t treeBuildingId) const;
    void OnSysFriendTreeHelp(uint32_t treeBuildingId);
    // The player's help boat sailed to the system friend's island: the voyage asks no more today.
    void OnSysFriendExpHelp();

    uint32_t pHelpFlag() const { return m_HelpFlag; }
    const std::vector<TrainUnit>& pTrainList() const { return m_TrainList; }
    const std::optional<BoatOrderUnit>& pBoatUnit() const { return m_BoatUnit; }
    const std::optional<ExpeditionBoatUnit>& pMyBoat() const { return m_MyBoat; }
    const std::vector<IslandUnit>& pIslands() const { return m_Islands; }
    const std::vector<SysFriendTreeHelp>& pTrees() const { return m_Trees; }

private:
    void RestoreTrains(const PlayerDataFromLocal& data);
    void RestoreBoat(const PlayerDataFromLocal& data);
    // The friends list's mark follows the requests.
    void RefreshFriendRow() const;

    uint32_t m_HelpFlag = 0;
    uint64_t m_TrainHelpRefreshTime = 0;
    std::vector<TrainUnit> m_TrainList;
    uint64_t m_BoatHelpRefreshTime = 0;
    std::optional<BoatOrderUnit> m_BoatUnit;
    uint64_t m_ExpHelpRefreshTime = 0;
    bool m_ExpSendHelp = false;
    std::optional<ExpeditionBoatUnit> m_MyBoat;
    std::vector<IslandUnit> m_Islands;
    uint64_t m_TreeHelpRefreshTime = 0;
    std::vector<SysFriendTreeHelp> m_Trees;
};

}  // namespace tamwick
