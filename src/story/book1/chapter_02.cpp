/*
 * Plays a meeting of three actors as one coroutine: two of them walk up to the third, seven texts
 * are spoken, and the stage is cleared. The co_await calls set the pace, while the calls between
 * them only start a move, a turn or a camera shift, so the wait after them has to cover its
 * length. At the close it reports step 9, calls Handover and then goes on to the next guide part.
 */
#include "foundation/ids.h"
#include "guides/guide_mgr.h"
#include "guides/tutorial/first_session.h"
#include "story/script/chapter.h"
#include "town/building/building.h"
#include "town/building_mgr.h"

namespace tamwick {

// Carol and Rick come to see their old friend, and the talk turns to the apple tree.
class GuidePlotTestMgr_p2 final : public Guide<GuidePlotTestMgr_p2, Chapter> {
public:
    GuidePlotTestMgr_p2() : Guide({.leavesTownLocked = true}) {}

private:
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p2, "2");

Sequence GuidePlotTestMgr_p2::CorBeginPlay() {
    co_await Open("P2", {.music = "happy", .black = false});
    BarsIn();
    const Actor leo = Stage(Cast::Leo, Tile(35, 33)).Face(Tile(35, 34));
    // Carol and Rick get 4 seconds for their walk, the same as the wait below, so they turn and go
    // idle on arrival. Change these numbers together.
    const Actor carol = Stage(Cast::KaLuoEr, Tile(27, 33)).Face(leo).GoTo(Tile(33, 32), 4).Do("walk");
    const Actor rick = Stage(Cast::ShiRuiKe, Tile(28, 31)).Face(leo).GoTo(Tile(35, 31), 4).Do("walk");
    Camera(leo, 0.5f, 2);
    co_await Seconds{4};
    leo.Face(rick, 0.7f);
    carol.Face(leo, 0.4f).Do("idle");
    rick.Face(leo, 0.4f).Do("idle");
    Listener(leo, 1, Normal);
    Listener(rick, 4, Normal);
    co_await Seconds{0.5f};

    Sound(GameConfig::GetWaOhGirlSound());
    co_await Line(carol, 3, Happy, 1, {.first = {{carol, "dissatisfied"}}, .bubble = LeftBubble, .beforeTap = 1.5f});
    co_await Line(rick, 4, Happy, 2,
                  {.first = {{rick, "laughter"}, {carol, "idle"}}, .sound = GameConfig::GetHelloBoySound()});
    leo.Face(rick, 0.5f);
    co_await Line(leo, 1, Happy, 3, {.first = {{rick, "idle"}, {leo, "Take"}}});
    leo.Face(carol, 0.7f);
    co_await Line(carol, 3, Normal, 4, {.first = {{carol, "Take"}, {leo, "idle"}}, .bubble = LeftBubble});
    leo.Face(carol, 0.5f);
    co_await Line(leo, 1, Happy, 5, {.first = {{carol, "idle"}, {leo, "dissatisfied"}}});
    co_await Line(carol, 3, Sleepy, 6, {.first = {{carol, "dissatisfied"}, {leo, "idle"}}, .bubble = LeftBubble});
    carol.Do("idle");
    // If the town has no such building, Leo simply goes on facing Carol.
    if (const auto tree = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::AppleTree)) {
        leo.Face(tree->node().Position(), 1);
    }
    co_await Seconds{1.2f};
    // This text is kept up after the tap, hence the Unsay(leo) during the clearing.
    co_await Line(leo, 1, Happy, 7, {.first = {{leo, "Take"}}, .staysUp = true});

    GuideMgr::ReportStep(9);
    leo.Do("idle");
    ClearPortraits({1, 3, 4});
    co_await Seconds{0.5f};
    Unsay(leo);
    for (const Actor& actor : {leo, carol, rick}) actor.Exit();
    co_await Seconds{0.1f};
    BarsOut();
    co_await Seconds{1};
    Handover();
    GuideMgrPart2::GuideBeginPart2();
}

}  // namespace tamwick
