#include <fmt/format.h>

#include "engine/canvas/text.h"
#include "net/game_session.h"
#include "player/game_data_local_storge.h"
#include "support/hud_paths.h"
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

class LongNotices : public Play, public testing::WithParamInterface<Vec2i> {};

// The notices of a save that failed and of an upload held back are long. Over a page whose buttons and words leave
// little room, they wrap, but into lines that still read as a sentence, never into a narrow column, and they leave
// every button to the finger: over the settings at 16:9 no such place is clear, and the notice stands over the
// page's smallest words instead.
TEST_P(LongNotices, WrapIntoAFewLinesOverAnyPage) {
    options.launch.size = GetParam();
    StartTown(Town(20));
    const struct {
        const char* name;
        std::string open, close;
    } pages[] = {
        {"town", "", ""},
        {"friends", OnHud("BtnFriendEntry"), "UIPFriend/ImgClose"},
        {"orders", OnHud("BtnOrderEntry"), "UIPOrderList/BtnClose"},
        {"settings", OnHud("*/BtnSetting"), "UIPSetting/*/BtnClose"},
        {"level", OnHud("*/BtnExpLvl"), "UIPLevelNextTip/ImgClose"},
    };
    for (const auto& [name, open, close] : pages) {
        SCOPED_TRACE(name);
        if (!open.empty()) Tap(open);
        Wait(1);
        for (const auto& [key, tell] :
             {std::pair<const char*, std::function<void()>>{"Common.NotSaved",
                                                            [] { GameDataLocalStorge::SaveFailed.Raise(); }},
              {"Common.NotUploaded", [] { GameSession::instance().UploadHeldBack.Raise(); }}}) {
            SCOPED_TRACE(key);
            // The reminders of a failing save come a minute apart.
            Skip(61);
            tell();
            Wait(0.5f);
            ASSERT_TRUE(SaysText(key));
            const Ref<Node> words = FindNode("UIPSysFloatTips/Text");
            ASSERT_TRUE(words);
            EXPECT_LE(words->Get<Text>()->Lines().lines.size(), 4u);
            Look(fmt::format("long_notice_{}_{}", name, key));
            // Where no place is clear at such a width, it lies over words, never over a button.
            EXPECT_THAT(CanvasView::OverlayFaults(), testing::IsEmpty());
            Wait(4.5f);
        }
        if (!close.empty()) {
            Tap(close);
            Wait(1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, LongNotices, testing::Values(Vec2i(1024, 768), Vec2i(1280, 720)));

}  // namespace
}  // namespace tamwick
