#pragma once

#include "features/expedition/expedition_unit.h"

namespace tamwick {

namespace wire {
class Reader;
}

// A boat and an island as a server body would carry them. No message of the game server sends them today; the
// readers follow that layout so that one can.
namespace ExpeditionNet {

// `readVisitPlayer` leaves out what a visitor is not told; `isMyHelpBoat` reads the help boat's island name, a text
// key, its icon and the four shown awards, when a flag byte says they follow.
void ReadFromNetData(wire::Reader& in, ExpeditionBoat& boat, bool readVisitPlayer, bool isMyHelpBoat);
void ReadFromNetData(wire::Reader& in, Island& island, bool readVisitPlayer);

}  // namespace ExpeditionNet

// A visited player's expeditions, as a visit could show them.
struct VisitOtherExpeditionData {
    std::vector<IslandPtr> m_Islands;
    ExpeditionBoat m_Boat;
    ExpeditionBoat m_HelpBoat;
    bool m_IsSendHelp = false;
    uint32_t m_HelperPlayerId = 0;
    std::string m_HelperPlayerName;
    uint32_t m_ToHelpPlayerId = 0;
    std::string m_ToHelpPlayerName;
};

}  // namespace tamwick
