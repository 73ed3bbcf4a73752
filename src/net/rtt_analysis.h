#pragma once

#include <limits>
#include <map>

#include "engine/scene/scene_singleton.h"
#include "net/net_mgr.h"
#include "protocol/server_address.h"

namespace tamwick {

// Measures how long a server takes to echo a small message.
class RTTAnalysis final : public SceneSingleton<RTTAnalysis>, private INotifyNetEvent {
public:
    static constexpr float TIME_OUT = 5;
    static constexpr float kFailed = std::numeric_limits<float>::max();

    // Probes on a connection of its own. `onFinish` is called once, with the seconds or kFailed.
    void Analyse(const ServerAddress& server, Callback<float> onFinish);
    // Probes on an open connection, and leaves it open.
    void Analyse(uint32_t connId, Callback<float> onFinish);

private:
    struct AnalyseUnit {
        ConnState state;
        std::optional<float> ackTime;
    };

    void OnCreate() override;
    void OnDestroy() override;
    void OnConnect(uint32_t connId, bool success) override;
    void OnRecv(uint32_t connId, const wire::NetMessage& message, std::optional<wire::PacketHead> head) override;
    void OnDiscon(uint32_t connId, const std::string& reason) override;

    Sequence CorAnalyse(uint32_t connId, bool closeAfter, Callback<float> onFinish);
    AnalyseUnit* Find(uint32_t connId);

    std::map<uint32_t, AnalyseUnit> m_AnalyseUnitList;  // By connection.
};

}  // namespace tamwick
