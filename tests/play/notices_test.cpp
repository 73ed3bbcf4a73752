#include "support/play.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

class Notices : public Play, public testing::WithParamInterface<Vec2i> {};

TEST_P(Notices, OfFourAtOnceThreeStayOverTheTownAndThenGo) {
    options.launch.size = GetParam();
    StartTown(Town(10));
    for (const auto text :
         {"The first notice", "The barn is full", "金币不足，无法购买",
          "A long notice, which has a good deal to say about the weather, the harvest and the price of eggs"}) {
        UISystem::pFloatTips().Show(text);
    }
    Wait(1);
    Look("stacked");
    EXPECT_FALSE(Says("first notice"));
    EXPECT_TRUE(Says("barn is full") && Says("金币不足") && Says("price of eggs"));
    Wait(4);
    EXPECT_FALSE(Says("barn is full") || Says("金币不足") || Says("price of eggs"));
}

INSTANTIATE_TEST_SUITE_P(, Notices, testing::Values(Vec2i(1024, 768), Vec2i(1680, 720)));

}  // namespace
}  // namespace tamwick
