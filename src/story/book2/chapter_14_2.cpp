#include "features/hud/uip_main_game_menu.h"
#include "story/script/chapter.h"

namespace tamwick {

// After the bath, Leo and Mira walk up to the old spring by night, to see what they have to work with.
class GuidePlotTestMgr_p14_2 final : public Guide<GuidePlotTestMgr_p14_2, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p14_2, "14_2");

Sequence GuidePlotTestMgr_p14_2::CorBeginPlay() {
    // It follows the house at once, under a black that is there before the house's own fade lifts.
    Mask();
    OpenPage("P14_2");
    BlackIn(0.01f);
    NightIn();
    Props("Plot_WenQuan", 55, 64);
    Camera(Tile(57, 68), 0.4f);
    co_await Seconds{1};
    Music("ningjing");
    const Actor leo = Stage(Cast::Leo, Tile(56, 68));
    const Actor mira = Stage(Cast::MeiLa, Tile(58, 68));
    leo.Face(mira).Do("idle");
    mira.Face(leo);
    co_await Seconds{1};
    BlackOut();
    Hud().HideAllBottomBtns(false);
    co_await Seconds{1};
    Camera(Tile(57, 68), 0.2f);
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{1};
    Listener(mira, 4, Normal);
    co_await Seconds{0.5f};

    co_await Line(leo, 1, Happy, 1, {.first = {{leo, "Take"}}, .bubble = LeftBubble, .beforeTap = 1.5f});
    co_await Line(mira, 4, Normal, 2, {.first = {{leo, "idle"}, {mira, "Take"}}, .bubble = LeftBubble});
    co_await Line(leo, 1, Normal, 3,
                  {.first = {{leo, "dissatisfied"}, {mira, "idle"}},
                   .sound = GameConfig::GetHeQianBoySound(),
                   .bubble = LeftBubble,
                   .beforeTap = 1.5f});
    co_await Line(mira, 4, Normal, 4,
                  {.first = {{leo, "idle"}, {mira, "dissatisfied"}}, .bubble = LeftBubble, .afterTap = 0.3f});
    co_await Curtain({1, 4}, 0.1f);
    co_await Finish({.endsNight = NightEnds::BehindBlack});
}

}  // namespace tamwick
