/*
 * Plays a short opening at home, then a talk between three actors on a dock. Charlie and Rick are
 * staged and the props changed before ComeUpOn brings up the new setting, and Leo then runs in.
 * Poses are handed on through the .first lists, so a line depends on what the lines before it left
 * behind.
 */
#include "story/script/chapter.h"

namespace tamwick {

// On the dock Rick insists on coming too, bees or no bees.
class GuidePlotTestMgr_p45 final : public Guide<GuidePlotTestMgr_p45, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p45, "45");

Sequence GuidePlotTestMgr_p45::CorBeginPlay() {
    co_await Open("P45", {.music = "beiZhua"});
    const Actor leo = LeoAtHome("inspire");
    co_await FirstWordsAtHome(leo, 1, Happy);

    const Actor charlie = Stage(Cast::ChaEr, Tile(34, 24));
    const Actor rick = Stage(Cast::ShiRuiKe, Tile(33, 24));
    charlie.Face(rick).Do("Take");
    rick.Face(charlie).Do("dissatisfied");
    RemoveProps();
    Props("Plot_MaTou", 34, 24);
    co_await ComeUpOn(charlie);
    // Leo is shown after ComeUpOn has finished, so that his run from z 31 to 25 happens in view.
    // The run and the wait after it are both 3.
    leo->Show(Tile(35, 31));
    co_await Seconds{1};
    leo.Face(charlie).Do("run").GoTo(Tile(34, 25), 3);
    co_await Seconds{3};
    leo.Do("bai");
    co_await Seconds{1};
    charlie.Face(leo, 0.5f);
    rick.Face(leo, 0.5f).Do("bai");
    BarsIn();
    co_await Seconds{1};
    Listener(rick, 3, Happy);
    Listener(charlie, 4, Normal);
    co_await Seconds{0.6f};

    // Besides posing Leo, this ends the poses Charlie and Rick have held since before the talk,
    // "Take" and "bai".
    co_await Line(
        leo, 1, Happy, 2,
        {.first = {{leo, "Take"}, {charlie, "idle"}, {rick, "idle"}}, .bubble = LeftBubble, .beforeTap = 1.5f});
    leo.Face(rick, 0.5f);
    co_await Line(rick, 3, Normal, 3, {.first = {{leo, "idle"}, {rick, "dissatisfied"}}, .bubble = LeftBubble});
    co_await Line(leo, 1, Sleepy, 4,
                  {.first = {{leo, "dissatisfied2"}, {rick, "idle"}}, .bubble = LeftBubble, .beforeTap = 1.5f});
    co_await Line(rick, 3, Happy, 5, {.first = {{leo, "idle"}, {rick, "laughter"}}, .bubble = LeftBubble});
    leo.Face(charlie, 0.5f);
    // Leo is not listed because key 5 already put him back to idle; Rick is, as he was still in
    // "laughter".
    co_await Line(charlie, 4, Normal, 6, {.first = {{charlie, "dissatisfied2"}, {rick, "idle"}}});
    leo.Face(rick, 0.5f);
    co_await Line(leo, 1, Sleepy, 7,
                  {.first = {{leo, "headache"}, {charlie, "idle"}}, .bubble = LeftBubble, .beforeTap = 1.5f});
    co_await Line(rick, 3, Happy, 8, {.first = {{leo, "idle"}, {rick, "laughter"}}, .bubble = LeftBubble});
    // Rick is missing from this list, so he keeps the "laughter" of key 8 while Leo speaks and on
    // into key 10.
    co_await Line(leo, 1, Normal, 9,
                  {.first = {{leo, "Take"}, {charlie, "idle"}}, .bubble = LeftBubble, .beforeTap = 1.5f});
    co_await Line(rick, 3, Happy, 10,
                  {.first = {{leo, "idle"}, {rick, "laughter"}}, .bubble = LeftBubble, .afterTap = 0.3f});
    // The slots named are the three used in the talk: Leo 1, Rick 3 and Charlie 4.
    co_await Curtain({1, 3, 4}, 0.1f);
    co_await Finish();
}

}  // namespace tamwick
