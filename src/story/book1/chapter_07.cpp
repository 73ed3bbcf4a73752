/*
 * Plays one short scene beside the train set: three actors are placed, the picture is brought
 * back, four texts are spoken, and Curtain and Finish close it.
 */
#include "story/script/chapter.h"

namespace tamwick {

// The first train comes out of the sea.
class GuidePlotTestMgr_p7 final : public Guide<GuidePlotTestMgr_p7, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p7, "7");

Sequence GuidePlotTestMgr_p7::CorBeginPlay() {
    co_await Open("P7", {.black = false});
    const Actor tom = Stage(Cast::DuoMa, Tile(21, 25));
    const Actor leo = Stage(Cast::Leo, Tile(20, 25)).Face(tom, 0.5f);
    // Tom turns only now because he had to be staged first, for Leo to face him.
    tom.Face(leo);
    const Actor carol = Stage(Cast::KaLuoEr, Tile(20, 24)).Face(tom, 0.5f);
    // This chapter opens with the picture showing, so it is darkened here. The second of waiting
    // lets that finish before the set appears and the camera jumps.
    BlackIn();
    co_await Seconds{1};
    Props("Plot_Train", 17, 21);
    Camera(leo, 0.5f);
    co_await Seconds{1};
    Camera(leo, 0.3f);
    co_await FadeBack();
    BarsIn();
    Listener(leo, 1, Happy);
    Listener(carol, 2, Normal);
    co_await Seconds{0.5f};

    Music("YanHui");
    co_await Line(tom, 4, Happy, 1, {.first = {{tom, "laughter"}}, .beforeTap = 1.5f});
    carol.Face(leo, 0.5f);
    co_await Line(carol, 2, Happy, 2, {.first = {{tom, "idle"}, {carol, "dissatisfied"}}});
    co_await Line(tom, 4, Happy, 3,
                  {.first = {{tom, "dissatisfied"}, {carol, "idle"}}, .sound = GameConfig::GetHaHaManSound()});
    Pose({{tom, "idle"}, {leo, "dissatisfied"}});
    co_await Line(leo, 1, Happy, 4, {.bubble = LeftBubble, .afterTap = 0.3f});
    co_await Curtain({1, 2, 4});
    co_await Finish();
}

}  // namespace tamwick
