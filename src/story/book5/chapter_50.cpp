#include "story/script/indoor_chapter.h"

namespace tamwick {

// The warmth under the island is a second spring, enough to heat every house; and the elder's old key fits its gate.
class GuidePlotTestMgr_p50 final : public Guide<GuidePlotTestMgr_p50, IndoorChapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p50, "50");

namespace {
constexpr int kStudy = 1, kSofa = 164, kSecondSofa = 163, kWingChair = 159, kArmchair = 150;
}  // namespace

Sequence GuidePlotTestMgr_p50::CorBeginPlay() {
    co_await Open("P50");
    co_await EnterHouse(3, kStudy);
    const Vec3 sofa = FurniturePos(kSofa);
    HouseCamera(sofa + Vec3(2.5f, 1, -3.1f), {.angle = 90, .height = 0.1f, .zoom = 10, .seconds = 0.5f, .freeY = true});
    const Vec3 door{12.63f, 0, 5.15f};
    const Actor lina = Stage(Cast::LinBoShi, door, 0);
    const Actor leo = Stage(Cast::Leo, door, 0);
    const Actor charlie = Stage(Cast::ChaEr, door, 0);
    for (const Actor& actor : {lina, leo, charlie}) PutInRoom(actor, kStudy);
    co_await Seconds{0.5f};
    for (const Actor& actor : {lina, leo, charlie}) actor->Show(door);
    const Actor drinker = StageGuest("npc_b3", kStudy, {4.49f, 0, 9}, 0.82f);
    const Actor talker = StageGuest("npc_b5", kStudy, {3.25f, 0, 6.24f}, 0.82f);
    const Actor angie = Stage(Cast::AnQiEr, door);
    PutInRoom(angie, kStudy, door);
    angie->m_NPC->SetLocalScale(angie->m_NPC->LocalScale() * 0.82f);
    const Actor reader = StageGuest("npc_b2", kStudy, door, 0.85f);
    drinker->m_NPC->SetLocalEuler({0, 0, 0});
    // Kept because the scene has to destroy the cup itself at the end.
    const Ref<Node> cup = drinker.Hold("handle03");
    drinker.Do("drink");
    talker->m_NPC->SetLocalEuler({0, -90, 0});
    talker.Do("Take");
    // The last number is the place on the piece of furniture: Leo and Charlie share sofa 164 as
    // places 0 and 1. Two people with the same pair of numbers would be sent to one seat.
    co_await SeatInTurn(
        {{leo, kSofa, 0}, {charlie, kSofa, 1}, {lina, kSecondSofa, 0}, {angie, kWingChair, 0}, {reader, kArmchair, 0}});
    co_await Seconds{0.3f};
    BlackOut();
    HouseCamera(sofa + Vec3(2.5f, 0.5f, -3.1f),
                {.angle = 140, .height = 0.3f, .zoom = 20, .seconds = 0.5f, .freeY = true});
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{1};
    // Both listeners go up before Lina's first line. Each keeps one slot for the whole talk, Leo
    // 1, Charlie 2 and Lina 3, and Curtain clears those same three.
    Listener(charlie, 2, Normal);
    Listener(leo, 1, Normal);
    co_await Seconds{0.6f};

    co_await Talk(lina, 3, Happy, 1);
    co_await Talk(leo, 1, Happy, 2);
    co_await Talk(lina, 3, Happy, 3);
    co_await Talk(charlie, 2, Normal, 4);
    co_await Talk(lina, 3, Normal, 5);
    co_await Talk(charlie, 2, Normal, 6);
    co_await Talk(lina, 3, Normal, 7);
    co_await Talk(charlie, 2, Happy, 8);
    co_await Talk(lina, 3, Normal, 9);
    co_await Talk(leo, 1, Happy, 10);
    co_await Talk(charlie, 2, Happy, 11);
    co_await Line(lina, 3, Normal, 12, {.bubble = {}, .afterTap = 0.3f});
    co_await Curtain({1, 2, 3});

    Music("beiZhua");
    co_await BookEnd("plot_1-4", {{13}, {14}, {15}});
    BlackIn();
    co_await Seconds{1};
    // Everyone leaves the house with the scene; only the cup is the scene's own.
    if (cup) cup->Destroy();
    LeaveHouse();
    co_await Seconds{1};
    // BlackIn has already covered the screen above, so Finish is told not to count on a visible
    // scene.
    co_await Finish({.alreadyBlack = true, .settles = 0});
}

}  // namespace tamwick
