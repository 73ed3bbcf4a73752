/*
 * Plays a talk of five texts among three actors, with a short walk in the middle. Actors and
 * camera are aimed at a fixed tile position, so nothing here looks up a building. Poses and turns
 * are started without waiting, and the Seconds after them give them time before the next text. The
 * close reports step 12, clears the stage, calls Handover and then passes on to GuideNpcTalk7.
 */
#include "guides/guide_mgr.h"
#include "guides/tutorial/first_session.h"
#include "story/script/chapter.h"

namespace tamwick {

// Under the apple tree: what to do with the harvest, and where the bakery is to stand.
class GuidePlotTestMgr_p3 final : public Guide<GuidePlotTestMgr_p3, Chapter> {
public:
    GuidePlotTestMgr_p3() : Guide({.leavesTownLocked = true}) {}

private:
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p3, "3");

Sequence GuidePlotTestMgr_p3::CorBeginPlay() {
    const Vec3 tree = Tile(36, 33);
    co_await Open("P3", {.music = "normal", .black = false});
    Camera(tree, 0.3f, 2);
    co_await Seconds{2};
    BarsIn();
    const Actor leo = Stage(Cast::Leo, Tile(35, 34)).Face(tree).Do("idle");
    const Actor carol = Stage(Cast::KaLuoEr, Tile(34, 33)).Face(tree).Do("idle");
    const Actor rick = Stage(Cast::ShiRuiKe, Tile(34, 32)).Face(tree).Do("idle");
    Listener(leo, 4, Normal);
    Listener(rick, 1, Normal);
    co_await Seconds{0.5f};

    co_await Line(carol, 2, Happy, 1, {.first = {{carol, "Take"}}, .bubble = LeftBubble, .beforeTap = 1.5f});
    Pose({{carol, "idle"}, {rick, "dissatisfied"}});
    co_await Line(rick, 1, Happy, 2, {.bubble = Bubble{.x = 0.4f, .y = 0.1f}, .afterTap = 0});
    rick.Do("idle");
    // The camera takes 4 seconds and Leo's walk only 3, so the shot is still settling when he
    // stops and turns.
    Camera(Tile(36, 32), 0.5f, 4);
    leo.Do("walk").GoTo(Tile(36, 31), 3);
    co_await Seconds{3};
    leo.Do("idle").Face(Tile(36, 30), 0.5f);
    co_await Seconds{0.5f};
    co_await Line(leo, 4, Normal, 3, {.afterTap = 0});
    carol.Face(leo, 0.7f);
    rick.Face(leo, 0.7f);
    co_await Seconds{0.5f};
    co_await Line(carol, 2, Normal, 4, {.first = {{carol, "dissatisfied"}}, .afterTap = 0});
    carol.Do("idle");
    co_await Seconds{0.5f};
    leo.Face(rick, 0.4f).Do("Take");
    co_await Seconds{0.6f};
    co_await Line(leo, 4, Happy, 5, {.staysUp = true});

    GuideMgr::ReportStep(12);
    leo.Do("idle");
    ClearPortraits({1, 2, 4});
    for (const Actor& actor : {leo, carol, rick}) actor.Exit();
    co_await Seconds{0.5f};
    // The last text was kept up, so it is taken down here, half a second after the actors exit.
    Unsay(leo);
    co_await Seconds{0.5f};
    BarsOut();
    co_await Seconds{1};
    Handover();
    GuideMgrPart2::GuideNpcTalk7();
}

}  // namespace tamwick
