/*
 * Plays the last chapter of the book in two homes: a waking scene and a phone call in the first,
 * then a visit in the second, broken by two narrations. The same Leo actor is used throughout,
 * hidden in one home and shown in the other while the screen is dark. BookEnd comes after the last
 * talk and before Finish.
 */
#include "story/script/chapter.h"

namespace tamwick {

// The elder sends for Leo and gives him his blessing. The end of the first book.
class GuidePlotTestMgr_p9 final : public Guide<GuidePlotTestMgr_p9, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p9, "9");

Sequence GuidePlotTestMgr_p9::CorBeginPlay() {
    co_await Open("P9", {.black = false});
    BarsIn();
    const Actor leo = Stage(Cast::Leo, Tile(27, 36)).Face(Tile(27, 35)).Do("weary");
    BlackIn();
    co_await Seconds{1};
    Props("Plot_LeoHome", 24, 34);
    Camera(leo, 0.5f);
    co_await Seconds{1};
    Camera(leo, 0.3f);
    co_await FadeBack();
    co_await Seconds{0.5f};
    co_await Line(leo, 1, Sleepy, 1, {.sound = GameConfig::GetHeQianBoySound(), .afterTap = 0});
    ClearPortraits({1});
    leo.Do("idle");
    co_await FadeAway();

    co_await PhoneRings(2, 3);
    const Ref<Node> phone = leo.Do("tel1").Hold("handle04");
    co_await Seconds{0.4f};
    leo.Do("tel2");
    Music("YanHui");
    Listener(leo, 1, Happy);
    co_await Seconds{0.5f};
    // Mira is only a Cast entry on the phone. She gets an actor of her own later, at the elder's
    // home.
    co_await Line(Cast::MeiLa, 4, Normal, 4, {.sound = GameConfig::GetSmileGirlSound(), .beforeTap = 1.5f});
    co_await Line(leo, 1, Happy, 5, {.afterTap = 0});
    HidePortraits({1, 4});
    co_await Seconds{0.5f};

    // The elder is staged before the others because the camera, Leo and Mira are all placed from
    // him.
    const Actor elder = Stage(Cast::ZhangLao, Tile(39, 37)).Face(Tile(39, 36));
    BlackIn();
    co_await Seconds{1};
    phone->Destroy();
    // Leo is needed again below, so he must be hidden without being destroyed. Hiding takes 0.5
    // seconds, which fits within the waits before Show puts him beside the elder.
    leo.Do("idle")->Hide(0.5f, /*autoDestroy=*/false);
    // The sets are changed behind the black: the old one goes before the new one is put up.
    RemoveProps();
    Props("Plot_ZhangLaoHome", 38, 35);
    Camera(elder, 0.3f, 0.5f);
    co_await Seconds{0.7f};
    leo->Show(elder.Pos() + Vec3(0, 0, -2.5f));
    leo.Face(elder);
    const Actor mira = Stage(Cast::MeiLa, elder.Pos() + Vec3(1.5f, 0, -1.5f)).Face(elder);
    co_await Seconds{0.5f};
    BlackOut();
    Listener(leo, 1, Normal);
    Listener(mira, 2, Normal);
    co_await Seconds{0.5f};
    elder.Do("dissatisfied").Face(leo, 0.3f);
    co_await Line(elder, 4, Happy, 6, {.sound = GameConfig::GetHaHaManSound(), .beforeTap = 1.5f});
    co_await Line(leo, 1, Happy, 7, {.first = {{elder, "idle"}, {leo, "celebrate"}}, .afterTap = 0});
    ClearPortraits({1, 2, 4});
    leo.Do("idle");
    co_await FadeAway();

    co_await Narration(8);
    co_await Narration(9, {.afterTap = 1});
    co_await FadeBack();
    BarsIn();
    // The portraits were cleared before the narrations, so the listeners have to be put up again,
    // Mira now with a happy face.
    Listener(leo, 1, Normal);
    Listener(mira, 2, Happy);
    co_await Seconds{0.5f};
    co_await Line(elder, 4, Happy, 10, {.first = {{elder, "dissatisfied"}}, .beforeTap = 1.5f});
    co_await Line(mira, 2, Happy, 11, {.first = {{elder, "idle"}, {mira, "dissatisfied"}}, .afterTap = 0});
    leo.Face(mira, 0.5f).Do("bai");
    co_await Seconds{0.5f};
    co_await Line(leo, 1, Happy, 12, {.first = {{mira, "idle"}}, .afterTap = 0});
    leo.Do("idle");
    co_await Seconds{0.3f};

    ClearPortraits({1, 2, 4});
    co_await Seconds{0.3f};
    co_await Seconds{0.2f};
    BarsOut();
    // The closing pages take texts 13 to 15, one to a page, following on from text 12.
    co_await BookEnd("plot_1-0", {{13}, {14}, {15}});
    co_await Seconds{0.5f};
    co_await Finish();
}

}  // namespace tamwick
