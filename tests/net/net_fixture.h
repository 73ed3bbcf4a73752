/*
 * Gives network tests a frame loop that drives the client, the engine and the session in a fixed
 * order, with or without a server.
 */
#pragma once

#include <gmock/gmock.h>

#include "net/game_session.h"
#include "net/test_socket.h"
#include "server/local_server.h"
#include "support/frames.h"
#include "support/logged.h"

namespace tamwick {

// Runs frames as the root object does, with the network brought to rest after each.
class NetTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60;

    void TearDown() override { EXPECT_FALSE(WasLogged("did not come to rest")); }

    void Frame() {
        m_Net.DoUpdate(kFrame);
        RunFrames();
        GameSession::instance().OnUpdate(kFrame);
        AfterFrame();
        // A test may drop the server midway; the client is then settled alone.
        m_Net.Settle(m_Server ? &*m_Server : nullptr);
    }

    void Wait(float seconds) {
        for (int i = 0; i < seconds / kFrame; ++i) Frame();
    }

    [[nodiscard]] bool Within(float seconds, const std::function<bool()>& condition) {
        // The condition is tested before each frame and once more at the end, so it must bear
        // repeated calls.
        for (int i = 0; i < seconds / kFrame && !condition(); ++i) Frame();
        return condition();
    }

    virtual void AfterFrame() {}

    NetMgr& m_Net = NetMgr::instance();
    ServerOptions m_Options{.dataDir = MakeTempFolder()};
    std::optional<LocalServer> m_Server;
};

}  // namespace tamwick
