/*
 * Plays a telephone call at home, with the helpers for the opening words and for answering taking
 * keys 1 to 3 and the script speaking 4 to 7.
 */
#include "story/script/chapter.h"

namespace tamwick {

// Rick rings in a state: his bees have swarmed off towards the old mine.
class GuidePlotTestMgr_p39 final : public Guide<GuidePlotTestMgr_p39, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p39, "39");

Sequence GuidePlotTestMgr_p39::CorBeginPlay() {
    co_await Open("P39", {.music = "Village"});
    const Actor leo = LeoAtHome("weary");
    co_await FirstWordsAtHome(leo, 1, Sleepy, GameConfig::GetHeQianBoySound());
    co_await AnswerTheCall(leo, 2, 3, /*ringsBefore=*/false);
    co_await Seconds{0.5f};
    Listener(leo, 1, Happy);
    co_await Seconds{0.5f};

    // The caller is passed as a Cast value because he is not staged here, so his lines carry no
    // poses. He keeps slot 4 and Leo slot 1, and both are cleared before the phone is put down.
    co_await Line(Cast::ShiRuiKe, 4, Cry, 4, {.beforeTap = 1.5f, .afterTap = 0});
    co_await Line(leo, 1, Normal, 5);
    co_await Line(Cast::ShiRuiKe, 4, Happy, 6);
    co_await Line(leo, 1, Happy, 7, {.afterTap = 0.3f});
    ClearPortraits({1, 4});
    HangUp(leo);
    co_await Seconds{0.3f};
    co_await Seconds{0.1f};
    BarsOut();
    co_await Seconds{1};
    co_await Finish();
}

}  // namespace tamwick
