#pragma once

#include <map>
#include <random>
#include <set>

#include "protocol/net_message.h"
#include "server/account_arrivals.h"
#include "server/failed_logins.h"
#include "server/local_server.h"
#include "server/player_store.h"
#include "server/social/social_service.h"
#include "server/social/visit_service.h"
#include "server/visited_towns.h"

namespace tamwick {

// A message that no game sends, well formed as it may be: its connection is cut off as for a malformed one.
struct Forged : wire::DecodeError {
    using DecodeError::DecodeError;
};

// The server's rules: what it answers to each message. It knows nothing of sockets.
class GameService {
public:
    // New players get ids from here on; smaller ones are left to the saves that ship with the game.
    static constexpr uint32_t kFirstIssuedId = 100'000'000;
    static constexpr uint32_t kLastIssuedId = 999'999'999;

    // One connection.
    struct Client {
        wire::ServerEntry reachedAt;  // The address that it dialled.
        std::string from;             // The address that it dialled from.
        std::function<void(wire::NetMessage)> send;
        uint32_t playerId = 0;  // Set by a login alone, never from a packet head.
        // Its last login was refused or found wrong, and it has sent none since: it is going nowhere.
        bool refused = false;
        // Connections are numbered as they come: one that came later has a larger number.
        uint64_t order = 0;
        // Ends the connection once what was sent to it has gone out. Nothing more of it is handled.
        std::function<void()> end = [] {};
        // Does `work` away from the thread that answers everyone, and then, back on that thread, what the work gives
        // back to do, even if the connection has closed meanwhile, so that touches no connection either. Until then no
        // further message of the connection is handled. The work touches nothing but what it was given: no store, no
        // connection. A DecodeError that it throws counts as the message's. By default all is done at once.
        using Work = std::function<std::function<void()>()>;
        // What a piece of work costs: the memory that it holds until it is done, which counts in the server's budget,
        // and the time that it will take the pool, as far as can be told before it runs, by which its player's share
        // of the pool is charged (and by the time that it really took, where that is more).
        struct Charge {
            uint64_t held = 0;
            std::chrono::nanoseconds time{};
        };
        std::function<void(Work work, Charge charge)> aside = [](const Work& work, Charge) { work()(); };
        // Does `then` on the server's thread once `wait` has passed, unless the connection has closed by then; until
        // then no further message of the connection is handled. By default at once.
        std::function<void(std::chrono::milliseconds wait, std::function<void()> then)> later =
            [](std::chrono::milliseconds, const std::function<void()>& then) { then(); };
    };

    explicit GameService(const ServerOptions& options);

    // Throws DecodeError for a malformed message, and Forged for one that speaks for another player.
    void Handle(Client& client, const wire::NetMessage& message);
    // The connection has closed.
    void Leave(const Client& client);
    // Whether the client's login waits for its password to be checked, or is being checked.
    bool ChecksPasswordOf(const Client& client) const;
    // Frees what the store keeps in memory for the next queries, which read it again from the file.
    void DropCaches();
    // How to do something on the server's thread once what is ready there has been served, so that the store's
    // letting go of old towns goes in steps between the players' messages. By default at the next message that
    // brings a town or an account.
    void DoSoonBy(std::function<void(std::function<void()>)> soon) { m_Soon = std::move(soon); }

private:
    wire::Dir2C_GetGameServerInfo DirectoryAnswer(const Client& client) const;
    // Checks and unpacks the upload aside, and reads what its save asks friends for, then keeps it.
    void Upload(Client& client, const wire::NetMessage& message);
    // False, with a warning, for an upload whose save claims to unpack to more than the server takes. Of any thread.
    bool MayBeUnpacked(uint32_t playerId, const wire::C2G_UploadGameData& upload) const;
    // With what its save asks friends for, read aside as well.
    void Keep(uint32_t playerId, const wire::C2G_UploadGameData& upload, std::shared_ptr<const VisitedTown> town,
              const std::optional<VisitService::Asked>& asked);
    // The town of an owner's last upload as visits bring it: made as the upload came, or again from the store.
    std::shared_ptr<const VisitedTown> TownOf(uint32_t owner);
    void Login(Client& client, uint32_t playerId, const wire::C2G_LoginGame& request);
    // Takes an account that the store does not know with the login's password, as its address's share lets it.
    void Adopt(Client& client, uint32_t playerId, const wire::C2G_LoginGame& request);
    // Checks the password of a known account, at once where the account's last right login tells, else aside in its
    // turn, and logs the client in if it is right.
    void CheckPassword(Client& client, uint32_t playerId, const wire::C2G_LoginGame& request);
    // The turns of the logins that wait for a check of their stored hash, as the checks in all let them.
    void NextCheck();
    void BeginCheck(uint64_t login);
    // Answers a wrong password once the failures before it let it.
    void AnswerWrong(Client& client, const wire::C2G_LoginGame& request);
    void Refuse(Client& client, const wire::C2G_LoginGame& request, wire::MSG_CODE result);
    // The login was right: the client holds the account, unless a later login does.
    void Admitted(Client& client, uint32_t playerId, const wire::C2G_LoginGame& request);
    // Whether the client may hold the account, which may log another connection out of it.
    bool TakeOver(Client& client, uint32_t playerId);
    void LogOut(Client& client, uint32_t playerId);
    void Welcome(const Client& client);
    // Counts one more account from the client's address, unless its hour's share is taken or the store has no room.
    bool MayBringAnAccount(const Client& client);
    // Past the bound of the store's tables, lets go of the accounts that have not come back, in steps.
    void MindTheStore();
    void LetGoStep();
    // False while the store is past its bound with nothing to let go, which is looked at again after a while.
    bool StoreHasRoom();
    uint32_t NewPlayerId();
    std::string NewPassword();
    uint64_t Draw();

    // Whom a push can reach now: each player's one logged-in connection.
    void Push(uint32_t playerId, wire::NetMessage message) const;

    PlayerStore m_Store;
    VisitedTowns m_Towns;
    std::map<uint32_t, Client*> m_Online;
    FailedLogins m_FailedLogins;
    // Logins whose password waits for a check of its stored hash, and those being checked aside, by their
    // connection's order: one that closes meanwhile goes from here. The next to be checked once its wait is over.
    struct WaitingLogin {
        Client* client;
        uint32_t playerId;
        wire::C2G_LoginGame request;
    };
    std::map<uint64_t, WaitingLogin> m_WaitingLogins;
    std::optional<uint64_t> m_NextLogin;
    std::set<uint64_t> m_Starting;  // Begun, on their way to the pool at their connection's next turn.
    struct LoginUnderWay {
        Client* client;
        uint32_t playerId;  // Whose account the store does not let go meanwhile.
    };
    std::map<uint64_t, LoginUnderWay> m_LoginsUnderWay;
    DirectorySettings m_Directory;
    ServerLimits m_Limits;
    AccountArrivals m_AccountsBrought;
    std::set<uint32_t> m_AskedForFirstUpload;  // Whose last login was asked for a first upload.
    std::function<void(std::function<void()>)> m_Soon;
    bool m_LettingGo = false;  // A step is on its way.
    // The store is past its bound with nothing that may be let go: it takes no new account, nor a larger town, until
    // it is tried again after a while.
    bool m_StoreFull = false;
    std::chrono::steady_clock::time_point m_StoreFullSince;
    bool m_FullLogged = false;
    uint64_t m_LetGoSinceFull = 0;  // Accounts let go since the store was last within its bound, for the log.
    std::function<uint64_t()> m_Clock;
    std::optional<std::mt19937_64> m_SeededDraws;
    SocialStore m_SocialStore;
    SocialService m_Social;
    HelpStore m_HelpStore;
    VisitService m_Visits;
};

}  // namespace tamwick
