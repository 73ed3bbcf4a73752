/*
 * Plays a scene at the dock: one actor complains alone, two more run in, and the three trade texts
 * 2 to 9. The end is told over a dark screen as narrations 10 and 11, with the actors no longer
 * seen.
 */
#include "story/script/chapter.h"

namespace tamwick {

// At the dock, among the late crates, Leo thinks of a railway under the sea.
class GuidePlotTestMgr_p6 final : public Guide<GuidePlotTestMgr_p6, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p6, "6");

Sequence GuidePlotTestMgr_p6::CorBeginPlay() {
    // One bubble placement for Leo's four lines, so a change here moves them all alike.
    constexpr Bubble kAside{DIALOG_TYPE::LEFT_TOP, -0.4f, 0.6f};
    co_await Open("P6", {.music = "beiZhua"});
    const Actor tom = Stage(Cast::DuoMa, Tile(34, 24)).Face(Tile(34, 25));
    Props("Plot_MaTou", 34, 24);
    Camera(tom, 0.5f);
    co_await Seconds{1};
    Camera(tom, 0.3f);
    co_await FadeBack();
    BarsIn();
    co_await Seconds{1};
    co_await Line(tom, 4, Normal, 1,
                  {.first = {{tom, "headache"}}, .sound = GameConfig::GetAngryManSound(), .afterTap = 0});
    tom.Do("idle");

    // Leo and Carol start from the same tile but take 3 and 4 seconds. The wait of 3 ends as Leo
    // arrives, and the further 1 brings Carol in, so each goes idle at the right moment.
    const Actor leo = Stage(Cast::Leo, Tile(35, 31)).Face(tom).Do("run").GoTo(Tile(34, 25), 3);
    const Actor carol = Stage(Cast::KaLuoEr, Tile(35, 31)).Do("run").GoTo(Tile(35, 25), 4);
    co_await Seconds{3};
    leo.Face(tom, 0.5f).Do("idle");
    tom.Face(leo, 0.7f);
    co_await Seconds{1};
    carol.Face(tom).Do("idle");
    Listener(carol, 2, Normal);
    co_await Seconds{0.5f};

    co_await Line(leo, 1, Happy, 2, {.first = {{leo, "dissatisfied"}}, .bubble = kAside, .beforeTap = 1.5f});
    co_await Line(carol, 2, Normal, 3, {.first = {{leo, "idle"}, {carol, "dissatisfied"}}});
    co_await Line(tom, 4, Normal, 4, {.first = {{tom, "dissatisfied"}, {carol, "idle"}}});
    co_await Line(leo, 1, Normal, 5, {.first = {{leo, "dissatisfied"}, {tom, "idle"}}, .bubble = kAside});
    co_await Line(tom, 4, Normal, 6, {.first = {{leo, "idle"}}});
    co_await Line(leo, 1, Happy, 7, {.bubble = kAside});
    co_await Line(tom, 4, Normal, 8, {.first = {{tom, "headache"}}});
    co_await Line(leo, 1, Happy, 9,
                  {.first = {{tom, "idle"}, {leo, "dissatisfied"}}, .bubble = kAside, .afterTap = 0.3f});
    ClearPortraits({1, 2, 4});
    co_await Seconds{0.3f};
    co_await Seconds{0.2f};
    co_await FadeAway();
    co_await Narration(10);
    co_await Narration(11, {.afterTap = 0});
    // The screen has been dark since the FadeAway before the narrations, and Finish has to be told
    // so.
    co_await Finish({.alreadyBlack = true});
}

}  // namespace tamwick
