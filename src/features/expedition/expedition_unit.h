#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/sequence.h"
#include "save/outdoor_records.h"

namespace tamwick {

struct ExpeditionIslandConfig;
class Text;
class UIIslandFlag;

namespace ExpeditionState {
inline constexpr int NONE = 0, HOME = 1, OUT = 2, BACK = 3;
}

// Whether an award list has nothing left to take. A finish award is taken by clearing its list, so only a list of
// entries that are all below 0 counts as taken there.
bool IsAwardListClear(const std::vector<ItemIDAndNumUnit>& list);
bool IsAwardBigListClear(const std::vector<ItemIDAndNumUnit>& list);

// A boat as the game runs it: the saved record and what is taken again from the island table. An empty award list
// stands for none.
struct ExpeditionBoat : ExpeditionBoatUnit {
    // Base seconds of the voyage, before technology.
    int m_ExpeditionTime = 0;
    // The help boat's island, which lies in a friend's sea.
    std::string m_IslandName, m_IslandIcon;
    std::array<int, 4> m_ShowingExpAwardItemId{};
    std::array<float, 4> m_ShowingExpAwardOdds{};

    int State() const { return static_cast<int>(m_State); }
    void State(int state) { m_State = static_cast<EXPEDITION_BOAT_STATE>(state); }

    bool IsAwardNormalClear() const { return IsAwardListClear(m_AwardNormal); }
    bool IsAwardChestClear() const { return IsAwardListClear(m_AwardChest); }
    bool IsAwardBigClear() const { return IsAwardBigListClear(m_AwardBig); }
    bool IsAllAwardClear() const { return IsAwardNormalClear() && IsAwardChestClear() && IsAwardBigClear(); }
    // Back home with nothing on board.
    void GoHome();
};

// An island out at sea: the saved record and what it shows.
struct Island : IslandUnit {
    const ExpeditionIslandConfig* m_Config = nullptr;
    int m_ShowTime = 0;
    int m_TotalExpPoint = 0;
    // Only a preview: the finish award that a boat brings is drawn when it comes back.
    std::vector<ItemIDAndNumUnit> m_BigAward;
    std::array<int, 4> m_ShowingExpAwardItemId{};
    std::array<float, 4> m_ShowingExpAwardOdds{};
    std::string m_TimeString;
    Ref<Node> m_IslandTransform;
    Ref<Text> m_TxtShowTime;
    Ref<UIIslandFlag> m_UICell;
    SequenceHandle m_CorIslandShowUpdate;
    bool m_DisappearNowForTest = false;

    // Shown award ids and odds, from the row.
    void FillShowingAwards();
};

using IslandPtr = std::shared_ptr<Island>;

// A player's village name as the friends list has it when they are a friend, else as it was stored.
std::string FriendOrStoredName(uint32_t playerId, const std::string& stored);

// All of the player's expeditions.
struct ExpeditionUnit {
    std::vector<IslandPtr> m_Islands;
    ExpeditionBoat m_Boat;
    ExpeditionBoat m_HelpBoat;
    bool m_IsSendHelp = false;
    uint32_t m_HelperPlayerId = 0;
    int m_HelperHeadIcon = 0;
    std::string m_HelperPlayerName;
    bool m_CollectHelp = false;
    uint32_t m_ToHelpPlayerId = 0;
    int m_ToHelpHeadIcon = 0;
    std::string m_ToHelpPlayerName;
};

}  // namespace tamwick
