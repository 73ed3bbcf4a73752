/*
 * Passes each message of the current game connection to the one route for its id, or holds it
 * until the town stands. OnRecv decides which, and OnAllBuildingInitFinish sends the held messages
 * through OnRecv again, so its checks are repeated.
 */
#include "net/receive_dispatcher.h"

#include "net/game_session.h"
#include "net/message_gate.h"

namespace tamwick {
namespace {

using namespace wire;

bool IsHandledAtOnce(MSG_ID id) {
    using enum MSG_ID;
    return id == LOGIN_GAME || id == PLAYER_DATA || id == HEARTBEAT || id == NOTIFY_VILLAGE_NAME;
}

}  // namespace

ReceiveDispatcher::ReceiveDispatcher() {
    Route<G2C_LoginGame>([this](const PacketHead& head, const G2C_LoginGame& answer) {
        GameSession::instance().OnLoginGame(head, answer);
        // Messages held from before this login are discarded, not replayed after it.
        m_RecvDataDelayList.clear();
    });
    Route<G2C_Heartbeat>([](const G2C_Heartbeat&) { GameSession::instance().OnHeartbeat(); });
    Route<G2C_NotifyVillageName>([](const auto& notice) { GameSession::instance().OnNotifyVillageName(notice); });
    Route<G2C_NotifyLogout>([](const auto& notice) { GameSession::instance().OnNotifyLogout(notice); });
}

void ReceiveDispatcher::OnRecv(uint32_t connId, const NetMessage& message, const PacketHead& head) {
    const GameSession& session = GameSession::instance();
    if (connId != session.pGSConn() || !MessageGate::Carries(head.mMsgId)) return;
    const auto route = m_Routes.find(head.mMsgId);
    // An id without a route is dropped here and never held.
    if (route == m_Routes.end()) return;

    if (IsHandledAtOnce(head.mMsgId) || wantedBeforeTown(head.mMsgId) || session.town.allBuildingInitFinish()) {
        route->second(head, message);
    } else {
        m_RecvDataDelayList.push_back({connId, message, head});
    }
}

void ReceiveDispatcher::OnAllBuildingInitFinish() {
    // The list is emptied before the replay, because OnRecv may add to it and a login answer
    // clears it.
    for (const RecvDataDelay& held : std::exchange(m_RecvDataDelayList, {})) {
        Guarded("a held-back message", [&] { OnRecv(held.connId, held.msg, held.head); });
    }
}

}  // namespace tamwick
