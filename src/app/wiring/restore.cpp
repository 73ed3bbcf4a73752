#include "app/login/choose_town_page.h"
#include "app/login/damaged_save_page.h"
#include "app/wiring/wiring.h"
#include "features/social/visit/visit_mgr.h"
#include "net/game_session.h"
#include "net/net_code_mgr.h"
#include "net/receive_dispatcher.h"
#include "net/server_discovery.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "protocol/records/player_data.h"
#include "protocol/records/social.h"
#include "town/building_mgr.h"

namespace tamwick {
namespace {

using namespace wire;

// The way from the login to the town when the save was damaged: the server's copy of the town is asked for, the
// player is told what came of it, and only then does the town go up.
struct DamagedStart {
    uint32_t serverLevel = 0;
    std::optional<GameDataLocalStorge::Town> broughtBack;
    bool told = false;
    bool answered = false;
};
DamagedStart g_Start;

GameDataLocalStorge& File() { return GameDataLocalStorge::instance(); }

void PutUpTheTown() { BuildingMgr::instance().OnRecvPlayerData(static_cast<int>(g_Start.serverLevel)); }

// Only now is the town that came back written in the save's place: until the player has seen whose it is, a start
// that is killed or quit asks again.
void KeepAndPutUpTheTown() {
    g_Start.answered = true;
    File().KeepTheTownBroughtBack();
    PutUpTheTown();
}

// The chosen account logs in afresh, as after a new account is made, and its town is asked for in turn.
void LogInAgain() {
    GameSession& session = GameSession::instance();
    session.Leave();
    session.EndLoginAttempt();
    ServerDiscovery::instance().BeginGetGameServerInfo();
}

void OfferTheOtherTowns() {
    const auto& damaged = File().pDamaged();
    if (!damaged) return KeepAndPutUpTheTown();
    UIPChooseTown::ShowWith(damaged->others, *damaged, [](std::optional<uint32_t> playerId) {
        if (playerId && g_Start.broughtBack && *playerId == g_Start.broughtBack->playerId) {
            return KeepAndPutUpTheTown();
        }
        File().ChooseAgain(playerId);
        g_Start = {};
        LogInAgain();
    });
}

void TellAndPutUpTheTown() {
    const auto& damaged = File().pDamaged();
    if (!damaged || damaged->choseAnew || g_Start.answered) return KeepAndPutUpTheTown();
    // A login after a lost connection, while the notice or the choice is still open: the town waits for the player.
    if (std::exchange(g_Start.told, true)) return;
    UIPDamagedSave::ShowWith(g_Start.broughtBack, *damaged, {Forever, KeepAndPutUpTheTown},
                             {Forever, OfferTheOtherTowns});
}

void OnPlayerData(const G2C_PlayerData& data) {
    g_Start.serverLevel = data.m_Lvl;
    // Asked again at each login until it is answered, since a lost connection loses the answer too.
    if (File().pAwaitingUpload()) return NetCodeMgr::instance().BeginVisitOther(PlayerMgr::instance().pPlayerId);
    TellAndPutUpTheTown();
}

void OnUnpackedUpload(const Bytes&, const Bytes& save) {
    // An answer to an earlier login's question has been taken already.
    if (!File().pAwaitingUpload()) return;
    if (!save.empty() && File().TakeUpload(save)) {
        const PlayerDataFromLocal& town = File().pData();
        g_Start.broughtBack = GameDataLocalStorge::Town{town.playerId, town.villageName, town.level};
    } else {
        File().BeginAnew();
    }
    TellAndPutUpTheTown();
}

void OnOwnUpload(const PacketHead& head, const G2C_VisitOther& answer) {
    const bool held = head.mResultCode == MSG_CODE::SUCCESS && !answer.m_GameData.empty() &&
                      answer.m_OtherPlayerId == PlayerMgr::instance().pPlayerId;
    if (held) return GameDataLocalStorge::Decompress(answer.m_GameData, {Forever, OnUnpackedUpload});
    File().BeginAnew();
    TellAndPutUpTheTown();
}

}  // namespace

void Wiring::ConnectRestore() {
    ReceiveDispatcher& dispatcher = ReceiveDispatcher::instance();
    dispatcher.Route<G2C_PlayerData>(OnPlayerData);
    dispatcher.Route<G2C_VisitOther>([](const PacketHead& head, const G2C_VisitOther& answer) {
        if (File().pAwaitingUpload()) return OnOwnUpload(head, answer);
        VisitMgr::instance().OnRecvVisitOther(head, answer);
    });
    dispatcher.wantedBeforeTown = [](MSG_ID id) { return id == MSG_ID::VISIT_OTHER && File().pAwaitingUpload(); };
}

}  // namespace tamwick
