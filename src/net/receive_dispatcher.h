#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/singleton.h"
#include "protocol/net_message.h"

namespace tamwick {

// Decodes the game server's messages and hands them to their handlers.
// Until the town's buildings stand, all but the session's own messages are held back.
class ReceiveDispatcher : public Singleton<ReceiveDispatcher> {
public:
    ReceiveDispatcher();

    // Makes `handler`, which takes the record or the head and the record, the one handler of the record's id.
    template <class Record, class Handler>
    void Route(Handler handler) {
        m_Routes[Record::ID] = [this, handler](const wire::PacketHead& head, const wire::NetMessage& message) {
            const Record record = message.Read<Record>(lookups);
            if constexpr (std::invocable<Handler, const Record&>) {
                handler(record);
            } else {
                handler(head, record);
            }
        };
    }

    // The record is decoded and dropped.
    template <class Record>
    void Route() {
        Route<Record>([](const Record&) {});
    }

    // A message from the game connection. Throws when it cannot be decoded.
    void OnRecv(uint32_t connId, const wire::NetMessage& message, const wire::PacketHead& head);
    // Handles what was held back, in order of arrival.
    void OnAllBuildingInitFinish();

    wire::Lookups lookups;
    // Whether a message that would wait for the town is wanted before the town stands.
    std::function<bool(wire::MSG_ID)> wantedBeforeTown = [](wire::MSG_ID) { return false; };

private:
    struct RecvDataDelay {
        uint32_t connId;
        wire::NetMessage msg;
        wire::PacketHead head;
    };

    std::map<wire::MSG_ID, std::function<void(const wire::PacketHead&, const wire::NetMessage&)>> m_Routes;
    std::vector<RecvDataDelay> m_RecvDataDelayList;
};

}  // namespace tamwick
