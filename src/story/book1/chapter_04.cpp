/*
 * Plays a scene in which one actor speaks alone, walks over to a second and talks with him, after
 * which the camera turns to the node tagged OrderCenter. The stage is cleared and Handover called
 * before the order guide begins, so the two do not overlap.
 */
#include "engine/scene/scenes.h"
#include "guides/guide_mgr.h"
#include "guides/tutorial/first_session.h"
#include "story/script/chapter.h"

namespace tamwick {

// The smell of baking leads to Captain Tom, and to the order board.
class GuidePlotTestMgr_p4 final : public Guide<GuidePlotTestMgr_p4, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p4, "4");

Sequence GuidePlotTestMgr_p4::CorBeginPlay() {
    co_await Open("P4", {.black = false});
    BarsIn();
    const Actor leo = Stage(Cast::Leo, Tile(36, 29)).Face(Tile(36, 30)).Do("idle");
    Camera(leo, 0.4f, 1.2f);
    co_await Seconds{1.2f};
    co_await Seconds{0.5f};
    co_await Line(leo, 2, Happy, 1, {.first = {{leo, "laughter"}}, .afterTap = 0, .leaves = true});
    Camera(leo, 0.3f, 1.2f);
    co_await Seconds{1.2f};

    const Actor tom = Stage(Cast::DuoMa, Tile(34, 23)).Face(Tile(34, 20)).Do("idle");
    // The walk, the camera that follows it and the wait all last 3 seconds. Leo stops one tile
    // short of Tom, at (34, 24) against (34, 23).
    leo.Do("walk").GoTo(Tile(34, 24), 3);
    CameraFollows(leo, 3);
    co_await Seconds{3};
    leo.Do("idle").Face(tom, 0.5f);
    Camera(tom, 0.3f, 2);
    tom.Face(leo, 0.5f);
    co_await Seconds{0.5f};
    // Text 2 is a bare bubble, not a Line: it stays for 2 seconds and needs no tap, and Hush must
    // take it down.
    tom.Say(Words(2));
    co_await Seconds{2};
    tom.Hush();
    co_await Seconds{0.3f};
    co_await Line(tom, 4, Happy, 3, {.first = {{tom, "dissatisfied"}}, .sound = GameConfig::GetHaHaManSound()});
    co_await Line(leo, 1, Happy, 4, {.first = {{tom, "idle"}, {leo, "bai"}}});
    co_await Line(tom, 4, Happy, 5, {.first = {{leo, "idle"}}});
    co_await Line(leo, 1, Happy, 6);
    co_await Line(tom, 4, Happy, 7, {.first = {{tom, "celebrate"}}, .afterTap = 0});

    GuideMgr::ReportStep(14);
    Camera(Scenes::FindWithTag("OrderCenter")->Position() + Vec3(3, 0, 3), 0.3f, 1, 0.5f);
    co_await Seconds{0.3f};
    ClearPortraits({1, 4});
    co_await Seconds{0.3f};
    leo.Exit();
    tom.Exit();
    co_await Seconds{0.2f};
    BarsOut();
    co_await Seconds{1};
    Handover();
    GuideOrderListCenterMgr::BeginGuide();
}

}  // namespace tamwick
