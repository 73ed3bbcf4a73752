#include "story/script/chapter.h"

namespace tamwick {

// The programme has gone out, and the telephone at Mira's will not stop ringing.
class GuidePlotTestMgr_p24 final : public Guide<GuidePlotTestMgr_p24, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p24, "24");

Sequence GuidePlotTestMgr_p24::CorBeginPlay() {
    Mask();
    co_await Seconds{0.2f};
    OpenPage("P24");
    Music("YanHui");
    BarsIn();
    const Actor leo = Stage(Cast::Leo, Tile(27, 36)).Face(Tile(27, 36) + Vec3(0, 0, -2)).Do("weary");
    BlackIn();
    co_await Seconds{1};
    Props("Plot_LeoHome", 24, 34);
    co_await ComeUpOn(leo);
    co_await Seconds{0.5f};
    co_await Line(leo, 1, Happy, 1, {.then = {{leo, "idle"}}, .afterTap = 0});
    ClearPortraits({1});
    BarsOut();
    BlackIn();
    co_await Seconds{1};

    // Two rings in the dark, and the second one he answers.
    co_await AnswerTheCall(leo, 2, 3, /*ringsBefore=*/true);
    Listener(leo, 1, Happy);
    co_await Seconds{0.5f};

    co_await Line(Cast::MeiLa, 4, Happy, 4, {.sound = GameConfig::GetSmileGirlSound(), .beforeTap = 1.5f});
    co_await Line(leo, 1, Happy, 5);
    co_await Line(Cast::MeiLa, 4, Sleepy, 6);
    co_await Line(leo, 1, Happy, 7);
    co_await Line(Cast::MeiLa, 4, Normal, 8);
    co_await Line(leo, 1, Happy, 9, {.afterTap = 0});
    HidePortraits({1, 4});
    co_await Seconds{0.5f};
    HangUp(leo);
    co_await Seconds{0.7f};
    BarsOut();
    co_await Seconds{0.5f};
    co_await Finish();
}

}  // namespace tamwick
