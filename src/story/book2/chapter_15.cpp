/*
 * Shows a night bath with two actors who stay where they are and only turn and change pose. It
 * runs in three parts: narration in the dark, a talk face to face, and, after a second black with
 * more narration, the fright. Night is switched on at the start and left to Finish to end.
 */
#include "story/script/chapter.h"

namespace tamwick {

// The first herbal bath works wonders, until something groans under the rocks.
class GuidePlotTestMgr_p15 final : public Guide<GuidePlotTestMgr_p15, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p15, "15");

Sequence GuidePlotTestMgr_p15::CorBeginPlay() {
    Vec3 spot = Tile(57, 71);
    co_await Open("P15", {.music = "ningjing"});
    NightIn();
    Camera(spot, 0.3f, 0.1f);
    co_await Seconds{0.5f};
    // The pool is the map's own, so no set goes up.
    HideTown();
    co_await Seconds{1};
    co_await Narration(1);
    co_await Narration(2, {.afterTap = 0});

    const Actor leo = Stage(Cast::LeoBathing, Tile(56, 70)).Do("idle");
    leo.Face(leo.Pos() + Vec3(1, 0, 0));
    const Actor mira = Stage(Cast::MeiLaBathing, Tile(57, 70)).Do("sit2");
    mira.Face(mira.Pos() + Vec3(-1, 0, 0));
    spot = Tile(57, 70);
    Camera(spot, 0.3f, 0.1f);
    co_await Seconds{1};
    co_await FadeBack();
    Camera(spot, 0.1f);
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{0.5f};

    Sound(GameConfig::GetHeQianBoySound());
    // Text 3 is a passing bubble, not a Line: it waits for no tap and is hushed after 3.5 seconds.
    leo.Say(Words(3)).Do("weary");
    co_await Seconds{3.5f};
    leo.Do("inspire").Hush();
    Listener(mira, 4, Normal);
    co_await Seconds{0.5f};

    leo.Face(mira, 0.8f);
    co_await Line(leo, 1, Happy, 4, {.beforeTap = 1.5f});
    mira.Face(leo, 1);
    co_await Line(mira, 4, Happy, 5, {.first = {{leo, "idle"}}});
    leo.Face(mira, 0.5f);
    co_await Line(leo, 1, Normal, 6, {.first = {{leo, "dissatisfied"}}});
    mira.Face(leo, 1);
    co_await Line(mira, 4, Cry, 7, {.afterTap = 0});
    Music("lightXuanyi");
    BlackIn();
    co_await Seconds{1};

    Sound(GameConfig::GetXiTouSound());
    co_await Narration(8);
    co_await Narration(9, {.afterTap = 1});
    BlackOut();
    // Until now they faced each other, Leo at 56 and Mira at 57. Turning both along +x makes them
    // look the same way, with Mira's back to Leo.
    leo.Face(leo.Pos() + Vec3(1, 0, 0));
    mira.Face(mira.Pos() + Vec3(1, 0, 0));
    mira.Do("headache");
    co_await Seconds{1};
    leo.Do("surprised");
    // Gives the surprised pose its 0.8 seconds; the next line starts by putting Leo back to idle.
    co_await Seconds{0.8f};
    co_await Line(leo, 1, Normal, 10, {.first = {{leo, "idle"}}, .bubbleText = "？！"});
    co_await Line(mira, 4, Cry, 11, {.sound = GameConfig::GetCryGirlSound(), .bubbleText = "！", .afterTap = 0.3f});
    ClearPortraits({1, 4});
    co_await Seconds{0.5f};
    co_await Seconds{0.2f};
    BarsOut();
    co_await Seconds{1};
    co_await Finish({.newMask = false, .endsNight = NightEnds::BehindBlack});
}

}  // namespace tamwick
