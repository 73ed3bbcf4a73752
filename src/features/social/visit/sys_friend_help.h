#pragma once

#include <vector>

#include "engine/core/singleton.h"
#include "save/social_records.h"

namespace tamwick {

struct PlayerDataFromLocal;
struct VisitOtherData;

// What the system friend, whom the server does not know, asks of the player today. The game makes its requests up
// itself and keeps them in the save; helping them sends nothing.
class SysFriendHelpMgr final : public Singleton<SysFriendHelpMgr> {
public:
    void InitSysFriendHelpFromData(const PlayerDataFromLocal& data);
    void WriteTo(PlayerDataFromLocal& data) const;
    void OnLoginClear();
    // The day's tree help started again: the next visit draws new trees.
    void OnTreeHelpDayTurned() { m_TreeHelpRefreshTime = 0; }

    // On a visit of the system friend: draws or restores the trees that ask, and hands the requests to the visit.
    void ResetSysFriendHelp(VisitOtherData& visit);
    bool IsSysFriendTreeHelpByMe(uint32_t treeBuildingId) const;
    void OnSysFriendTreeHelp(uint32_t treeBuildingId);

    uint32_t pHelpFlag() const { return m_HelpFlag; }
    const std::vector<SysFriendTreeHelp>& pTrees() const { return m_Trees; }

private:
    uint32_t m_HelpFlag = 0;
    uint64_t m_TreeHelpRefreshTime = 0;
    std::vector<SysFriendTreeHelp> m_Trees;
};

}  // namespace tamwick
