/*
 * Fills the account and store settings from the environment and from MainObj, and passes each
 * login answer on to AccountLink, whatever its result.
 */
#include <cstdlib>

#include "app/main_obj.h"
#include "app/wiring/wiring.h"
#include "features/hud/settings/account_link.h"
#include "features/hud/settings/go_to_evaluate.h"
#include "features/hud/settings/setting_page.h"
#include "net/game_session.h"
#include "net/http_mgr.h"

namespace tamwick {
namespace {

std::string FromEnvironment(const char* name) {
    // getenv gives null for an unset variable, and a std::string must not be built from null, so
    // unset reads as empty.
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

void Wiring::ConnectAccount() {
    HttpMgr::accountService = {FromEnvironment("TAMWICK_ACCOUNT_HOST"), FromEnvironment("TAMWICK_ACCOUNT_CLIENT_ID")};
    UIPGoToEvaluate::storeAddress = FromEnvironment("TAMWICK_STORE_URL");
    UIPSetting::m_TestServer = MainObj::m_TestServer;
    GameSession::instance().LoginAnswered.Connect(Forever, [](bool) { AccountLink::OnLoggedBackIn(); });
}

}  // namespace tamwick
