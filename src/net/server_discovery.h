#pragma once

#include <memory>
#include <optional>

#include "engine/core/signal.h"
#include "engine/scene/scene_singleton.h"
#include "net/net_mgr.h"
#include "protocol/records/directory.h"
#include "protocol/server_address.h"

namespace tamwick {

// Finds the game server in three hops: root directory, directory, round-trip probe.
// Each hop asks all its candidates at once and takes the first answer. After the first login it ends with a login.
class ServerDiscovery final : public SceneSingleton<ServerDiscovery>, private INotifyNetEvent {
public:
    // The root directory that this run uses: the in-process server, or the one named on the command line.
    // Call it before InitRootDirEntry.
    static void SetRootServer(ServerAddress address);
    // Builds the list of root directories. With none set, it is this machine at the usual or the test port.
    void InitRootDirEntry(bool testServer);
    void AddRootDirEntry(std::string host, std::string fallbackIp, uint16_t port);

    // The whole discovery, from the name lookups on.
    void BeginResolveDNS();
    void BeginGetDirServerInfo();
    void BeginGetGameServerInfo();
    void StartReconnect();
    // A player's retry: the game server's directory is asked again at once, and the discovery ends with a login.
    void AskAgain();

    // Choose a root directory or a directory by round trip. The hops do not: they take the first answer.
    Sequence CorRootDirRTTTest();
    Sequence CorDirRTTTest();

    // The directory answer that was taken.
    const wire::Dir2C_GetGameServerInfo& pGameServerInfo() const { return m_GetGameServerInfo; }
    // The indices of the root directory, directory and game server in use, as in "000".
    std::string ProxyUseIdxState() const;
    // In milliseconds; -1 when unknown.
    int pGSRTT() const { return m_GSRTT; }
    int pDirRTT() const { return m_DirRTT; }

    // The update page's bar, from 0 to 0.8; its text is "UIPCheckUpdate.T4" and the percentage. Silent on a relogin.
    Signal<float> Progressed;
    // The discovery stops after either of these two. The first carries where the upgrade is offered.
    Signal<const std::string&> UpgradeRequired;
    Signal<> ServiceClosed;
    // Not on a relogin: the game server is chosen, and the resource update goes on with its manifest step.
    Signal<> ServerChosen;
    // No server that a hop asks has answered, for a while or at all; the hop goes on asking. It carries the address
    // asked, as the player gave it. Once that has been said, the next answer to a hop brings Reached.
    Signal<const std::string&> Unreachable;
    Signal<> Reached;

private:
    // A server that a hop asks, and the state of that question.
    struct Entry {
        ServerAddress m_Address;
        uint32_t m_ConnId = 0;  // 0 once the connection has failed or closed.
        std::optional<wire::NetMessage> m_ReqData;
        float m_Waited = 0;
        wire::PacketHead m_DataHead;
        std::variant<std::monostate, wire::RD2C_GetDirServerInfo, wire::Dir2C_GetGameServerInfo> m_Data;

        bool Answered() const { return m_Data.index() != 0; }
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;
    // The stretch of the bar that a step fills.
    struct BarSpan {
        float from;
        float length;
    };

    void OnCreate() override;
    void OnDestroy() override;
    void OnConnect(uint32_t connId, bool success) override;
    void OnRecv(uint32_t connId, const wire::NetMessage& message, std::optional<wire::PacketHead> head) override;
    void OnDiscon(uint32_t connId, const std::string& reason) override;

    Sequence CorResolveDNS();
    Sequence CorGetDirServerInfo();
    Sequence CorGetGSServerInfo();
    Sequence CorGSRTTTest();
    Sequence CorAsk(Entries entries, wire::NetMessage request, BarSpan span, std::string asked);
    // Hangs up on every question still open, so that a new discovery starts clean.
    void StopAsking();
    // The first root directory's, by the name that it was given.
    std::string RootAddress() const;
    Sequence CorChooseByRTT(Entries entries, std::string name, size_t* index, int* milliseconds);
    void OnRecvGameServerInfo(const wire::PacketHead& head, const wire::Dir2C_GetGameServerInfo& answer);
    void ShowProgress(BarSpan span, float startTime);
    static Entries EntriesOf(const std::vector<wire::ServerEntry>& servers);
    static std::optional<size_t> FirstAnswered(const Entries& entries);
    static void HangUp(Entry& entry);
    Entry* Asked(uint32_t connId) const;

    Entries ROOT_DIR_ENTRY_LIST;
    std::vector<std::string> m_RootHosts;  // Each root entry's name; its address is the fallback until that resolves.
    Entries DIR_ENTRY_LIST;
    std::shared_ptr<Entry> m_DirEntry;  // The directory that answered first; the only one asked from then on.
    Entries m_Asked;
    wire::Dir2C_GetGameServerInfo m_GetGameServerInfo;
    size_t m_RDEntryUseIdx = 0;
    size_t m_DirEntryUseIdx = 0;
    size_t m_GSEntryUseIdx = 0;
    int m_DirRTT = -1;
    int m_GSRTT = -1;
    bool m_GetDirServerInfoRunning = false;
    bool m_GetGSServerInfoRunning = false;
    bool m_SaidUnreachable = false;
};

}  // namespace tamwick
