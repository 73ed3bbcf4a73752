#pragma once

#include <functional>

#include "protocol/msg_id.h"
#include "protocol/net_message.h"

namespace tamwick {

// Which messages the game connection carries. As the game ships, those up to the logout notice: the guild's and the
// event game's requests are not sent and their messages are not handled, so those features wait behind their switches.
// Play tests of them open the gate and play the other side themselves: what the game sends above the shipped ids then
// goes to the test's sink instead of the wire, and what the test hands the dispatcher is handled.
class MessageGate {
public:
    using Sink = std::function<void(const wire::NetMessage&)>;

    static bool Carries(wire::MSG_ID id) { return s_Sink || wire::TravelsOnGameConnection(id); }
    // Where the requests go that the game server would not take; none while the gate is shut.
    static const Sink& HiddenSink() { return s_Sink; }

    // An empty sink shuts the gate again.
    static void Open(Sink sink) { s_Sink = std::move(sink); }

private:
    static inline Sink s_Sink;
};

}  // namespace tamwick
