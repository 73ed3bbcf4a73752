#pragma once

#include <string_view>

#include "engine/scene/scene_singleton.h"

namespace tamwick {

// Distribution channels.
enum class ESPID : uint32_t { GOOGLE_PLAY = 20010001, IOS, TAPTAP, KUAIBAO, MAC, STEAM };

// The root object, which the first scene brings. It starts the central systems and drives them every frame, each in a
// fixed order, and saves when the game pauses or quits.
class MainObj final : public SceneSingleton<MainObj> {
public:
    static constexpr std::string_view m_VersionName = TAMWICK_VERSION;
    static constexpr int m_VersionCode = 2;
    static constexpr int m_TargetFrameRate = 60;
    static constexpr bool m_TestServer = false;
    static constexpr ESPID SP_ID = ESPID::GOOGLE_PLAY;

    // The native plug-in calls these when a sign-in in the browser ends: with JSON, or with a query whose last value
    // is the account's id.
    void OnAndroidQZOauthFeedback(std::string_view msg);
    void OnIOSQZOauthFeedback(std::string_view msg);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void OnApplicationPause(bool paused);
    void OnApplicationQuit();
};

}  // namespace tamwick
