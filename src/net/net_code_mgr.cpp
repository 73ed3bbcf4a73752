/*
 * Converts between client and server time, uploads the save and queues analytics events. An upload
 * goes from the written save through a compression that answers by callback to the send; after
 * that one record follows it, which OnWritten counts down and OnReceived or OnConnectionLost
 * clears. GameSession reads the resulting count of losses at a login to decide whether to upload
 * again.
 */
#include "net/net_code_mgr.h"

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/time.h"
#include "engine/platform/preferences.h"
#include "foundation/game_config.h"
#include "net/game_session.h"
#include "net/net_message_builder.h"
#include "net/receive_dispatcher.h"
#include "net/send.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"

namespace tamwick {
namespace {

constexpr std::string_view kUploadsCutKey = "UploadsCutInARow";

}  // namespace

struct NetCodeMgr::EventCache {
    std::vector<wire::C2G_UploadEvent> oldestFirst;
};

NetCodeMgr::NetCodeMgr() : m_UploadEventList(std::make_unique<EventCache>()) {}

// Defaulted here, where EventCache is complete, since unique_ptr cannot delete an incomplete type.
NetCodeMgr::~NetCodeMgr() = default;

uint64_t NetCodeMgr::pNowServerTime() const { return GetServerTimeByClient(Time::SinceStartup()); }

uint64_t NetCodeMgr::GetServerTimeByClient(float clientTime) const {
    // With 1000 tied to client time 50, client time 52.6 gives 1003. An earlier client time rounds
    // to a negative number, which the unsigned addition wraps into a subtraction: 47 gives 997.
    return m_ServerTime + Math::RoundToInt(clientTime - m_ClientTime);
}

float NetCodeMgr::GetClientTimeByServer(uint64_t serverTime) const {
    // Both times are unsigned, so the smaller is taken from the larger; 997 - 1000 would wrap to a
    // huge number.
    if (serverTime < m_ServerTime) return m_ClientTime - static_cast<float>(m_ServerTime - serverTime);
    return m_ClientTime + static_cast<float>(serverTime - m_ServerTime);
}

void NetCodeMgr::SetReferenceTimes(float clientTime, uint64_t serverTime) {
    m_ClientTime = clientTime;
    m_ServerTime = serverTime;
}

void NetCodeMgr::BeginUploadGameDataDelay(float seconds) {
    GameConfig::StopDelayDo(m_BeginUploadGameDataDelayId);
    m_BeginUploadGameDataDelayId = GameConfig::DelayDo(seconds, {this, &NetCodeMgr::BeginUploadGameData});
}

void NetCodeMgr::BeginUploadGameData() {
    if (!GameConfig::IS_ENTER_GAME) return;
    // Written offline too: this is how play reaches the disk.
    const std::optional<Bytes> save = GameDataLocalStorge::instance().WriteForUpload();
    if (!save || !IsConnected()) return;
    // Raised before the packing starts, so that the count already includes this save whenever the
    // callback comes.
    ++m_SavesBeingPacked;
    GameDataLocalStorge::Compress(*save, {this, &NetCodeMgr::OnSaveCompressed});
}

void NetCodeMgr::OnSaveCompressed(const Bytes& save, const Bytes& blob) {
    // An empty blob sends nothing, but the count below must still fall, or the messages waiting
    // behind this save would stay held.
    if (!blob.empty()) {
        Log::Info("compressed and upload from size:{} to size:{}", save.size(), blob.size());
        const PlayerMgr& player = PlayerMgr::instance();
        const GameSession::TownQueries& town = GameSession::instance().town;
        const wire::C2G_UploadGameData upload{
            .m_Lvl = player.pLvl(),
            .m_HeadIcon = static_cast<int16_t>(player.pHeadIconRes),
            .m_Name = player.pVillageName(),
            .m_Data = blob,
            .m_BoatPoint = town.boatPoints(),
            .m_Diamond = player.pDiamond(),
            .m_Coin = player.pCoin(),
            .m_Exp = player.pExp(),
            .m_Help = town.helpFlags(),
        };
        // Send reports nothing back, and the connection may have gone during the packing. Only a
        // changed id shows that the upload went out and needs following.
        const uint32_t lastSent = NetMgr::instance().pLastSendId();
        Send(upload);
        if (NetMgr::instance().pLastSendId() != lastSent) {
            m_UploadOnItsWay = {pGSConn(), NetMgr::instance().pLastSendId(),
                                static_cast<int64_t>(NetMessageBuilder::PackageC2GNetData(upload).pTotalMessageSize())};
        }
    }
    // Packed saves come back in the order they were taken; once none is left, what waited behind them goes.
    if (--m_SavesBeingPacked > 0) return;
    // The list is emptied before the loop, so a sender that queues something new does not disturb
    // the iteration.
    for (const std::function<void()>& send : std::exchange(m_AfterSavesPacked, {})) send();
}

void NetCodeMgr::OnWritten(uint32_t connId, uint32_t sendId, int size) {
    if (!m_UploadOnItsWay || m_UploadOnItsWay->connId != connId || m_UploadOnItsWay->sendId != sendId) return;
    // The socket may write a message in pieces: of 5000 bytes, pieces of 3000 and 2000 leave 2000
    // and then 0.
    m_UploadOnItsWay->left -= size;
    // While uploads are counted as lost, the server is asked to speak at once rather than at the next heartbeat,
    // so that the count ends as soon as one has come through, however soon the player quits.
    if (m_UploadOnItsWay->left <= 0 && m_UploadsCutInARow != 0) GameSession::instance().BeginHeartbeat();
}

// A server closes a connection at once for a frame that it does not take, so an upload written whole has come through
// only once the server speaks after it.
void NetCodeMgr::OnReceived(uint32_t connId) {
    // A message that arrives while part of the upload is unwritten says nothing about it, so the
    // record stays.
    if (!m_UploadOnItsWay || m_UploadOnItsWay->connId != connId || m_UploadOnItsWay->left > 0) return;
    m_UploadOnItsWay.reset();
    if (m_UploadsCutInARow != 0) KeepCutsInARow(0);
}

void NetCodeMgr::OnConnectionLost(uint32_t connId) {
    // Without an upload on its way a loss leaves the count alone. One written whole but not yet
    // followed by a server message still counts as lost.
    if (!m_UploadOnItsWay || m_UploadOnItsWay->connId != connId) return;
    m_UploadOnItsWay.reset();
    KeepCutsInARow(m_UploadsCutInARow + 1);
    Log::Warning("The connection was lost with an upload of the save on its way ({} in a row)", m_UploadsCutInARow);
}

// Written at once, since a game whose connection keeps failing may well be killed before it quits.
void NetCodeMgr::KeepCutsInARow(int count) {
    m_UploadsCutInARow = count;
    if (count == 0) {
        Preferences::Delete(kUploadsCutKey);
    } else {
        Preferences::SetInt(kUploadsCutKey, count);
    }
    Preferences::Save();
}

void NetCodeMgr::SendWhatTheLastRunLeftBehind() {
    if (std::exchange(m_LeftBehindSent, true)) return;
    const int cut = Preferences::GetInt(kUploadsCutKey);
    if (cut <= 0) return;
    // The count starts at 0 in a new run, so the stored one is taken over: with 1 stored, one more
    // loss makes 2 and the next login holds the save back.
    m_UploadsCutInARow = std::max(m_UploadsCutInARow, cut);
    Log::Warning("The last run's last upload of the save went into a loss of the connection: it is sent again");
    BeginUploadGameData();
}

bool NetCodeMgr::BeginUploadEvent(std::string_view name, int value1, int value2, int value3) {
    Log::Warning("******************** {} step:{}", name, value1);
    const PlayerMgr& player = PlayerMgr::instance();
    const GameSession& session = GameSession::instance();
    m_UploadEventList->oldestFirst.push_back({
        .m_Event = std::string(name),
        .m_IsNewbie = player.pIsNewbiePlayerForBegin,
        .m_Lvl = player.pLvl(),
        .m_Diamond = player.pDiamond(),
        .m_Coin = player.pCoin(),
        .m_BarnLvl = static_cast<uint16_t>(session.town.barnLevel()),
        .m_SPId = static_cast<int32_t>(session.m_SpId),
        .m_Value1 = value1,
        .m_Value2 = static_cast<int16_t>(value2),
        .m_Value3 = static_cast<int16_t>(value3),
    });
    // The event is queued even while connected, so it leaves behind older ones that are still
    // waiting.
    TrySendCacheEvent();
    return IsConnected();
}

void NetCodeMgr::TrySendCacheEvent() {
    // Checked before the queue is emptied, because Send does nothing while not connected and the
    // events would be lost.
    if (!IsConnected()) return;
    for (const wire::C2G_UploadEvent& event : std::exchange(m_UploadEventList->oldestFirst, {})) Send(event);
}

uint32_t NetCodeMgr::pGSConn() const { return GameSession::instance().pGSConn(); }

int NetCodeMgr::pGSPort() const { return GameSession::instance().pGSPort(); }

// Stricter than a nonzero pGSConn, which the session already has while the connection is still
// being made.
bool NetCodeMgr::IsConnected() const { return GameSession::instance().IsConnected(); }

void NetCodeMgr::EndLoginAttempt() { GameSession::instance().EndLoginAttempt(); }

void NetCodeMgr::OnAllBuildingInitFinish() { ReceiveDispatcher::instance().OnAllBuildingInitFinish(); }

}  // namespace tamwick
