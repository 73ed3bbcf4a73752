/*
 * Runs a scene as one coroutine through three settings: two actors on a dock, three actors on the
 * same dock, then three at a spring. A co_await holds the script until that step is done, while
 * plain calls such as Camera, Face and Listener are not awaited, so the Seconds after them give
 * them their time. Actors and props are changed between BlackIn and BlackOut, with narration in
 * the gap. Text keys run from 1 to 25 without a gap across lines, narration and BookEnd, so a line
 * added in the middle shifts those after it.
 */
#include "story/script/chapter.h"

namespace tamwick {

// On the dock old Mr Wilson remembers the storm that took his little son, and at the spring he finds him again.
class GuidePlotTestMgr_p38 final : public Guide<GuidePlotTestMgr_p38, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p38, "38");

Sequence GuidePlotTestMgr_p38::CorBeginPlay() {
    co_await Open("P38", {.music = "ningjing"});
    const Actor wilson = Stage(Cast::WeiErSen, Tile(34, 24));
    const Actor daniel = Stage(Cast::DanNiEr, Tile(34, 25));
    daniel.Face(wilson, 0.5f);
    wilson.Face(daniel, 0.5f);
    Props("Plot_MaTou", 34, 24);
    Camera(wilson, 0.5f, 0.5f);
    co_await Seconds{0.5f};
    co_await FadeBack();
    BarsIn();
    Camera(wilson, 0.3f);
    co_await Seconds{1};
    Listener(daniel, 2, Normal);
    co_await Seconds{0.5f};

    // Wilson speaks the odd keys 1, 3, 5, 7 and 9, and Daniel answers with key + 1, that is 2, 4,
    // 6 and 8. With key at 7, answer 8 takes the "Take" pose and a sound; the other three answers
    // take "dissatisfied".
    for (int key = 1; key <= 9; key += 2) {
        co_await Line(wilson, 3, Normal, key,
                      {.first = {{wilson, "Take"}}, .then = {{wilson, "idle"}}, .beforeTap = 1.5f});
        // Leaves before Daniel's answer to 9, because key 10 is spoken after the loop with its own
        // options. Without the break he would say it twice.
        if (key == 9) break;
        co_await Line(daniel, 2, Normal, key + 1,
                      {.first = {{daniel, key == 7 ? "Take" : "dissatisfied"}},
                       .then = {{daniel, "idle"}},
                       .sound = key == 7 ? GameConfig::GetHeQianBoySound() : std::string_view{}});
    }
    co_await Line(daniel, 2, Normal, 10, {.afterTap = 0.3f});
    ClearPortraits({2, 3});
    co_await Seconds{0.5f};
    BlackIn();
    co_await Seconds{1};
    co_await Narration(11);
    co_await Narration(12, {.afterTap = 0});

    // Daniel takes over the tile where Wilson stood, so Wilson has to be gone before the picture
    // returns.
    wilson->Hide(0.5f);
    daniel->Show(Tile(34, 24));
    // The target is his own position moved one unit along z, which gives a fixed direction
    // whatever tile he is on.
    daniel.Face(daniel.Pos() + Vec3(0, 0, -1));
    const Actor pansy = Stage(Cast::PanXi, Tile(35, 25)).Face(daniel);
    const Actor leo = Stage(Cast::Leo, Tile(33, 25)).Face(daniel);
    co_await Seconds{1};
    BlackOut();
    co_await Seconds{1};
    // Daniel moves from slot 2 to slot 3 here, as Pansy will speak from 2. Both old slots were
    // cleared before the black.
    Listener(leo, 1, Normal);
    Listener(daniel, 3, Normal);
    co_await Seconds{0.6f};
    co_await Line(pansy, 2, Normal, 13, {.first = {{pansy, "bai"}}, .then = {{pansy, "idle"}}, .beforeTap = 1.5f});
    daniel.Face(pansy, 0.5f);
    co_await Line(daniel, 3, Normal, 14, {.first = {{daniel, "dissatisfied"}}, .then = {{daniel, "idle"}}});
    co_await Line(leo, 1, Happy, 15,
                  {.first = {{leo, "Take"}}, .then = {{leo, "idle"}}, .bubble = LeftBubble, .beforeTap = 1.5f});
    daniel.Face(leo, 0.5f);
    co_await Line(daniel, 3, Normal, 16,
                  {.first = {{daniel, "dissatisfied"}}, .then = {{daniel, "idle"}}, .afterTap = 0.3f});
    ClearPortraits({1, 2, 3});
    co_await Seconds{0.5f};
    BarsOut();
    co_await Seconds{1};
    BlackIn();
    co_await Seconds{1};
    co_await Narration(17);
    co_await Narration(18, {.afterTap = 0});

    // At the spring, where the box was found.
    pansy->Hide(0.5f);
    Music("YanHui");
    // The dock set goes before the spring set comes, and both happen before BlackOut.
    RemoveProps();
    Props("Plot_WenQuan", 55, 64);
    Camera(Tile(60, 67), 0.3f, 0.5f);
    // Leo and Daniel are the actors already staged on the dock, shown again at new tiles; Mira is
    // the one newcomer. The turns come after the moves so that they aim at the new positions.
    leo->Show(Tile(61, 68));
    daniel->Show(Tile(60, 67));
    const Actor mira = Stage(Cast::MeiLa, Tile(59, 68));
    leo.Face(daniel);
    mira.Face(daniel);
    daniel.Face(daniel.Pos() + Vec3(0, 0, 1));
    co_await Seconds{1};
    BlackOut();
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{0.5f};
    Listener(daniel, 3, Normal);
    Listener(leo, 2, Normal);
    co_await Seconds{0.5f};
    co_await Line(
        mira, 1, Happy, 19,
        {.first = {{mira, "dissatisfied"}}, .then = {{mira, "idle"}}, .bubble = LeftBubble, .beforeTap = 1.5f});
    co_await Line(daniel, 3, Happy, 20, {.first = {{daniel, "dissatisfied"}}, .then = {{daniel, "idle"}}});
    co_await Line(leo, 2, Happy, 21, {.first = {{leo, "dissatisfied"}}, .then = {{leo, "idle"}}});
    co_await Line(daniel, 3, Happy, 22,
                  {.first = {{daniel, "dissatisfied"}}, .then = {{daniel, "idle"}}, .afterTap = 0.3f});
    ClearPortraits({1, 2, 3});
    BarsOut();
    // The last three keys go to BookEnd instead of Narration, and the middle one also names a cast
    // member.
    co_await BookEnd("plot_1-3", {{23}, {24, Cast::HaiYa}, {25}});
    co_await Seconds{0.5f};
    co_await Finish();
}

}  // namespace tamwick
