#include "net/game_session.h"
#include "support/play.h"

namespace tamwick {
namespace {

class UploadHeldBack : public Play, public testing::WithParamInterface<Vec2i> {};

// A login that does not send the save again, since the last uploads went into losses of the connection, says so over
// the town, and the notice goes by itself.
TEST_P(UploadHeldBack, IsToldOverTheTown) {
    options.launch.size = GetParam();
    StartTown(Town(10));
    GameSession::instance().UploadHeldBack.Raise();
    Wait(1);
    Look("told");
    EXPECT_TRUE(SaysText("Common.NotUploaded"));
    Wait(5);
    EXPECT_FALSE(SaysText("Common.NotUploaded"));
}

INSTANTIATE_TEST_SUITE_P(, UploadHeldBack, testing::Values(Vec2i(1024, 768), Vec2i(1680, 720)));

}  // namespace
}  // namespace tamwick
