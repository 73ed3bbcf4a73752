/*
 * Stages a meeting of three at the spring, then leaves Leo alone for the last line. Leo and Mira
 * run up to the waiting elder, the talk goes round between them, and a black with narration covers
 * the departure of the other two. The run is timed by hand: the waits after it must add up to the
 * lengths given to GoTo.
 */
#include "story/script/chapter.h"

namespace tamwick {

// The elder turns up at the spring for a soak, and remembers when the whole coast came to bathe.
class GuidePlotTestMgr_p16 final : public Guide<GuidePlotTestMgr_p16, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p16, "16");

Sequence GuidePlotTestMgr_p16::CorBeginPlay() {
    co_await Open("P16", {.music = "ningjing"});
    NightIn();
    Props("Plot_WenQuan", 55, 64);
    Camera(Tile(65, 70), 0.2f, 0.1f);
    const Actor elder = Stage(Cast::ZhangLao, Tile(65, 70)).Do("idle");
    elder.Face(elder.Pos() + Vec3(0, 0, -1));
    const Actor leo = Stage(Cast::Leo, Tile(58, 68));
    const Actor mira = Stage(Cast::MeiLa, Tile(57, 67));
    co_await Seconds{1};
    co_await FadeBack();
    BarsIn();

    leo.Do("run").GoTo(Tile(65, 69), 2);
    mira.Do("run").GoTo(Tile(64, 68), 2.5f);
    // Leo's run takes 2 seconds and Mira's 2.5, so this wait ends with his arrival and the half
    // second after it with hers.
    co_await Seconds{2};
    leo.AnimSpeed(1).Face(elder, 0.5f);
    co_await Seconds{0.5f};
    leo.Say(Words(1)).Do("idle");
    co_await Seconds{0.5f};
    mira.AnimSpeed(1).Do("idle").Face(elder, 0.5f);
    co_await Seconds{1};
    Listener(leo, 1, Happy);
    Listener(elder, 4, Happy);
    leo.Hush();
    co_await Seconds{0.5f};

    co_await Line(mira, 2, Normal, 2, {.first = {{mira, "Take"}}, .bubble = LeftBubble, .beforeTap = 1.5f});
    // The elder looks from one to the other before he answers.
    Pose({{mira, "idle"}, {elder, "Take"}});
    elder.Face(mira, 0.5f);
    // Builds the line from its pieces, since the elder has to turn halfway through: 1.5 seconds on
    // Mira, then half a second turning to Leo. Only then does Tap wait for the player, and Unsay
    // has to follow, as there is no Line here to take the words down.
    Say(elder, 4, Normal, Words(3));
    elder.Say("...");
    co_await Seconds{1.5f};
    elder.Face(leo, 0.5f);
    co_await Seconds{0.5f};
    co_await Tap();
    Unsay(elder);
    co_await Seconds{0.5f};

    co_await Line(mira, 2, Normal, 4, {.first = {{elder, "idle"}, {mira, "Take"}}, .bubble = LeftBubble});
    co_await Line(elder, 4, Normal, 5, {.first = {{mira, "idle"}, {elder, "Take"}}});
    co_await Line(leo, 1, Happy, 6, {.first = {{leo, "Take"}, {elder, "idle"}}});
    elder.Face(mira, 0.5f);
    co_await Line(elder, 4, Normal, 7,
                  {.first = {{leo, "idle"}, {elder, "dissatisfied"}}, .sound = GameConfig::GetTanQiManSound()});
    co_await Line(leo, 1, Normal, 8, {.first = {{leo, "headache"}, {elder, "idle"}}});
    mira.Face(leo, 0.5f);
    co_await Line(mira, 2, Cry, 9, {.first = {{leo, "idle"}, {mira, "Take"}}, .bubble = LeftBubble, .afterTap = 0.3f});
    ClearPortraits({1, 2, 4});
    BlackIn();
    co_await Seconds{1};

    // Neither is used again, so unlike Leo in chapter 14 they are hidden without turning
    // autoDestroy off.
    elder->Hide(0.5f);
    mira->Hide(0.5f);
    co_await Narration(10);
    co_await Narration(11, {.afterTap = 1});
    BlackOut();
    Camera(leo, 0.3f);
    co_await Seconds{1};
    Sound(GameConfig::GetHeQianBoySound());
    leo.Face(leo.Pos() + Vec3(0, 0, -1), 0.5f);
    co_await Seconds{1};
    co_await Line(leo, 1, Sleepy, 12, {.first = {{leo, "idle"}}, .afterTap = 0.3f});
    ClearPortraits({1});
    co_await Seconds{0.5f};
    co_await Seconds{0.2f};
    BarsOut();
    co_await Seconds{1};
    co_await Finish({.newMask = false, .endsNight = NightEnds::WithBlack});
}

}  // namespace tamwick
