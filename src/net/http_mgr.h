#pragma once

#include <functional>
#include <string>

#include "engine/scene/scene_singleton.h"

namespace tamwick {

// What the account service says of a linked account.
struct QZRes {
    std::string name;

    // Throws when the text is not a JSON object.
    static QZRes FromJson(std::string_view json);
};

// Small JSON queries over HTTPS. Any failure ends in one warning, and the callback is not called.
class HttpMgr : public SceneSingleton<HttpMgr> {
public:
    // The game ships with none.
    struct AccountService {
        std::string host;
        std::string clientId;
    };
    static inline AccountService accountService;

    void BeginHttpGetQZRes(uint32_t openId, Callback<const QZRes&> onGet);

    template <class Result>
    void HttpGet(std::string url, Callback<const Result&> onGet) {
        Start(CorGet(std::move(url), [onGet](std::string_view body) { onGet(Result::FromJson(body)); }));
    }

private:
    Sequence CorGet(std::string url, std::function<void(std::string_view)> onBody);
};

}  // namespace tamwick
