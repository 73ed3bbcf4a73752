/*
 * Times an echo by sending C2S_RTT and waiting for a message with the id RTT. CorAnalyse waits
 * frame by frame on an AnalyseUnit, which the NetMgr events change through OnConnect, OnRecv and
 * OnDiscon. The unit exists only during the probe, so events of other connections are ignored.
 */
#include "net/rtt_analysis.h"

#include "engine/base/time.h"
#include "net/net_message_builder.h"

namespace tamwick {
namespace {

// Each call has its own TIME_OUT, so a probe may wait about 5 s for the connection and another 5 s
// for the echo.
Sequence CorWaitWhile(std::function<bool()> condition) {
    for (float waited = 0; condition() && waited <= RTTAnalysis::TIME_OUT; waited += Time::UnscaledDelta()) {
        co_await NextFrame{};
    }
}

}  // namespace

void RTTAnalysis::OnCreate() { NetMgr::instance().RegINotifyNetEvent(this); }

void RTTAnalysis::OnDestroy() { NetMgr::instance().UnregINotifyEvent(this); }

void RTTAnalysis::Analyse(const ServerAddress& server, Callback<float> onFinish) {
    Start(CorAnalyse(NetMgr::instance().CreateTcpConnect(server.host, server.port), true, onFinish));
}

void RTTAnalysis::Analyse(uint32_t connId, Callback<float> onFinish) {
    if (Find(connId)) return onFinish(kFailed);  // Two echoes on one connection could not be told apart.
    Start(CorAnalyse(connId, false, onFinish));
}

Sequence RTTAnalysis::CorAnalyse(uint32_t connId, bool closeAfter, Callback<float> onFinish) {
    NetMgr& net = NetMgr::instance();
    // An open connection sends no further OnConnect, so its state is read here. The reference
    // stays valid while other probes come and go, as std::map does not move its elements.
    const AnalyseUnit& unit = m_AnalyseUnitList[connId] = {net.GetConnState(connId)};
    co_await CorWaitWhile([&] { return unit.state == ConnState::CONNNECTING; });

    float result = kFailed;
    if (unit.state == ConnState::CONNECTED) {
        net.SendTcp(connId, NetMessageBuilder::PackageC2GNetData(wire::C2S_RTT{}));
        const float requestTime = Time::SinceStartup();
        // A disconnect ends the wait early and leaves kFailed.
        co_await CorWaitWhile([&] { return unit.state == ConnState::CONNECTED && !unit.ackTime; });
        if (unit.state == ConnState::CONNECTED && unit.ackTime) result = *unit.ackTime - requestTime;
    }
    // Erased before onFinish, so the callback can probe the same connection again.
    m_AnalyseUnitList.erase(connId);
    if (closeAfter) net.Abandon(connId);
    onFinish(result);
}

RTTAnalysis::AnalyseUnit* RTTAnalysis::Find(uint32_t connId) {
    const auto found = m_AnalyseUnitList.find(connId);
    return found == m_AnalyseUnitList.end() ? nullptr : &found->second;
}

void RTTAnalysis::OnConnect(uint32_t connId, bool success) {
    if (AnalyseUnit* unit = Find(connId)) unit->state = success ? ConnState::CONNECTED : ConnState::DISCONNECTED;
}

void RTTAnalysis::OnRecv(uint32_t connId, const wire::NetMessage&, std::optional<wire::PacketHead> head) {
    AnalyseUnit* unit = Find(connId);
    if (unit && head && head->mMsgId == wire::MSG_ID::RTT) unit->ackTime = Time::SinceStartup();
}

void RTTAnalysis::OnDiscon(uint32_t connId, const std::string&) {
    if (AnalyseUnit* unit = Find(connId)) unit->state = ConnState::DISCONNECTED;
}

}  // namespace tamwick
