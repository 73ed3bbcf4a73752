/*
 * Plays two scenes in the same home set, parted by a stretch of darkness. In the first an actor is
 * alone; in the dark a knock and two narrations are heard and the visitor is staged; then the
 * picture returns and the two trade texts 4 to 13. Curtain and Finish close the chapter, and no
 * other guide is started from here.
 */
#include "story/script/chapter.h"

namespace tamwick {

// Rick knocks at a sleepy Leo's door and teaches him to keep bees.
class GuidePlotTestMgr_p5 final : public Guide<GuidePlotTestMgr_p5, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p5, "5");

Sequence GuidePlotTestMgr_p5::CorBeginPlay() {
    co_await Open("P5");
    const Actor leo = Stage(Cast::Leo, Tile(27, 36)).Face(Tile(27, 35)).Do("weary");
    Props("Plot_LeoHome", 24, 34);
    Camera(leo, 0.5f);
    co_await Seconds{1};
    // This second camera move starts just before the fade, so it is under way as the picture comes
    // back.
    Camera(leo, 0.3f);
    co_await FadeBack();
    BarsIn();
    co_await Seconds{1};
    co_await Line(leo, 1, Sleepy, 1, {.sound = GameConfig::GetHeQianBoySound(), .afterTap = 0});
    ClearPortraits({1});
    leo.Do("idle");
    co_await FadeAway();

    Sound(GameConfig::GetQiaoMenSound());
    co_await Narration(2);
    co_await Narration(3, {.afterTap = 0});
    // Rick is staged in the dark and placed from Leo's position, so he follows if Leo's tile is
    // changed.
    const Actor rick = Stage(Cast::ShiRuiKe, leo.Pos() + Vec3(0, 0, -1.5f)).Face(leo).Do("bai");
    co_await Seconds{1};
    co_await FadeBack();
    BarsIn();
    Music("happy");
    co_await Seconds{0.5f};

    leo.Face(rick, 1);
    co_await Line(rick, 4, Happy, 4, {.sound = GameConfig::GetHelloBoySound()});
    co_await Line(leo, 1, Happy, 5, {.first = {{rick, "idle"}, {leo, "dissatisfied"}}});
    co_await Line(rick, 4, Normal, 6, {.first = {{leo, "idle"}, {rick, "Take"}}});
    co_await Line(leo, 1, Happy, 7, {.first = {{leo, "Take"}, {rick, "idle"}}});
    // A list changes only the actors it names: Leo is given nothing new between Take in text 7 and
    // dissatisfied in text 9.
    co_await Line(rick, 4, Happy, 8, {.first = {{rick, "celebrate"}}});
    co_await Line(leo, 1, Happy, 9, {.first = {{rick, "idle"}, {leo, "dissatisfied"}}});
    co_await Line(rick, 4, Happy, 10, {.first = {{leo, "idle"}}});
    co_await Line(leo, 1, Happy, 11, {.first = {{leo, "Take"}}});
    co_await Line(rick, 4, Happy, 12, {.first = {{leo, "idle"}, {rick, "dissatisfied"}}});
    co_await Line(leo, 1, Happy, 13, {.first = {{leo, "laughter"}}, .afterTap = 0});
    leo.Do("idle");
    co_await Seconds{0.3f};
    co_await Curtain({1, 4}, 0.1f);
    co_await Finish();
}

}  // namespace tamwick
