/*
 * Finds the game server to play on, in steps that each start the next: resolve the root hosts, ask
 * them for directory servers, ask those for game servers, then probe these and keep the first to
 * respond. CorAsk does the asking for both kinds of directory. It opens a connection per entry and
 * waits frame by frame, while OnConnect, OnRecv and OnDiscon fill in the entries, which they find
 * through m_Asked. A failed round is repeated after a pause, and two running flags keep a step
 * from being started twice.
 */
#include "net/server_discovery.h"

#include <fmt/ranges.h>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "foundation/game_config.h"
#include "net/dns_resolver.h"
#include "net/game_session.h"
#include "net/net_message_builder.h"
#include "net/rtt_analysis.h"
#include "net/time_log.h"

namespace tamwick {
namespace {

// The bar moves with time, not with real progress, and stops at the end of its span until the step
// is done.
constexpr float kSecondsToFillBarSpan = 3;
// A server that has taken the question and then says nothing for this long is hung up on.
constexpr float kAnswerTimeOut = 10;
// Without this pause, servers that refuse at once would be asked again without a break.
constexpr float kSecondsBeforeAskingAgain = 5;
// A hop still unanswered after this long is said to be so, though a connection may still be trying.
constexpr float kSecondsBeforeSayingUnreachable = 10;
constexpr float kSecondsBetweenReachabilityChecks = 2;

// Read only by InitRootDirEntry, so SetRootServer has to come first to have an effect.
std::optional<ServerAddress> g_RootServer;

std::string AddressText(const ServerAddress& address) { return fmt::format("{}:{}", address.host, address.port); }

}  // namespace

// From here on the connection callbacks below arrive. The registration holds a bare pointer to
// this object, so OnDestroy must take it back.
void ServerDiscovery::OnCreate() { NetMgr::instance().RegINotifyNetEvent(this); }

void ServerDiscovery::OnDestroy() { NetMgr::instance().UnregINotifyEvent(this); }

void ServerDiscovery::SetRootServer(ServerAddress address) { g_RootServer = std::move(address); }

void ServerDiscovery::InitRootDirEntry(bool testServer) {
    const uint16_t usualPort = testServer ? ServerAddress::kTestPort : ServerAddress::kDefaultPort;
    const ServerAddress root = g_RootServer.value_or(ServerAddress{.port = usualPort});
    // Both lists are emptied together because they are matched by index: host i belongs to entry
    // i.
    ROOT_DIR_ENTRY_LIST.clear();
    m_RootHosts.clear();
    // With the name as its own fallback, one that does not resolve yet is looked up again at every attempt.
    AddRootDirEntry(root.host, root.host, root.port);
}

void ServerDiscovery::AddRootDirEntry(std::string host, std::string fallbackIp, uint16_t port) {
    m_RootHosts.push_back(std::move(host));
    ROOT_DIR_ENTRY_LIST.push_back(std::make_shared<Entry>(Entry{.m_Address = {std::move(fallbackIp), port}}));
}

std::string ServerDiscovery::ProxyUseIdxState() const {
    return fmt::format("{}{}{}", m_RDEntryUseIdx, m_DirEntryUseIdx, m_GSEntryUseIdx);
}

void ServerDiscovery::ShowProgress(BarSpan span, float startTime) {
    if (GameSession::IS_RELOGIN) return;  // The update page is long gone.
    // For a span from 0.3 with length 0.3, 1.5 seconds give a share of 0.5 and the bar shows 0.45.
    // From 3 seconds on it stays at 0.6.
    const float share = std::clamp((Time::SinceStartup() - startTime) / kSecondsToFillBarSpan, 0.f, 1.f);
    Progressed.Raise(span.from + span.length * share);
}

void ServerDiscovery::BeginResolveDNS() {
    // Ends an earlier run first, so that two searches do not work on the same entries.
    StopAsking();
    TimeLog::Mark("开始rootdir dns解析，数组并行");
    Start(CorResolveDNS());
}

Sequence ServerDiscovery::CorResolveDNS() {
    const float startTime = Time::SinceStartup();
    // Shared with the callbacks, so that a late one from a stopped run counts down its own number
    // and not that of the next run.
    const auto pending = std::make_shared<size_t>(m_RootHosts.size());
    for (size_t i = 0; i < m_RootHosts.size(); ++i) {
        const auto onResolved = [=, entry = ROOT_DIR_ENTRY_LIST[i]](auto&, const DNSResolver::HostEntry& addresses) {
            // An empty result leaves the fallback host in place, so a failed lookup does not end
            // the search.
            if (!addresses.empty()) entry->m_Address.host = addresses.front();
            TimeLog::Finish(fmt::format("{} rootdir dns 结束", i), startTime);
            --*pending;
        };
        NetMgr::instance().pDNSResolver().BeginResolveDNS(m_RootHosts[i], {this, onResolved});
    }
    // Waits for every lookup, failed ones included, so the slowest sets the pace. With no hosts it
    // goes straight on.
    while (*pending > 0) {
        ShowProgress({.from = 0, .length = 0.3f}, startTime);
        co_await NextFrame{};
    }
    TimeLog::Mark("开始获取dir入口信息，数组并行");
    BeginGetDirServerInfo();
}

void ServerDiscovery::BeginGetDirServerInfo() {
    if (!m_GetDirServerInfoRunning) Start(CorGetDirServerInfo());
}

Sequence ServerDiscovery::CorGetDirServerInfo() {
    m_GetDirServerInfoRunning = true;
    const float startTime = Time::SinceStartup();
    co_await CorAsk(ROOT_DIR_ENTRY_LIST, NetMessageBuilder::DirServerInfoRequest(), {.from = 0.3f, .length = 0.3f},
                    RootAddress());
    const std::optional<size_t> first = FirstAnswered(ROOT_DIR_ENTRY_LIST);
    if (!first) co_await Seconds{kSecondsBeforeAskingAgain};
    // Cleared only after the pause, so that nobody else starts this step meanwhile, and before the
    // retry, which would otherwise do nothing.
    m_GetDirServerInfoRunning = false;
    if (!first) co_return BeginGetDirServerInfo();

    m_RDEntryUseIdx = *first;
    // OnRecv stores only this type in a root entry, so std::get finds what it expects.
    DIR_ENTRY_LIST = EntriesOf(std::get<wire::RD2C_GetDirServerInfo>(ROOT_DIR_ENTRY_LIST[*first]->m_Data).m_EntryList);
    TimeLog::Finish(fmt::format("{} 优先收到dir入口信息 其他的抛弃", *first), startTime);
    TimeLog::Mark("开始获取gs入口信息，数组并行");
    BeginGetGameServerInfo();
}

// Skips the root servers: the directory entries found earlier are still held and are asked
// directly.
void ServerDiscovery::StartReconnect() {
    Log::Info("start reconnect...");
    BeginGetGameServerInfo();
}

void ServerDiscovery::AskAgain() {
    // Needed first, because a request still under way would make BeginGetGameServerInfo return at
    // once.
    StopAsking();
    BeginGetGameServerInfo();
}

void ServerDiscovery::BeginGetGameServerInfo() {
    if (m_GetGSServerInfoRunning) return;
    GameSession& session = GameSession::instance();
    if (GameSession::IS_RELOGIN) session.ShowLoginPageUntilTownStands();
    session.EndLoginAttempt();
    if (NetMgr::instance().pIsNetworkReachable()) {
        Start(CorGetGSServerInfo());
    } else {
        // The running flag is still false here, so the delayed call gets past the check at the top
        // and looks at the network again.
        GameConfig::DelayDo(kSecondsBetweenReachabilityChecks, {this, &ServerDiscovery::BeginGetGameServerInfo});
    }
}

Sequence ServerDiscovery::CorGetGSServerInfo() {
    m_GetGSServerInfoRunning = true;
    const float startTime = Time::SinceStartup();
    // Once a directory server has answered, it alone is asked from then on.
    const Entries candidates = m_DirEntry ? Entries{m_DirEntry} : DIR_ENTRY_LIST;
    // Entries are reused between rounds. An answer left from the last one would make CorAsk finish
    // without waiting for a new one.
    for (const auto& candidate : candidates) candidate->m_Data = {};
    const std::string asked = candidates.empty() ? RootAddress() : AddressText(candidates.front()->m_Address);
    co_await CorAsk(candidates, NetMessageBuilder::GameServerInfoRequest(), {.from = 0.6f, .length = 0.2f}, asked);
    const std::optional<size_t> first = FirstAnswered(candidates);
    // Also paces the case of an empty candidate list, for which CorAsk ends at once.
    if (!first) co_await Seconds{kSecondsBeforeAskingAgain};
    m_GetGSServerInfoRunning = false;
    if (!first) co_return BeginGetGameServerInfo();

    if (!m_DirEntry) TimeLog::Finish(fmt::format("{} 优先收到gs入口信息 其他的抛弃", *first), startTime);
    m_DirEntry = candidates[*first];
    m_DirEntryUseIdx = *first;
    OnRecvGameServerInfo(m_DirEntry->m_DataHead, std::get<wire::Dir2C_GetGameServerInfo>(m_DirEntry->m_Data));
}

// Sends `request` to all entries, and ends when one has answered or none can any more.
Sequence ServerDiscovery::CorAsk(Entries entries, wire::NetMessage request, BarSpan span, std::string asked) {
    const float startTime = Time::SinceStartup();
    const auto sayUnreachable = [&] {
        // The warning is logged once per outage, as m_SaidUnreachable lasts across rounds.
        // Unreachable is raised in each failing round.
        if (!std::exchange(m_SaidUnreachable, true)) Log::Warning("No answer from the server at {}", asked);
        Unreachable.Raise(asked);
    };
    // Belongs to this round alone: if it fails after 12 seconds, the news went out at about 10 and
    // is not repeated at the end.
    bool said = false;
    for (const auto& entry : entries) {
        entry->m_ConnId = NetMgr::instance().CreateTcpConnect(entry->m_Address.host, entry->m_Address.port);
        // Held until the connection stands. OnConnect takes it out, and an empty m_ReqData then
        // means that the request was sent.
        entry->m_ReqData = request;
        entry->m_Waited = 0;
        m_Asked.push_back(entry);
    }
    ShowProgress(span, startTime);

    // HangUp sets the id to 0, so this also covers refused, dropped and timed-out connections.
    const auto isOpen = [](const auto& entry) { return entry->m_ConnId != 0; };
    while (!FirstAnswered(entries) && std::ranges::any_of(entries, isOpen)) {
        co_await NextFrame{};
        ShowProgress(span, startTime);
        for (const auto& entry : entries) {
            // Only time after sending counts towards the time-out; an entry still connecting is
            // not hung up on here.
            if (!entry->m_ReqData) entry->m_Waited += Time::UnscaledDelta();
            if (entry->m_Waited > kAnswerTimeOut) HangUp(*entry);
        }
        if (!said && Time::SinceStartup() - startTime > kSecondsBeforeSayingUnreachable) {
            said = true;
            sayUnreachable();
        }
    }
    // The winner is hung up on too, since its answer already lies in m_Data. Leaving m_Asked makes
    // the callbacks ignore anything that still arrives.
    for (const auto& entry : entries) {
        HangUp(*entry);
        std::erase(m_Asked, entry);
    }
    if (!FirstAnswered(entries)) {
        // Reached early when all connections fail within, say, one second: there is no point in
        // waiting for the ten.
        if (!said) sayUnreachable();
    } else if (std::exchange(m_SaidUnreachable, false)) {
        Log::Info("The server at {} answers", asked);
        // Raised only if an earlier round had reported the server as unreachable, so a normal
        // start stays silent.
        Reached.Raise();
    }
}

std::string ServerDiscovery::RootAddress() const {
    if (m_RootHosts.empty()) return {};
    // Uses the host as it was configured, not the resolved address that CorResolveDNS puts in the
    // entry.
    return AddressText({m_RootHosts.front(), ROOT_DIR_ENTRY_LIST.front()->m_Address.port});
}

void ServerDiscovery::StopAsking() {
    // A stopped sequence does not get to its own clean-up, so the connections are closed and the
    // flags cleared here. A flag left set would block that step for good.
    StopAllSequences();
    for (const auto& entry : std::exchange(m_Asked, {})) HangUp(*entry);
    m_GetDirServerInfoRunning = false;
    m_GetGSServerInfoRunning = false;
}

void ServerDiscovery::OnRecvGameServerInfo(const wire::PacketHead& head, const wire::Dir2C_GetGameServerInfo& answer) {
    m_GetGameServerInfo = answer;
    GameSession::instance().OnRecvGameServerInfo(answer);
    // An upgrade is reported before a closure, and both before a bad result code. Each of the
    // three ends the search here, though GameSession has been given the answer by then.
    if (answer.m_Upgrade) return UpgradeRequired.Raise(answer.m_UpgradeUrl);
    if (answer.m_Closed) {
        Log::Info("service closed");
        return ServiceClosed.Raise();
    }
    if (head.mResultCode != wire::MSG_CODE::SUCCESS) return Log::Info("get gameserver info fail");
    TimeLog::Mark("开始gs rtt测试，数组并行");
    Start(CorGSRTTTest());
}

Sequence ServerDiscovery::CorGSRTTTest() {
    m_GSEntryUseIdx = 0;
    const Entries servers = EntriesOf(m_GetGameServerInfo.m_EntryList);
    // CorChooseByRTT falls back to entry 0, which does not exist in an empty list.
    if (servers.empty()) co_return Log::Error("gs ip list is empty!");
    co_await CorChooseByRTT(servers, "gs", &m_GSEntryUseIdx, &m_GSRTT);

    const ServerAddress& chosen = servers[m_GSEntryUseIdx]->m_Address;
    Log::Info("MIN RTT gs ip:{} rtt:{}ms", chosen.host, m_GSRTT);
    GameSession::instance().SetGameServer(chosen, m_GSRTT);
    // When logging in again the game is already running, so the resource check that follows
    // ServerChosen is skipped.
    if (GameSession::IS_RELOGIN) co_return GameSession::instance().StartLoginGame();
    TimeLog::Mark("开始检查资源更新");
    ServerChosen.Raise();
}

Sequence ServerDiscovery::CorRootDirRTTTest() {
    m_RDEntryUseIdx = 0;
    if (ROOT_DIR_ENTRY_LIST.size() < 2) co_return;
    co_await CorChooseByRTT(ROOT_DIR_ENTRY_LIST, "rootdir", &m_RDEntryUseIdx, &m_DirRTT);
}

Sequence ServerDiscovery::CorDirRTTTest() {
    m_DirEntryUseIdx = 0;
    if (DIR_ENTRY_LIST.empty()) Log::Error("dir ip list is empty!");
    if (DIR_ENTRY_LIST.size() < 2) co_return;
    co_await CorChooseByRTT(DIR_ENTRY_LIST, "dir", &m_DirEntryUseIdx, &m_DirRTT);
}

// The first probe that succeeds wins; if none does, the first entry is taken with an unknown round trip.
Sequence ServerDiscovery::CorChooseByRTT(Entries entries, std::string name, size_t* index, int* milliseconds) {
    // Shared with the probes because the wait ends at the first success, while slower ones may
    // still report and need somewhere to write.
    struct Race {
        size_t pending;
        size_t winner = 0;
        // Stays empty until a probe succeeds. The result is rounded up, so 0.0421 seconds become
        // 43 ms; if it is still empty at the end, -1 is stored.
        std::optional<float> seconds;
    };
    const float startTime = Time::SinceStartup();
    const auto race = std::make_shared<Race>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto onFinish = [race, i](float seconds) {
            // Counts failures as well, or the wait would not end when every probe fails. Successes
            // after the first change nothing else.
            --race->pending;
            if (race->seconds || seconds == RTTAnalysis::kFailed) return;
            race->winner = i;
            race->seconds = seconds;
        };
        RTTAnalysis::instance().Analyse(entries[i]->m_Address, {this, onFinish});
    }
    while (!race->seconds && race->pending > 0) co_await NextFrame{};

    *index = race->winner;
    *milliseconds = race->seconds ? static_cast<int>(std::ceil(*race->seconds * 1000)) : -1;
    TimeLog::Finish(fmt::format("{} {} rtt 优先结束，其他抛弃", race->winner, name), startTime);
}

ServerDiscovery::Entries ServerDiscovery::EntriesOf(const std::vector<wire::ServerEntry>& servers) {
    Entries entries;
    for (const wire::ServerEntry& server : servers) {
        // The parts of the address are joined with dots into text, the same form of host that the
        // entries use elsewhere.
        const ServerAddress address{fmt::format("{}", fmt::join(server.m_Ip, ".")), server.m_Port};
        entries.push_back(std::make_shared<Entry>(Entry{.m_Address = address}));
    }
    return entries;
}

std::optional<size_t> ServerDiscovery::FirstAnswered(const Entries& entries) {
    // Goes by place in the list, not by arrival: if entries 1 and 3 answer within the same frame,
    // 1 is taken.
    const auto first = std::ranges::find_if(entries, &Entry::Answered);
    if (first == entries.end()) return std::nullopt;
    return first - entries.begin();
}

// The id is zeroed before Abandon runs, so a callback during that call no longer finds this entry
// by its id.
void ServerDiscovery::HangUp(Entry& entry) { NetMgr::instance().Abandon(std::exchange(entry.m_ConnId, 0)); }

ServerDiscovery::Entry* ServerDiscovery::Asked(uint32_t connId) const {
    const auto found = std::ranges::find(m_Asked, connId, &Entry::m_ConnId);
    // Null means that the connection is not one that CorAsk is waiting on, and the callbacks then
    // leave it alone.
    return found == m_Asked.end() ? nullptr : found->get();
}

void ServerDiscovery::OnConnect(uint32_t connId, bool success) {
    Entry* entry = Asked(connId);
    if (!entry) return;
    if (!success) return HangUp(*entry);
    // Emptying m_ReqData starts the answer clock in CorAsk. The request can be taken only once, as
    // value() throws on an empty one.
    NetMgr::instance().SendTcp(connId, std::exchange(entry->m_ReqData, {}).value());
}

void ServerDiscovery::OnRecv(uint32_t connId, const wire::NetMessage& message, std::optional<wire::PacketHead> head) {
    Entry* entry = Asked(connId);
    if (!entry || !head) return;
    // The role of the entry decides which message counts: a root entry takes only directory lists,
    // any other only game server lists. Other messages are ignored and the wait goes on.
    const bool isRoot = std::ranges::any_of(ROOT_DIR_ENTRY_LIST, [&](auto& root) { return root.get() == entry; });
    if (isRoot && head->mMsgId == wire::RD2C_GetDirServerInfo::ID) {
        entry->m_Data = message.Read<wire::RD2C_GetDirServerInfo>();
    } else if (!isRoot && head->mMsgId == wire::Dir2C_GetGameServerInfo::ID) {
        entry->m_Data = message.Read<wire::Dir2C_GetGameServerInfo>();
        // Kept for its result code, which OnRecvGameServerInfo checks later.
        entry->m_DataHead = *head;
    }
}

void ServerDiscovery::OnDiscon(uint32_t connId, const std::string&) {
    // Closing the entry lets CorAsk stop waiting for it. An answer that came before the disconnect
    // stays in m_Data and still counts.
    if (Entry* entry = Asked(connId)) HangUp(*entry);
}

}  // namespace tamwick
