#include "story/script/chapter.h"

namespace tamwick {

// Digging out the old pools. Leo means to pay Carol for her best plants in presents.
class GuidePlotTestMgr_p21 final : public Guide<GuidePlotTestMgr_p21, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p21, "21");

Sequence GuidePlotTestMgr_p21::CorBeginPlay() {
    const Vec3 spot = Tile(56, 68);
    co_await Open("P21");
    Props("Plot_WenQuan", 55, 64);
    Camera(spot, 0.7f, 0.5f);
    const Actor leo = Stage(Cast::Leo, spot).Do("Take");
    // Facing takes a point, not a direction, so the target is built one unit along negative x from
    // where Leo stands.
    leo.Face(leo.Pos() + Vec3(-1, 0, 0));
    co_await Seconds{0.5f};
    BlackOut();
    Camera(spot, 0.5f);
    co_await Seconds{1};
    Music("happy");
    BarsIn();
    co_await Seconds{0.3f};
    co_await Line(leo, 1, Happy, 1, {.afterTap = 0});
    ClearPortraits({1});
    leo.Do("idle");
    co_await FadeAway();

    co_await Narration(2);
    co_await Narration(3);
    co_await Narration(4, {.afterTap = 0});
    leo->Show(spot);
    // Mira is staged after the narration and before BlackOut, so she is already there when the
    // picture returns.
    const Actor mira = Stage(Cast::MeiLa, Tile(57, 66));
    co_await Seconds{1};
    BlackOut();
    Camera(spot, 0.3f);
    co_await Seconds{1};
    BarsIn();
    leo.Face(leo.Pos() + Vec3(-1, 0, 0), 0.5f).Do("idle");
    mira.Face(mira.Pos() + Vec3(-1, 0, 0), 0.5f);
    Listener(mira, 4, Normal);
    co_await Seconds{0.5f};

    co_await Line(leo, 1, Happy, 5, {.first = {{leo, "laughter"}}, .bubble = LeftBubble, .beforeTap = 1.5f});
    mira.Face(leo, 0.7f);
    co_await Line(
        mira, 4, Happy, 6,
        {.first = {{leo, "idle"}, {mira, "Take"}}, .sound = GameConfig::GetSmileGirlSound(), .bubble = LeftBubble});
    leo.Face(mira, 0.7f);
    co_await Line(
        leo, 1, Happy, 7,
        {.first = {{leo, "dissatisfied"}, {mira, "idle"}}, .bubble = LeftBubble, .beforeTap = 1.5f, .afterTap = 0.3f});
    // Slots 1 and 4 are Leo's and Mira's, the two in use at this point.
    co_await Curtain({1, 4}, 0.1f);
    co_await Finish();
}

}  // namespace tamwick
