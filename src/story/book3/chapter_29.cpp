/*
 * Plays a phone call in which only one party has a figure on stage. After a short line at home the
 * screen fades, the call is answered, and the two voices alternate until the portraits are cleared
 * and the phone is hung up. The caller is passed as a cast role instead of an actor, since nobody
 * is staged for her.
 */
#include "story/script/chapter.h"

namespace tamwick {

// Hayley rings with news nobody believes: Daniel, the singer, has said yes.
class GuidePlotTestMgr_p29 final : public Guide<GuidePlotTestMgr_p29, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p29, "29");

Sequence GuidePlotTestMgr_p29::CorBeginPlay() {
    co_await Open("P29", {.music = "beiZhua"});
    const Actor leo = LeoAtHome("inspire");
    Camera(leo, 0.5f, 0.5f);
    co_await Seconds{0.5f};
    co_await FadeBack();
    Camera(leo, 0.3f);
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{1};
    // The idle in .then ends the "inspire" pose he was set up with.
    co_await Line(leo, 1, Happy, 1, {.then = {{leo, "idle"}}, .afterTap = 0});
    ClearPortraits({1});
    co_await FadeAway();

    // Takes texts 2 and 3, which is why the talk below goes on from 4.
    co_await AnswerTheCall(leo, 2, 3, /*ringsBefore=*/false);
    Listener(leo, 1, Happy);
    co_await Seconds{0.5f};

    co_await Line(Cast::HaiYa, 4, Happy, 4, {.sound = GameConfig::GetHelloGirlSound(), .beforeTap = 1.5f});
    co_await Line(leo, 1, Happy, 5);
    co_await Line(Cast::HaiYa, 4, Happy, 6, {.sound = GameConfig::GetSmileGirlSound(), .beforeTap = 1.5f});
    co_await Line(leo, 1, Normal, 7);
    co_await Line(Cast::HaiYa, 4, Happy, 8, {.beforeTap = 1.5f});
    co_await Line(leo, 1, Happy, 9);
    co_await Line(Cast::HaiYa, 4, Happy, 10, {.sound = GameConfig::GetWaOhGirlSound(), .beforeTap = 1.5f});
    co_await Line(leo, 1, Happy, 11);
    co_await Line(Cast::HaiYa, 4, Happy, 12, {.beforeTap = 1.5f});
    co_await Line(leo, 1, Happy, 13);
    co_await Line(Cast::HaiYa, 4, Happy, 14,
                  {.sound = GameConfig::GetSmileGirlSound(), .beforeTap = 1.5f, .afterTap = 0});
    // The portraits go first, the phone half a second later, and then 0.7 + 0.2 = 0.9 s pass
    // before the bars leave.
    ClearPortraits({1, 4});
    co_await Seconds{0.5f};
    HangUp(leo);
    co_await Seconds{0.7f};
    co_await Seconds{0.2f};
    BarsOut();
    co_await Seconds{0.5f};
    co_await Finish();
}

}  // namespace tamwick
