/*
 * Plays a talk between three actors in a furnished room, entering the house first and then taking
 * positions from its furniture. The seating and the first camera shot are set up before BlackOut,
 * and a narrated gap in the middle takes Charlie out of the scene.
 */
#include "story/script/indoor_chapter.h"

namespace tamwick {

// In the elder's front room Charlie asks for leave to survey the mountain, and the elder is afraid for the island.
class GuidePlotTestMgr_p43 final : public Guide<GuidePlotTestMgr_p43, IndoorChapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p43, "43");

namespace {
constexpr int kFrontRoom = 1, kArmchair = 150, kSofa = 151, kTeaTable = 152;
}  // namespace

Sequence GuidePlotTestMgr_p43::CorBeginPlay() {
    co_await Open("P43");
    co_await EnterHouse(1, kFrontRoom);
    // Both camera shots aim at this one point, so the second is a swing from 180 to 220 degrees
    // over 3 seconds.
    const Vec3 table = FurniturePos(kTeaTable) + Vec3(0.9f, 0, -1);
    // A zoom outside 0 to 1 leaves the house camera's zoom as it is.
    HouseCamera(table, {.angle = 180, .height = 0.4f, .zoom = 1.6f, .seconds = 0.5f});
    Music("Village");
    const NPCPathAsset way = Path("leo_p43_1");
    const Vec3 sofa = FurniturePos(kSofa);
    const Actor charlie = Stage(Cast::ChaEr, sofa);
    // Divides the scale he has now, so 1.1 becomes 1 and 1 becomes about 0.91. Running it twice
    // would shrink him twice.
    charlie->m_NPC->SetLocalScale(charlie->m_NPC->LocalScale() / 1.1f);
    const Actor elder = Stage(Cast::ZhangLao, sofa);
    const Actor leo = Stage(Cast::Leo, StartOf(way));
    // Start lets the sitting run beside the script, where co_await would hold it. The waits up to
    // BlackOut give both men time to leave the sofa position where they were staged.
    Start(Sit(elder, kSofa, 1));
    co_await Seconds{0.5f};
    Start(Sit(charlie, kArmchair, 0));
    co_await Seconds{1};
    BlackOut();
    HouseCamera(table, {.angle = 220, .height = 0.4f, .zoom = 1.6f, .seconds = 3});
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{0.6f};
    Listener(elder, 1, Normal);
    co_await Seconds{0.6f};

    co_await Talk(charlie, 4, Normal, 1, {.afterTap = 0});
    // Awaited, so Leo has reached the end of the path before he turns to the elder.
    co_await Walk(leo, way, {.turn = 0.03f});
    leo.Face(elder, 0.5f);
    co_await Seconds{0.5f};
    co_await Talk(elder, 1, Normal, 2);
    co_await Talk(leo, 3, Happy, 3);
    co_await Talk(elder, 1, Normal, 4);
    co_await Talk(charlie, 4, Normal, 5, {.sound = GameConfig::GetAngryManSound()});
    leo.Face(charlie, 0.5f);
    co_await Talk(leo, 3, Normal, 6, {.sound = GameConfig::GetHeQianBoySound()});
    co_await Talk(charlie, 4, Normal, 7);
    BlackIn();
    co_await Seconds{1};
    // Charlie's portrait, then Charlie himself, goes while the screen is black. Slots 1 and 3 stay
    // in place for keys 10 and 11.
    HidePortraits({4});
    charlie.Detach();
    charlie->Hide(0.5f);
    co_await Narration(8);
    co_await Narration(9);
    BlackOut();
    co_await Seconds{1};
    leo.Face(elder, 0.5f);
    co_await Talk(elder, 1, Normal, 10);
    co_await Talk(leo, 3, Normal, 11, {.afterTap = 0});
    HidePortraits({1, 3});
    co_await Seconds{0.5f};
    BarsOut();
    co_await Seconds{0.5f};
    co_await IndoorFinish();
}

}  // namespace tamwick
