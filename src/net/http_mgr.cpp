/*
 * Runs a web query as a coroutine that looks at its request once a frame, and hands the body to a
 * closure that parses it and calls the caller back.
 */
#include "net/http_mgr.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/net/web_request.h"

namespace tamwick {

// A missing name gives an empty string; a name that is not a string throws.
QZRes QZRes::FromJson(std::string_view json) { return {nlohmann::json::parse(json).value("name", "")}; }

void HttpMgr::BeginHttpGetQZRes(uint32_t openId, Callback<const QZRes&> onGet) {
    const auto& [host, clientId] = accountService;
    if (host.empty()) return Log::Warning("No account service is set");
    HttpGet<QZRes>(fmt::format("https://{}/release/qz/account/api/?client_id={}&openid={}", host, clientId, openId),
                   onGet);
}

Sequence HttpMgr::CorGet(std::string url, std::function<void(std::string_view)> onBody) {
    co_await NextFrame{};
    const WebRequest request(url);
    do {
        co_await NextFrame{};
    } while (!request.Done());

    if (request.Failed()) co_return Log::Warning("{}", request.Error());
    // The parsing and the caller's own callback both run inside onBody, so an exception from
    // either ends here.
    try {
        onBody(AsText(request.Body()));
    } catch (const std::exception& failure) {
        Log::Warning("{}", failure.what());
    }
}

}  // namespace tamwick
