#pragma once

#include "protocol/fields.h"
#include "protocol/msg_id.h"

// Pieces that records of several features are made of.
namespace tamwick::wire {

struct ItemStack {
    uint16_t m_Id = 0;
    int32_t m_Num = 0;
    void Fields(auto& io) { io(m_Id, m_Num); }
};

struct GuildBadge {
    uint8_t m_BadgeSymbol = 0;
    uint8_t m_BadgeImage = 0;
    uint8_t m_BadgeFrame = 0;
    uint8_t m_BadgeColor = 0;
    void Fields(auto& io) { io(m_BadgeSymbol, m_BadgeImage, m_BadgeFrame, m_BadgeColor); }
};

// Another player's public profile.
struct FriendUnitData {
    uint32_t m_FriendId = 0;
    uint32_t m_Lvl = 0;
    uint8_t m_State = 0;
    uint8_t m_IsHelp = 0;
    int16_t m_HeadIcon = 0;
    uint32_t m_CooId = 0;
    GuildBadge m_Badge;
    uint64_t m_HelpMeTime = 0;
    std::string m_VillageName;
    void Fields(auto& io) {
        io(m_FriendId, m_Lvl, m_State, m_IsHelp, m_HeadIcon, m_CooId, m_Badge, m_HelpMeTime, m_VillageName);
    }
};

// The friend that every player has. The server does not name it; the text tables do.
constexpr uint32_t kSystemFriendId = 0;
inline const std::string kSystemFriendNameKey = "Sys.Friend.Name";

void NameSystemFriend(auto& io, uint32_t playerId, std::string& villageName) {
    if (io.kReading && playerId == kSystemFriendId) villageName = io.Tables().text(kSystemFriendNameKey);
}

}  // namespace tamwick::wire
