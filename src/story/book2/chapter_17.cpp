/*
 * Plays one talk at Leo's home in two halves, with narration over a black between them. A short
 * scene of Leo alone comes first, and the fade after it hides Mira's arrival. From there the two
 * take turns, and the order of the lines also drives their poses.
 */
#include "story/script/chapter.h"

namespace tamwick {

// Mira comes round with her worries: the noises at the spring go on, and people say it is haunted.
class GuidePlotTestMgr_p17 final : public Guide<GuidePlotTestMgr_p17, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p17, "17");

Sequence GuidePlotTestMgr_p17::CorBeginPlay() {
    co_await Open("P17", {.black = false});
    Music("Village");
    BarsIn();
    const Actor leo = Stage(Cast::Leo, Tile(27, 36)).Face(Tile(27, 36) + Vec3(0, 0, -2)).Do("weary");
    BlackIn();
    co_await Seconds{1};
    Props("Plot_LeoHome", 24, 34);
    co_await ComeUpOn(leo);
    co_await Seconds{0.3f};
    co_await Line(leo, 1, Sleepy, 1, {.sound = GameConfig::GetHeQianBoySound(), .afterTap = 0});
    ClearPortraits({1});
    leo.Do("idle");
    co_await FadeAway();

    // She is placed 1.5 in front of Leo, on the side he was turned to, while the picture is away,
    // so it comes back with her already there.
    const Actor mira = Stage(Cast::MeiLa, leo.Pos() + Vec3(0, 0, -1.5f)).Face(leo);
    Sound(GameConfig::GetQiaoMenSound());
    co_await Narration(2);
    Sound(GameConfig::GetHelloGirlSound());
    co_await Narration(3, {.afterTap = 1});
    co_await FadeBack();
    BarsIn();
    co_await Seconds{0.5f};
    // Mira speaks first and gets her portrait with her line, so only Leo needs one put up as a
    // listener.
    Listener(leo, 1, Happy);
    co_await Seconds{0.5f};

    leo.Face(mira, 0.5f);
    co_await Line(
        mira, 4, Normal, 4,
        {.first = {{leo, "idle"}, {mira, "bai"}}, .sound = GameConfig::GetSmileGirlSound(), .beforeTap = 1.5f});
    co_await Line(leo, 1, Happy, 5, {.first = {{leo, "Take"}, {mira, "idle"}}, .afterTap = 0});
    // Both portraits stay; nobody has the word while the screen is dark.
    ClearPortraits({});
    Music("lightXuanyi");
    BlackIn();
    co_await Seconds{1};
    co_await Narration(6);
    co_await Narration(7, {.afterTap = 1});
    BlackOut();
    co_await Seconds{0.5f};

    // The portraits left up before the black serve again, so there is no new Listener call. The
    // poses form a chain: this line leaves Leo "dissatisfied" and the next one sets him to idle,
    // so taking a line out leaves a pose standing.
    co_await Line(leo, 1, Normal, 8, {.first = {{leo, "dissatisfied"}, {mira, "idle"}}});
    co_await Line(mira, 4, Sleepy, 9, {.first = {{leo, "idle"}, {mira, "Take"}}});
    co_await Line(leo, 1, Normal, 10, {.first = {{leo, "dissatisfied"}, {mira, "idle"}}});
    co_await Line(mira, 4, Cry, 11, {.first = {{leo, "idle"}, {mira, "headache"}}});
    co_await Line(leo, 1, Normal, 12, {.first = {{leo, "dissatisfied"}, {mira, "idle"}}});
    co_await Line(mira, 4, Cry, 13,
                  {.first = {{leo, "idle"}, {mira, "headache"}}, .sound = GameConfig::GetTanQiGirl2Sound()});
    co_await Line(leo, 1, Normal, 14, {.first = {{leo, "dissatisfied"}, {mira, "idle"}}, .afterTap = 0.3f});
    ClearPortraits({1, 4});
    co_await Seconds{0.5f};
    co_await Seconds{0.2f};
    BarsOut();
    co_await Seconds{0.5f};
    co_await Finish({.newMask = false});
}

}  // namespace tamwick
