// What the root object does with the result of a sign-in in the browser. The texts hold a token: never log them.
#include <charconv>

#include <nlohmann/json.hpp>

#include "app/login/login_pages.h"
#include "app/main_obj.h"
#include "engine/base/log.h"
#include "features/hud/settings/account_link.h"
#include "foundation/game_config.h"
#include "foundation/string_helper.h"
#include "player/player_mgr.h"

namespace tamwick {
namespace {

// Keeps the id only if the whole text is a decimal number that fits 32 bits. "42" is kept; "",
// "42a" and "4294967296" leave the earlier id as it was.
void KeepOpenId(std::string_view text) {
    uint32_t openId = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, openId);
    if (error == std::errc() && stop == end) PlayerMgr::instance().m_OauthedQZOpenId = openId;
}

void ConnectUnlessBusy() {
    if (!PlayerMgr::WAITING_RECONNECT_RES && !UIPLogout::LOGOUT_SHOWING) AccountLink::CheckOauthedQZOpenIdAndConnect();
}

}  // namespace

void MainObj::OnAndroidQZOauthFeedback(std::string_view msg) {
    try {
        // Text that is not a JSON object, or an openid that is not a string, throws and lands in
        // the handler below. A missing openid gives "", which KeepOpenId ignores.
        KeepOpenId(nlohmann::json::parse(msg).value("openid", ""));
    } catch (const nlohmann::json::exception& failure) {
        // Only the error's number is logged, as its message can quote the input.
        Log::Warning("The sign-in result cannot be read (JSON error {})", failure.id);
    }
    if (GameConfig::IS_ENTER_GAME) ConnectUnlessBusy();
}

void MainObj::OnIOSQZOauthFeedback(std::string_view msg) {
    // Without an '&', rfind gives npos, and adding 1 wraps to 0, so the whole text is taken.
    // "a=1&b=42" yields "42".
    const auto lastPair = StringHelper::Split(msg.substr(msg.rfind('&') + 1), '=');
    if (lastPair.size() > 1) KeepOpenId(lastPair[1]);
    ConnectUnlessBusy();
}

}  // namespace tamwick
