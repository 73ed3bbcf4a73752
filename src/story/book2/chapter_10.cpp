/*
 * Plays a night that moves from a bedroom to the dock and ends with a phone call. One Leo actor is
 * carried through all of it, and each change of place is made while the screen is dark. Some
 * things outlast the step that made them, namely the bubble of text 4 and the phone, and these are
 * removed by hand further on.
 */
#include "story/script/chapter.h"

namespace tamwick {

// A sleepless night, now that the trains run, and a call from Mira in tears.
class GuidePlotTestMgr_p10 final : public Guide<GuidePlotTestMgr_p10, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p10, "10");

Sequence GuidePlotTestMgr_p10::CorBeginPlay() {
    co_await Open("P10", {.black = false});
    NightIn();
    Music("ningjing");
    BlackIn();
    co_await Seconds{1};
    Props("Plot_LeoHome", 24, 34);
    // The camera is aimed at the tile because Leo is not staged until after the first narration.
    Camera(Tile(27, 36), 0.5f);
    co_await Seconds{1};
    co_await Narration(1);
    const Actor leo = Stage(Cast::Leo, Tile(27, 36)).Face(Tile(27, 36) + Vec3(0, 0, -2)).Do("weary");
    co_await Narration(2, {.afterTap = 1});
    co_await FadeBack();
    BarsIn();
    Camera(leo, 0.3f);
    co_await Seconds{1};
    co_await Seconds{0.3f};

    co_await Line(leo, 1, Sleepy, 3, {.sound = GameConfig::GetHeQianBoySound(), .afterTap = 0});
    ClearPortraits({1});
    BlackIn();
    co_await Seconds{0.5f};
    // Leo's pose is changed half a second into the black, and 0.8 seconds more pass before the
    // dock set comes up.
    leo.Do("idle");
    co_await Seconds{0.8f};

    // Out on the dock, to hear the sea instead.
    Props("Plot_MaTou", 34, 24);
    // The same actor is moved to the dock, so the handle stays good for the rest of the chapter.
    leo->Show(Tile(32, 23));
    leo.Face(leo.Pos() + Vec3(0, 0, -1));
    Camera(leo, 0.5f, 0.5f);
    co_await Seconds{0.5f};
    BlackOut();
    Camera(leo, 0.3f, 0.5f);
    co_await Seconds{0.5f};
    co_await Line(leo, 1, Normal, 4, {.first = {{leo, "dissatisfied"}}, .staysUp = true});
    pageGuide->HideTalk();
    leo.Do("idle");
    NightOut();
    co_await Seconds{1};
    // The bubble of the line before is still up.
    co_await Line(leo, 1, Happy, 5, {.bubble = {}, .afterTap = 0});
    // The bubble has been up since text 4 and has served two lines, so it is hushed here before
    // the portraits go.
    leo.Hush();
    HidePortraits({1});
    co_await FadeAway();

    Sound(GameConfig::GetPhoneSound());
    co_await Narration(6);
    Sound(GameConfig::GetPhoneSound());
    co_await Narration(7, {.afterTap = 1});
    // The picture comes back before the phone is taken up, so the move to tel1 is seen.
    BlackOut();
    BarsIn();
    const Ref<Node> phone = leo.Do("tel1").Hold("handle04");
    co_await Seconds{0.4f};
    leo.Do("tel2");
    Listener(Cast::MeiLa, 4, Normal);
    co_await Seconds{0.5f};

    co_await Line(leo, 1, Happy, 8, {.sound = GameConfig::GetHelloBoySound(), .beforeTap = 1.5f});
    co_await Line(Cast::MeiLa, 4, Cry, 9, {.sound = GameConfig::GetTanQiGirlSound()});
    co_await Line(leo, 1, Happy, 10);
    co_await Line(Cast::MeiLa, 4, Sleepy, 11, {.afterTap = 0});
    HidePortraits({1, 4});
    co_await FadeAway();
    co_await Narration(12);
    co_await Narration(13, {.afterTap = 1});
    BlackOut();
    BarsIn();
    co_await Seconds{1};
    co_await Seconds{0.5f};

    // If Hold gave no node, only the Destroy is skipped and the scene goes on.
    if (phone) phone->Destroy();
    leo.Do("idle");
    co_await Line(leo, 1, Happy, 14, {.afterTap = 0.3f});
    co_await Curtain({1, 4}, 0.1f, 0.5f);
    co_await Finish();
}

}  // namespace tamwick
