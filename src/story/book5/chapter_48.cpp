/*
 * Plays one scene in three settings: a talk in the study, a boat trip to the volcano and a phone
 * call at Leo's farm. It is a single coroutine, so each co_await holds back all that stands below
 * it, and the order of the statements is the timing of the scene. Between settings BlackIn covers
 * the screen, the actors, props and camera are changed, and BlackOut uncovers it before the bars
 * and the talk. Talk, Line and Narration share one running series of numbers, 1 to 18, so a line
 * put in the middle would shift those after it.
 */
#include "features/hud/uip_main_game_menu.h"
#include "features/npc/townsfolk/npc_mgr.h"
#include "story/script/indoor_chapter.h"

namespace tamwick {

// Professor Lina sends her assistant out to the volcano for more samples, and rings Leo with what they say.
class GuidePlotTestMgr_p48 final : public Guide<GuidePlotTestMgr_p48, IndoorChapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p48, "48");

namespace {
constexpr int kStudy = 1, kSofa = 164, kChair = 128, kWingChair = 159, kArmchair = 150;
}  // namespace

Sequence GuidePlotTestMgr_p48::CorBeginPlay() {
    co_await Open("P48");
    co_await EnterHouse(3, kStudy);
    // Nobody in this scene sits on the sofa; it only gives the camera a fixed point. Both house
    // shots use it, so the second changes angle, height and zoom but not the place.
    const Vec3 sofa = FurniturePos(kSofa) + Vec3(-1.5f, 0.5f, 1);
    HouseCamera(sofa, {.angle = 90, .height = 0.1f, .zoom = 10, .seconds = 0.5f, .freeY = true});
    const Vec3 door{12.63f, 0, 5.15f};
    const Actor lina = Stage(Cast::LinBoShi, door, 0);
    const Actor leo = Stage(Cast::Leo, door, 0);
    PutInRoom(lina, kStudy);
    PutInRoom(leo, kStudy);
    co_await Seconds{0.5f};
    leo->Show({3.503f, 0, 8.33f});
    lina->Show(door);
    // The factor multiplies the scale that the actor already has, so it may be applied only once
    // per staging: twice would give 0.92 * 0.92, about 0.85.
    leo->m_NPC->SetLocalScale(leo->m_NPC->LocalScale() * 0.92f);
    lina->m_NPC->SetLocalScale(lina->m_NPC->LocalScale() * 0.85f);
    leo->m_NPC->SetLocalPosition({3.503f, 0, 8.33f});
    leo->m_NPC->SetLocalEuler({0, 0, 0});
    leo.Do("idle");
    const Actor student = StageGuest("npc_b2", kStudy, {3.152f, 0, 5.62f}, 0.82f);
    const Actor neighbour = StageGuest("npc_b5", kStudy, door, 0.85f);
    co_await Sit(lina, kChair, 0);
    co_await Sit(student, kWingChair, 0);
    co_await Sit(neighbour, kArmchair, 0);
    co_await Seconds{0.3f};
    BlackOut();
    HouseCamera(sofa, {.angle = 140, .height = 0.3f, .zoom = 20, .seconds = 0.5f, .freeY = true});
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{0.6f};
    Listener(leo, 1, Normal);
    co_await Seconds{0.6f};

    co_await Talk(lina, 4, Normal, 1);
    co_await Talk(leo, 1, Normal, 2, {.first = {{leo, "applaud"}}, .then = {{leo, "idle"}}});
    co_await Talk(lina, 4, Happy, 3);
    co_await Talk(leo, 1, Happy, 4, {.first = {{leo, "Take"}}, .then = {{leo, "idle"}}});
    co_await Talk(lina, 4, Happy, 5);
    co_await Talk(leo, 1, Sleepy, 6, {.afterTap = 0.3f});
    ClearPortraits({1, 4});
    BarsOut();
    co_await Seconds{1};
    BlackIn();
    co_await Seconds{1};
    // Those indoors go now, and the list starts again with those at the volcano.
    LeaveHouse();
    NPCMgr::PlotHideAllNPC(m_NpcList);
    co_await Seconds{1};
    co_await Narration(7);
    co_await Narration(8, {.afterTap = 0});

    FreeCamera();
    Props("Plot_HuoShan", 77, -9);
    Camera(Tile(80, -9), 0.7f, 0.1f);
    co_await Seconds{0.1f};
    const Actor boat = StageBoat();
    co_await Seconds{1};
    Hud().HideAllBottomBtns();
    BlackOut();
    BarsIn();
    co_await Seconds{1};
    co_await SailIn(boat);
    const Actor scientist = Stage(Cast::LinBoShi, Tile(81, -11)).Face(Tile(78, -11));
    co_await Seconds{0.5f};
    // This walk is given 2 seconds, and the waits below add up to the same: 0.5 + 0.5 + 1. The
    // helper sets off 1 second later with a walk of 1, so both arrive together, just as "idle"
    // replaces "walk". Change a walk and its waits together.
    scientist.Do("walk").GoTo(Tile(78, -11), 2);
    co_await Seconds{0.5f};
    const Actor helper = StageExtra("npc_b3", Tile(81, -11)).Face(Tile(80, -10));
    co_await Seconds{0.5f};
    helper.Do("walk").GoTo(Tile(80, -10), 1);
    co_await Seconds{1};
    scientist.Face(scientist.Pos() + Vec3(0, 0, 1), 0.5f).Do("idle");
    helper.Do("idle");
    co_await Seconds{0.4f};
    helper.Face(helper.Pos() + Vec3(0, 0, 1), 0.5f);
    co_await Seconds{0.5f};
    helper.Do("interview_a1").Hold("handle04");
    co_await Seconds{0.29f};
    helper.Do("interview_a2");
    scientist.Hold("pj_xiangji");
    scientist.Do("xj");
    co_await Seconds{4};
    BarsOut();
    co_await Seconds{1};
    BlackIn();
    co_await Seconds{1};

    // Back at the farm; the boat and the two on the islet stay where they are until the end.
    CameraHome();
    RemoveProps();
    // The Leo of the study was hidden with the actor list, so the farm needs one of its own.
    const Actor home = Stage(Cast::Leo, Tile(27, 36)).Face(Tile(27, 36) + Vec3(0, 0, -2)).Do("weary");
    Props("Plot_LeoHome", 24, 34);
    Camera(home, 0.5f, 0.1f);
    co_await Seconds{0.5f};
    Music("YanHui");
    co_await Narration(9);
    Sound(GameConfig::GetPhoneSound());
    co_await Narration(10, {.afterTap = 1});
    BlackOut();
    co_await Seconds{1};
    Camera(home, 0.3f);
    co_await Seconds{1};
    BarsIn();
    co_await PickUpPhone(home);
    Listener(home, 1, Normal);
    co_await Seconds{0.6f};
    // Her lines name the cast member instead of an actor, because she is only a voice on the phone
    // here.
    co_await Line(Cast::LinBoShi, 4, Happy, 11, {.beforeTap = 1.5f});
    co_await Line(home, 1, Normal, 12);
    co_await Line(Cast::LinBoShi, 4, Normal, 13, {.beforeTap = 1.5f});
    co_await Line(home, 1, Happy, 14);
    co_await Line(Cast::LinBoShi, 4, Normal, 15, {.beforeTap = 1.5f});
    co_await Line(home, 1, Normal, 16);
    co_await Line(Cast::LinBoShi, 4, Happy, 17, {.beforeTap = 1.5f});
    co_await Line(home, 1, Happy, 18, {.afterTap = 0});
    ClearPortraits({1, 4});
    co_await Seconds{0.5f};
    BarsOut();
    HangUp(home);
    co_await Seconds{1};
    co_await Finish();
}

}  // namespace tamwick
