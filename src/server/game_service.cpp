#include "server/game_service.h"

#include <fstream>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "protocol/records/player_data.h"
#include "protocol/records/social_requests.h"
#include "save/lzma_blob.h"
#include "server/boat_rank.h"
#include "server/peer_log.h"

namespace tamwick {
namespace {

using namespace wire;

// The towns last uploaded or visited whose visit's answer is kept made: a few of the largest, or many of the towns
// that the game makes.
constexpr uint64_t kRoomForVisitedTowns = 16 << 20;

// The reason that a logout notice gives. The game shows the same page for every reason: the town is open elsewhere.
constexpr int32_t kLoggedInElsewhere = 1;

// What a login holds while its password is checked aside, its message, and what the check costs the pool: a hash of
// some thousand rounds, half a millisecond or so.
const uint64_t kLoginSize = NetMessage::Of(C2G_LoginGame{}).pTotalMessageSize();
constexpr std::chrono::microseconds kPasswordCheck{500};
// Longer than any wait of a login: its login time-out closes the connection first.
constexpr std::chrono::hours kHeld{1};

// A right login this long after its account was made is its player's coming back, and the account is never let go
// after it. The logins of the session that made it come sooner as a rule (the one that follows a new account's answer,
// those after a lost connection), and a crowd that would keep its accounts must wait this long with each, while the
// oldest of those that have not come back are let go first.
constexpr uint64_t kComesBackAfter = 3600;
// Accounts let go in one step of the store's letting go, so that each takes a few milliseconds beside the players.
constexpr size_t kLetGoAStep = 16;
// Of the tables' bound, what the passwords of accounts let go may take: some hundreds of thousands at the default.
constexpr uint64_t kLetGoPasswordsShare = 16;
// How long a store past its bound with nothing to let go waits before it looks again.
constexpr auto kFullStoreLooksAgain = std::chrono::seconds(1);

constexpr std::string_view kPasswordCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// With no content beside the program it is 0, which is no news to any client.
int ShippedResVersion() {
    std::error_code ignored;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ignored);
    int version = 0;
    std::ifstream(program.parent_path() / "content/android/rc") >> version;
    return version;
}

// What a login's password is checked against: its account's, or, for an account that the store let go, what that
// account had, so that no one but its player adopts it again.
std::optional<PlayerStore::PasswordHash> PasswordToCheck(const PlayerStore& store, uint32_t playerId) {
    if (std::optional<PlayerStore::PasswordHash> known = store.PasswordOf(playerId)) return known;
    return store.LetGoPasswordOf(playerId);
}

bool IsAscii(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

// What an upload costs the pool, told from the frame and what its save's head claims before anything is unpacked:
// each byte of the frame, as costly to unpack as a stream of unpackable bytes is, and each byte of what the save
// unpacks to, which the unpacking writes and the reading of the save walks. A real town's upload comes to half a
// millisecond; a stream of a few hundred bytes that unpacks to a megabyte of zeros, to some milliseconds, as it takes.
constexpr std::chrono::nanoseconds kPerFrameByte{70}, kPerUnpackedByte{6};

// The size that an upload's save claims to unpack to, read from the few bytes in front of it without copying the
// rest; nothing if the message is cut short before them.
std::optional<uint64_t> ClaimedSizeOf(const NetMessage& message) {
    const Bytes& body = message.pBackData();
    try {
        Reader reader(body);
        C2G_UploadGameData front;
        int32_t saved = 0;
        reader(PacketHead{}, front.m_Lvl, front.m_HeadIcon, Terminated(front.m_Name), saved);
        const size_t at = body.size() - reader.BytesLeft();
        return LzmaBlob::ClaimedSize(ByteView(body.data() + at, std::min<size_t>(saved, reader.BytesLeft())));
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

template <class Record>
void Reply(const GameService::Client& client, const Record& record) {
    client.send(NetMessage::Of(record, client.playerId));
}

}  // namespace

GameService::GameService(const ServerOptions& options)
    : m_Store(options.dataDir),
      m_Towns(kRoomForVisitedTowns),
      m_FailedLogins({
          .free = options.limits.freeLoginFailures,
          .firstWait = options.limits.firstLoginWait,
          .longestWait = options.limits.longestLoginWait,
          .wrongASecond = options.limits.wrongPasswordsASecond,
          .checksASecond = options.limits.passwordChecksASecond,
      }),
      m_Directory(options.directory),
      m_Limits(options.limits),
      m_AccountsBrought(options.limits.accountsPerAddressPerHour, options.limits.accountsInAllPerHour),
      m_Clock(options.clock ? options.clock : [] { return static_cast<uint64_t>(Time::Unix()); }),
      m_SeededDraws(options.seed ? std::optional<std::mt19937_64>(*options.seed) : std::nullopt),
      m_SocialStore(m_Store.database(), [this] { return Draw(); }),
      m_Social(m_Store, m_SocialStore, m_Clock,
               [this](uint32_t playerId, NetMessage message) { Push(playerId, std::move(message)); }),
      m_HelpStore(m_Store.database(), m_SocialStore),
      m_Visits(
          m_Store, m_SocialStore, m_HelpStore, m_Clock,
          [this](uint32_t playerId, NetMessage message) { Push(playerId, std::move(message)); }, options.saveLookups,
          [this](uint32_t owner) { return TownOf(owner); }) {
    if (!m_Directory.resVersion) m_Directory.resVersion = ShippedResVersion();
}

void GameService::Leave(const Client& client) {
    m_LoginsUnderWay.erase(client.order);
    if (m_WaitingLogins.erase(client.order) > 0) {
        m_FailedLogins.Drop(client.order);
        if (m_Starting.erase(client.order) > 0) m_FailedLogins.End();
        if (m_NextLogin == client.order) m_NextLogin.reset();
        NextCheck();
    }
    const auto online = m_Online.find(client.playerId);
    if (online == m_Online.end() || online->second != &client) return;
    m_Online.erase(online);
    m_Visits.Leave(client.playerId);
}

bool GameService::ChecksPasswordOf(const Client& client) const {
    return m_WaitingLogins.contains(client.order) || m_LoginsUnderWay.contains(client.order);
}

// The towns' answers stay: they are still right until their owners upload again, and their own bound holds them.
void GameService::DropCaches() { m_Store.database().DropCache(); }

void GameService::Push(uint32_t playerId, NetMessage message) const {
    const auto online = m_Online.find(playerId);
    if (online != m_Online.end()) online->second->send(std::move(message));
}

void GameService::Handle(Client& client, const NetMessage& message) {
    const std::optional<PacketHead> head = message.GetPacketHead();
    if (!head) throw DecodeError("it sent a message too short to hold a packet header");

    switch (head->mMsgId) {
        case MSG_ID::GET_DIR_SERVER_INFO: return Reply(client, RD2C_GetDirServerInfo{{client.reachedAt}});
        case MSG_ID::GET_GAME_SERVER_INFO: return Reply(client, DirectoryAnswer(client));
        case MSG_ID::RTT: return Reply(client, message.Read<S2C_RTT>());
        case MSG_ID::LOGIN_GAME: return Login(client, head->mPlayerId, message.Read<C2G_LoginGame>());
        default: break;
    }
    if (client.playerId == 0) return;
    // A connection speaks for the player logged in on it, and for no one else; a head may leave the id out. The game
    // puts its own id in every head, so one that names another is no game's, and is cut off at once, with whatever
    // else it has sent.
    if (head->mPlayerId != 0 && head->mPlayerId != client.playerId) {
        throw Forged(fmt::format("its message {} of {} claims to come from {}", static_cast<int>(head->mMsgId),
                                 client.playerId, head->mPlayerId));
    }

    switch (head->mMsgId) {
        case MSG_ID::HEARTBEAT: return Reply(client, G2C_Heartbeat{});
        case MSG_ID::UPLOAD_GAME_DATA: return Upload(client, message);
        case MSG_ID::GET_BOAT_POINT_TOP_LIST: {
            const auto request = message.Read<C2G_GetBoatPointTopList>();
            std::set<uint32_t> friends;
            for (const SocialStore::Relation& relation : m_SocialStore.RelationsOf(client.playerId)) {
                if (relation.state == SocialStore::State::Friends) friends.insert(relation.other);
            }
            if (const auto ranking = BoatRank::Answer(m_Store, client.playerId, request.m_TopListType, friends)) {
                Reply(client, *ranking);
            }
            return;
        }
        // Guild messages are not served: the guild stays hidden, as the game ships, and the connection refuses them.
        default:
            if (m_Visits.Handle(client.playerId, client.send, head->mMsgId, message)) return;
            m_Social.Handle(client.playerId, client.send, head->mMsgId, message);  // Analytics events are dropped.
            return;
    }
}

void GameService::Upload(Client& client, const NetMessage& message) {
    const uint64_t held = message.pTotalMessageSize();
    // A save that claims more than the server takes is not unpacked.
    const uint64_t claimed = ClaimedSizeOf(message).value_or(0);
    const uint64_t unpacked = claimed <= m_Limits.LargestSave() ? claimed : 0;
    client.aside(
        [this, playerId = client.playerId, message]() -> std::function<void()> {
            auto upload = std::make_shared<const C2G_UploadGameData>(message.Read<C2G_UploadGameData>());
            if (!MayBeUnpacked(playerId, *upload)) return [] {};
            // Once, for both whose it is and what it asks of friends.
            const VisitService::OpenedSave save(*upload);
            if (!m_Visits.MayKeep(playerId, *upload, save)) return [] {};
            std::shared_ptr<const VisitedTown> town = VisitedTown::Of(*upload);
            std::optional<VisitService::Asked> asked = m_Visits.AskedIn(*upload, save);
            return [this, playerId, upload = std::move(upload), town = std::move(town), asked] {
                Keep(playerId, *upload, town, asked);
            };
        },
        {.held = held,
         .time = kPerFrameByte * static_cast<int64_t>(held) + kPerUnpackedByte * static_cast<int64_t>(unpacked)});
}

bool GameService::MayBeUnpacked(uint32_t playerId, const C2G_UploadGameData& upload) const {
    // Before the unpacking, which never passes what the head claims. A save that claims more than any game unpacks
    // can mislead nobody, and is kept unread as one that cannot be unpacked is.
    const std::optional<uint64_t> claimed = LzmaBlob::ClaimedSize(upload.m_Data);
    if (claimed && *claimed > m_Limits.LargestSave() && *claimed <= LzmaBlob::MAX_SIZE) {
        PeerLog::Warning("The server refuses an upload of {} whose save would unpack to {} bytes, past the {} it takes",
                         playerId, *claimed, m_Limits.LargestSave());
        return false;
    }
    return true;
}

void GameService::Keep(uint32_t playerId, const C2G_UploadGameData& upload, std::shared_ptr<const VisitedTown> town,
                       const std::optional<VisitService::Asked>& asked) {
    // An account let go while its upload was on the pool is brought again by its next login, whole.
    if (!m_Store.Knows(playerId)) return;
    if (!StoreHasRoom() && upload.m_Data.size() > m_Store.UploadBytes(playerId).value_or(0)) {
        PeerLog::Warning("The server's store has no room for the larger town of {}, and keeps its last", playerId);
        return;
    }
    // The upload and all that follows from it in the store are kept as one, or, when the disk refuses any of it, not
    // at all. Friends hear of a new level or name, and visits bring the new town, only once the store holds it: an
    // upload that the disk refuses leaves them with what a visit or a restart would show.
    const std::optional<C2G_UploadGameData> before = m_Store.LastUploadHead(playerId);
    {
        Transaction transaction(m_Store.database());
        m_Store.KeepUpload(playerId, upload);
        m_Visits.KeepNotesOfUpload(playerId, std::make_optional(asked));
        m_Social.KeepNotesOfUpload(playerId);
        transaction.Commit();
    }
    m_Towns.Keep(playerId, std::move(town));
    m_Visits.RememberUpload(playerId, std::make_optional(asked));
    m_Social.TellOfUpload(playerId, before, upload);
    MindTheStore();
}

std::shared_ptr<const VisitedTown> GameService::TownOf(uint32_t owner) {
    if (std::shared_ptr<const VisitedTown> town = m_Towns.Find(owner)) return town;
    const std::optional<C2G_UploadGameData> upload = m_Store.LastUpload(owner);
    if (!upload) return nullptr;
    std::shared_ptr<const VisitedTown> town = VisitedTown::Of(*upload);
    m_Towns.Keep(owner, town);
    return town;
}

Dir2C_GetGameServerInfo GameService::DirectoryAnswer(const Client& client) const {
    return {
        .m_Timestamp = m_Clock(),
        .m_EntryList = {client.reachedAt},
        .m_Upgrade = !m_Directory.upgradeUrl.empty(),
        .m_UpgradeUrl = m_Directory.upgradeUrl,
        .m_Closed = m_Directory.closed,
        .m_AssetBundleManifestName = "AssetBundles",
        .m_AssetBundleUrl = m_Directory.bundleUrl,
        .m_ResVersionCode = *m_Directory.resVersion,
    };
}

void GameService::Login(Client& client, uint32_t playerId, const C2G_LoginGame& request) {
    Leave(client);
    client.playerId = 0;
    client.refused = false;
    if (playerId == 0) {
        if (!MayBringAnAccount(client)) return Refuse(client, request, MSG_CODE::LOGIN_NO_MORE_TOWNS);
        const uint32_t newId = NewPlayerId();
        G2C_LoginGame answer{.m_ClientTime = request.m_ClientTime, .m_ServerTime = m_Clock()};
        answer.m_GuestPwd = NewPassword();
        m_Store.Add(newId, answer.m_GuestPwd, m_Clock());
        m_AskedForFirstUpload.insert(newId);  // Its game knows to upload once it is in town.
        answer.m_InviteCode = m_Social.InviteCodeOf(newId);
        return client.send(NetMessage::Of(answer, newId, MSG_CODE::LOGIN_REGISTER_SUCCESS));
    }
    if (m_Store.Knows(playerId) || m_Store.LetGoPasswordOf(playerId)) return CheckPassword(client, playerId, request);
    Adopt(client, playerId, request);
}

void GameService::Adopt(Client& client, uint32_t playerId, const C2G_LoginGame& request) {
    // A town from another server or a lost store, adopted with its password. One that no server of ours made (a
    // damaged save's) can never be taken, however often its game asks: it is refused as a wrong password is, so that
    // its game puts the save aside and begins a new town. A town refused only for now is not, since its game would
    // begin a new one in its place.
    if (!IsAscii(request.mGuestPwd)) return Refuse(client, request, MSG_CODE::LOGIN_INVALID_GUEST_ID);
    if (!MayBringAnAccount(client)) return Refuse(client, request, MSG_CODE::LOGIN_NO_MORE_TOWNS);
    m_Store.Add(playerId, request.mGuestPwd, m_Clock());
    Admitted(client, playerId, request);
}

// A right password is let in at once wherever the account's last right login tells, however many guess it. Else its
// check waits its turn, and a guesser's connection, which hears nothing until its wrong answer goes, costs the server a
// lookup and, as often as the checks in all allow, one hash.
void GameService::CheckPassword(Client& client, uint32_t playerId, const C2G_LoginGame& request) {
    const std::optional<PlayerStore::PasswordHash> stored = PasswordToCheck(m_Store, playerId);
    if (!stored) return Login(client, playerId, request);
    switch (m_FailedLogins.Quick(playerId, stored->hash, request.mGuestPwd)) {
        case FailedLogins::Known::Right:
            return m_Store.Knows(playerId) ? Admitted(client, playerId, request) : Adopt(client, playerId, request);
        case FailedLogins::Known::Wrong: return AnswerWrong(client, request);
        case FailedLogins::Known::Unknown: break;
    }
    m_WaitingLogins[client.order] = {&client, playerId, request};
    m_FailedLogins.Queue(client.order, client.from, std::chrono::steady_clock::now());
    // Nothing more of the connection is heard until its check is over.
    client.later(kHeld, [] {});
    NextCheck();
}

// As many as may begin now begin together, each on its own connection's next turn; else the next waits for its time.
void GameService::NextCheck() {
    while (!m_NextLogin) {
        const auto now = std::chrono::steady_clock::now();
        const auto next = m_FailedLogins.Next(now);
        if (!next) return;
        const auto [login, wait] = *next;
        Client& client = *m_WaitingLogins.at(login).client;
        if (wait.count() > 0) {
            m_NextLogin = login;
            return client.later(wait, [this, login] {
                m_NextLogin.reset();
                if (m_FailedLogins.Waiting(login)) {
                    m_FailedLogins.Begin(login, std::chrono::steady_clock::now());
                    BeginCheck(login);
                }
                NextCheck();
            });
        }
        m_FailedLogins.Begin(login, now);
        m_Starting.insert(login);
        client.later({}, [this, login] {
            m_Starting.erase(login);
            BeginCheck(login);
        });
    }
}

// Its check has begun in the count of those under way.
void GameService::BeginCheck(uint64_t login) {
    const auto found = m_WaitingLogins.find(login);
    if (found == m_WaitingLogins.end()) return;
    const WaitingLogin waiting = std::move(found->second);
    m_WaitingLogins.erase(found);
    Client& client = *waiting.client;
    std::optional<PlayerStore::PasswordHash> stored = PasswordToCheck(m_Store, waiting.playerId);
    if (!stored) {
        m_FailedLogins.End();
        return Login(client, waiting.playerId, waiting.request);
    }
    m_LoginsUnderWay[login] = {&client, waiting.playerId};
    client.aside(
        [this, login, from = client.from, playerId = waiting.playerId, request = waiting.request,
         stored = std::move(*stored)]() -> std::function<void()> {
            const bool right = stored.Matches(request.mGuestPwd);
            return [this, login, from, playerId, request, stored, right] {
                m_FailedLogins.End();
                NextCheck();
                if (right) m_FailedLogins.Right(playerId, stored.hash, request.mGuestPwd);
                const auto underWay = m_LoginsUnderWay.find(login);
                if (underWay == m_LoginsUnderWay.end()) {
                    // Its connection has gone, but the guess still counts against its address.
                    if (!right) m_FailedLogins.Wrong(from, std::chrono::steady_clock::now());
                    return;
                }
                Client& client = *underWay->second.client;
                m_LoginsUnderWay.erase(underWay);
                if (!right) return AnswerWrong(client, request);
                // No account is let go while its login is under way. One that was let go before is adopted again
                // with the password that it had, as is one that a keeper removed from the file meanwhile.
                if (!m_Store.Knows(playerId)) return Adopt(client, playerId, request);
                Admitted(client, playerId, request);
            };
        },
        {.held = kLoginSize, .time = kPasswordCheck});
}

void GameService::AnswerWrong(Client& client, const C2G_LoginGame& request) {
    client.refused = true;
    const auto now = std::chrono::steady_clock::now();
    const std::optional<FailedLogins::TimePoint> at = m_FailedLogins.Wrong(client.from, now);
    // Held unanswered, its connection hears nothing more until its login time-out closes it: closed at once, it would
    // only dial again for its next guess.
    if (!at) {
        PeerLog::Warning(
            "The server leaves a wrong password from {} unanswered: wrong passwords come faster than it answers them",
            client.from);
        return client.later(kHeld, [] {});
    }
    client.later(std::chrono::ceil<std::chrono::milliseconds>(*at - now),
                 [this, &client, request] { Refuse(client, request, MSG_CODE::LOGIN_INVALID_GUEST_ID); });
}

void GameService::Refuse(Client& client, const C2G_LoginGame& request, MSG_CODE result) {
    client.refused = true;
    client.send(
        NetMessage::Of(G2C_LoginGame{.m_ClientTime = request.m_ClientTime, .m_ServerTime = m_Clock()}, 0, result));
}

void GameService::Admitted(Client& client, uint32_t playerId, const C2G_LoginGame& request) {
    G2C_LoginGame answer{.m_ClientTime = request.m_ClientTime, .m_ServerTime = m_Clock()};
    answer.m_PlayerName = request.mPlayerName;
    answer.m_GuestPwd = request.mGuestPwd;
    answer.m_InviteCode = m_Social.InviteCodeOf(playerId);
    // A town that the server holds no upload of (brought from elsewhere, or one whose game quit before its first upload
    // went out) is answered as a new account is: its game logs in again at once, under the same id, and uploads its
    // whole save as soon as it is in town, so that friends see its own name, level and town rather than a blank row.
    // The login that follows such an answer is let in, upload or none, so that no game is sent round and round.
    if (!m_Store.HasUpload(playerId) && m_AskedForFirstUpload.insert(playerId).second) {
        return client.send(NetMessage::Of(answer, playerId, MSG_CODE::LOGIN_REGISTER_SUCCESS));
    }
    m_AskedForFirstUpload.erase(playerId);
    if (!TakeOver(client, playerId)) return;
    // As the time seen in the welcome: a full disk keeps no player out, and its coming back is noted at a next login.
    try {
        m_Store.LoggedIn(playerId, m_Clock(), kComesBackAfter);
    } catch (const DiskRefused& refusal) {
        Log::Error("The server could not note that {} came back: {}", playerId, refusal.what());
    }
    client.playerId = playerId;
    m_Online[playerId] = &client;
    Reply(client, answer);
    Welcome(client);
    m_Social.Welcome(playerId, client.send);
    m_Visits.Welcome(playerId, client.send);
}

// One connection holds an account at a time: of two, the one that came later. A game that has lost its connection
// dials a new one, and its login there takes over from the old one, which the server may not have seen close yet (a
// network that went away says nothing). The same holds for a login on a second device. Were the later login the one
// to lose, a game whose old connection's login came in late would be told to leave at its own reconnect.
bool GameService::TakeOver(Client& client, uint32_t playerId) {
    const auto online = m_Online.find(playerId);
    if (online == m_Online.end()) return true;
    Client& holder = *online->second;
    if (client.order < holder.order) {
        LogOut(client, playerId);
        return false;
    }
    Leave(holder);
    holder.playerId = 0;
    LogOut(holder, playerId);
    return true;
}

// Unlogged: every reconnect after a silent loss does it, and a peer that logged one account in again and again would
// fill the log.
void GameService::LogOut(Client& client, uint32_t playerId) {
    client.send(NetMessage::Of(G2C_NotifyLogout{kLoggedInElsewhere}, playerId));
    client.end();
}

void GameService::Welcome(const Client& client) {
    const C2G_UploadGameData last = m_Store.LastUploadHead(client.playerId).value_or(C2G_UploadGameData{.m_Lvl = 1});
    if (!last.m_Name.empty()) Reply(client, G2C_NotifyVillageName{last.m_Name});
    Reply(client, G2C_PlayerData{
                      .m_Coin = last.m_Coin,
                      .m_Diamond = last.m_Diamond,
                      .m_Exp = last.m_Exp,
                      .m_Lvl = last.m_Lvl,
                      .m_HeadIconRes = last.m_HeadIcon,
                  });
}

bool GameService::MayBringAnAccount(const Client& client) {
    // Room is made before the account, not after: its game has yet to log in with it, and the account, the newest,
    // would be the one let go where none other may be.
    MindTheStore();
    if (!StoreHasRoom()) return false;
    const AccountArrivals::Verdict verdict = m_AccountsBrought.Bring(client.from, m_Clock());
    switch (verdict.result) {
        case AccountArrivals::Result::Brought: return true;
        case AccountArrivals::Result::AddressFull:
            if (verdict.firstRefusal)
                PeerLog::Warning("The server makes no more accounts for {} this hour", client.from);
            return false;
        case AccountArrivals::Result::AllFull:
            if (verdict.firstRefusal) {
                PeerLog::Warning(
                    "The server makes no more accounts this hour: {} have come in, the most that "
                    "`--accounts-in-all-per-hour` allows",
                    m_AccountsBrought.InTheHour());
            }
            return false;
    }
    return false;
}

bool GameService::StoreHasRoom() {
    if (!m_StoreFull) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_StoreFullSince >= kFullStoreLooksAgain) {
        // Players may have gone meanwhile, whose accounts may be let go, or a keeper may have made room.
        m_StoreFull = false;
        MindTheStore();
    }
    return !m_StoreFull;
}

void GameService::MindTheStore() {
    if (m_LettingGo || m_StoreFull) return;
    if (m_Store.TablesBytes() <= m_Limits.StoredInAll()) {
        if (m_LetGoSinceFull > 0) {
            PeerLog::Info("The server's store let go of {} accounts that had not come back, the oldest first",
                          std::exchange(m_LetGoSinceFull, 0));
        }
        m_FullLogged = false;
        return;
    }
    LetGoStep();
}

// A step lets go of a few accounts at a time, the oldest of those that have not come back first, with all that the
// store keeps for them, until the tables are within their bound, and then lets the players' messages come before the
// next. The first step comes right after the upload that took the store past its bound, so that the next upload finds
// it within, or else before the next account is made. An account whose player is online, or whose login is being
// checked, stays.
void GameService::LetGoStep() {
    m_LettingGo = false;
    if (m_Store.TablesBytes() <= m_Limits.StoredInAll()) return MindTheStore();
    std::set<uint32_t> busy;
    for (const auto& [playerId, client] : m_Online) busy.insert(playerId);
    for (const auto& [order, login] : m_WaitingLogins) busy.insert(login.playerId);
    for (const auto& [order, login] : m_LoginsUnderWay) busy.insert(login.playerId);
    std::vector<uint32_t> letGo;
    try {
        Transaction transaction(m_Store.database());
        for (const uint32_t playerId : m_Store.NotComeBack(kLetGoAStep + busy.size())) {
            if (busy.contains(playerId)) continue;
            m_Store.LetGo(playerId, PlayerStore::LetGoPasswordsIn(m_Limits.StoredInAll() / kLetGoPasswordsShare));
            m_SocialStore.Forget(playerId);
            m_HelpStore.Forget(playerId);
            letGo.push_back(playerId);
            if (letGo.size() == kLetGoAStep || m_Store.TablesBytes() <= m_Limits.StoredInAll()) break;
        }
        transaction.Commit();
    } catch (const std::exception& failure) {
        // As a full disk may refuse even a removal: tried again after a while, as a full store is, and the server
        // serves on.
        Log::Warning("The server's store could not let go of old towns: {}", failure.what());
        m_StoreFull = true;
        m_StoreFullSince = std::chrono::steady_clock::now();
        return;
    }
    for (const uint32_t playerId : letGo) {
        m_Towns.Forget(playerId);
        m_Visits.RememberUpload(playerId, std::nullopt);
        m_AskedForFirstUpload.erase(playerId);
    }
    if (letGo.empty()) {
        m_StoreFull = true;
        m_StoreFullSince = std::chrono::steady_clock::now();
        if (!std::exchange(m_FullLogged, true)) {
            Log::Warning(
                "The server's store takes {:.1f} MiB of the {} MiB that `--store-size` allows, and every account in "
                "it has come back or is online: it makes no new accounts, and keeps no town larger than the last of "
                "its player, until it has room",
                static_cast<double>(m_Store.TablesBytes()) / (1 << 20), m_Limits.storeSize >> 20);
        }
        return;
    }
    m_LetGoSinceFull += letGo.size();
    if (m_Store.TablesBytes() <= m_Limits.StoredInAll()) return MindTheStore();
    if (!m_Soon) return;
    m_LettingGo = true;
    m_Soon([this] { LetGoStep(); });
}

uint32_t GameService::NewPlayerId() {
    while (true) {
        const uint32_t id = kFirstIssuedId + Draw() % (kLastIssuedId - kFirstIssuedId + 1);
        if (!m_Store.Knows(id) && !m_Store.LetGoPasswordOf(id)) return id;
    }
}

std::string GameService::NewPassword() {
    std::string password(kPasswordWidth, ' ');
    for (char& c : password) c = kPasswordCharacters[Draw() % kPasswordCharacters.size()];
    return password;
}

uint64_t GameService::Draw() {
    return m_SeededDraws ? (*m_SeededDraws)() : FromBytes<uint64_t>(RandomBytes(sizeof(uint64_t)));
}

}  // namespace tamwick
