/*
 * Carries one evening through Leo's home, Mira's door in the rain, and the inside of her house,
 * where bathroom and bedroom get actors of their own. The picture is dark while the scene moves to
 * the door and again while it moves indoors, so sets, weather and cast are swapped unseen.
 * Outdoors the words go through Line, indoors through Talk. The end leaves a static flag for the
 * way out of the house, so closing, setting the flag and leaving must keep their order.
 */
#include "story/book2/chapter_14.h"

#include "features/house/house_mgr.h"
#include "features/npc/townsfolk/npc_mgr.h"

namespace tamwick {

TAMWICK_CHAPTER(GuidePlotTestMgr_p14, "14");

// The flag is static and outlives the component, so without this a true left from an earlier run
// would still stand after the chapter is torn down partway.
void GuidePlotTestMgr_p14::DoDestroy() {
    // However it ends, only its last step says that the scene goes on outside.
    m_ContinueP14 = false;
    IndoorChapter::DoDestroy();
}

Sequence GuidePlotTestMgr_p14::CorBeginPlay() {
    co_await Open("P14", {.black = false});
    BarsIn();
    const Actor leo = Stage(Cast::Leo, Tile(27, 36)).Face(Tile(27, 36) + Vec3(0, 0, -2)).Do("weary");
    Music("Village");
    BlackIn();
    co_await Seconds{1};
    Props("Plot_LeoHome", 24, 34);
    Camera(leo, 0.5f);
    co_await Seconds{1.5f};
    BlackOut();
    Camera(leo, 0.3f);
    co_await Seconds{1};
    co_await Seconds{0.3f};
    co_await Line(leo, 1, Sleepy, 1, {.sound = GameConfig::GetHeQianBoySound(), .afterTap = 0});
    ClearPortraits({1});
    leo.Do("idle");
    co_await FadeAway();

    // Rain, and a knock at Mira's door.
    leo->Hide(0.5f, /*autoDestroy=*/false);
    Sound(GameConfig::GetHeavyRainSound());
    co_await Narration(2);
    Sound(GameConfig::GetQiaoMenSound());
    co_await Narration(3, {.afterTap = 0});
    NightIn();
    RainIn();
    co_await Seconds{0.5f};
    co_await Narration(4, {.afterTap = 0});
    // Leo is placed before Mira is staged because she turns to him at once; the other way round
    // she would face the spot where he stood at home.
    leo->Show(Tile(32, 53));
    const Actor mira = Stage(Cast::MeiLa, Tile(32, 54)).Face(leo).Do("bai");
    co_await Seconds{0.5f};
    leo.Face(mira, 1);
    RemoveProps();
    Props("Plot_MeiLaHome", 25, 47);
    Camera(mira, 0.5f);
    co_await Seconds{1};
    co_await FadeBack();
    BarsIn();

    co_await Line(mira, 4, Cry, 5, {.sound = GameConfig::GetTanQiGirl2Sound(), .bubble = LeftBubble});
    co_await Line(leo, 1, Sleepy, 6,
                  {.first = {{mira, "idle"}, {leo, "dissatisfied"}}, .sound = GameConfig::GetHeQianBoySound()});
    co_await Line(mira, 4, Normal, 7,
                  {.first = {{leo, "idle"}, {mira, "Take"}}, .bubble = LeftBubble, .afterTap = 0.3f});
    ClearPortraits({1, 4});
    co_await Seconds{0.5f};
    mira.Do("idle");
    BarsOut();
    BlackIn(0.5f);
    co_await Seconds{0.5f};
    NightOut();
    RainOut();

    // Mira's house: the bath first, then the bedroom.
    leo->Hide(0, /*autoDestroy=*/false);
    mira->Hide(0, /*autoDestroy=*/false);
    co_await EnterHouse(2, kBathroom);
    // Each path gives both the starting spot and the walk, so an actor staged at StartOf is
    // already where the walk begins and does not jump.
    const NPCPathAsset toBath = Path("leo_p14_1"), toArmchair = Path("leo_p14_2"), miraWalks = Path("meila_p14_1");
    const Actor bather = Stage(Cast::LeoBathing, StartOf(toBath)).Do("idle");
    bather.Face(StartOf(toBath) + Vec3(1, 0, 0));
    bather->m_NPC->SetLocalScale(bather->m_NPC->LocalScale() / 1.2f);
    Music("YanHui");
    // Two calls on one point make a move: the first sets the starting view at zoom 10, the second
    // goes to zoom 7 in one second, the length of the wait that follows.
    HouseCamera(bather.Pos() + Vec3(0.5f, 0, 0.5f), {.angle = 45, .height = 0.8f, .zoom = 10});
    HouseCamera(bather.Pos() + Vec3(0.5f, 0, 0.5f), {.angle = 45, .height = 2, .zoom = 7, .seconds = 1});
    co_await Seconds{1};
    co_await FadeBack();
    BarsIn();
    co_await Seconds{0.6f};

    co_await Talk(Cast::MeiLa, 3, Normal, 8, {.first = {{bather, "idle"}}, .sound = GameConfig::GetSmileGirlSound()});
    ClearPortraits({});
    co_await Talk(bather, 3, Sleepy, 9,
                  {.first = {{bather, "sneeze"}}, .sound = GameConfig::GetPenTiBoySound(), .afterTap = 0});
    BarsOut();
    HouseCamera(FurniturePos(kBath), {.angle = -200, .added = true, .height = 0.7f, .zoom = 7, .seconds = 5});
    co_await Walk(bather, toBath);
    BarsIn();
    co_await Seconds{0.6f};
    co_await Talk(bather, 3, Happy, 10, {.first = {{bather, "applaud"}}});
    co_await Talk(bather, 3, Cry, 11,
                  {.first = {{bather, "headache"}}, .sound = GameConfig::GetHeQianBoySound(), .afterTap = 0});
    Sound(GameConfig::GetXiTouSound());
    co_await Sit(bather, kBath, kAnySeat);
    co_await Seconds{3};
    BarsOut();
    co_await Seconds{0.3f};

    bather.Detach();
    co_await EnterRoom(kBedroom);
    // The bedroom gets a Leo of its own, so the bathing one has to go or there would be two.
    bather->Hide(0.01f);
    const Actor host = Stage(Cast::MeiLa, StartOf(miraWalks)).Do("Take");
    const Actor guest = Stage(Cast::Leo, StartOf(toArmchair)).Do("idle");
    guest.Face(StartOf(toArmchair) + Vec3(1, 0, 0));
    host.Face(guest);
    host->m_NPC->SetLocalScale(host->m_NPC->LocalScale() / 1.1f);
    guest.Face(host);
    HouseCamera(guest.Pos() + Vec3(0.7f, 0, -0.7f), {.angle = 135, .height = 0.8f, .zoom = 7});
    HouseCamera(guest.Pos() + Vec3(0.7f, 0, -0.7f), {.angle = 135, .height = 2, .zoom = 7, .seconds = 1.5f});
    co_await Seconds{1.5f};
    BarsIn();
    co_await Seconds{0.6f};

    // Each settles as soon as the line has been read.
    co_await Talk(host, 1, Happy, 12,
                  {.first = {{host, "Take"}}, .sound = GameConfig::GetSmileGirlSound(), .afterTap = 0});
    host.Do("idle");
    co_await Seconds{0.5f};
    co_await Talk(guest, 4, Happy, 13, {.first = {{guest, "Cheer"}}, .afterTap = 0});
    guest.Do("idle");
    co_await Seconds{0.5f};
    co_await Talk(host, 1, Sleepy, 14, {.first = {{host, "headache"}}});
    co_await Talk(guest, 4, Happy, 15, {.first = {{guest, "laughter"}}, .afterTap = 0});
    guest.Do("idle");
    co_await Seconds{0.5f};
    BarsOut();
    co_await Seconds{0.6f};

    HouseCamera(FurniturePos(kArmchair) + Vec3(-2, 0, -1.5f),
                {.angle = 90, .added = true, .height = 0.4f, .zoom = 7, .seconds = 5});
    // Start lets Mira's walk run beside the scene, while the co_await below holds the scene until
    // Leo has walked and sat down. Awaiting both would make them walk one after the other. Nothing
    // waits for Mira, so a longer path could still be running when the talk resumes.
    Start(CorWalkAndTurn(host, miraWalks, 0.1f, EndOf(miraWalks) + Vec3(0, 0, 1), 0.2f));
    co_await CorWalkAndSit(guest, toArmchair, 0.08f, kArmchair, 0);
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{0.6f};

    co_await Talk(guest, 1, Cry, 16);
    co_await Talk(host, 4, Cry, 17, {.first = {{host, "headache"}}, .sound = GameConfig::GetCryGirlSound()});
    co_await Talk(guest, 1, Normal, 18, {.sound = GameConfig::GetHeQianBoySound()});
    co_await Talk(host, 4, Normal, 19, {.first = {{host, "Cheer"}}, .sound = GameConfig::GetSmileGirlSound()});
    co_await Talk(guest, 1, Happy, 20);
    BarsOut();
    co_await Seconds{0.5f};

    // The town stays hidden and Mira's house stays up: the second part goes on from them.
    guest.Detach();
    host.Detach();
    NPCMgr::PlotHideAllNPC(m_NpcList);
    Close();
    // Set after Close(), because a teardown reached from there would clear it again in DoDestroy,
    // and before HouseToHome(), because the way out of the house needs it.
    m_ContinueP14 = true;
    House().HouseToHome(/*dontFade=*/false);
}

Sequence GuidePlotTestMgr_p14::CorWalkAndSit(Actor actor, NPCPathAsset path, float turn, int furnitureId, int seat) {
    co_await Walk(actor, std::move(path), {.turn = turn});
    co_await Sit(actor, furnitureId, seat);
}

// By-value arguments matter here because this coroutine is started without being awaited: they
// live in its own frame, while a reference to the caller's temporary target point would dangle
// once the walk suspends.
Sequence GuidePlotTestMgr_p14::CorWalkAndTurn(Actor actor, NPCPathAsset path, float turn, Vec3 towards, float seconds) {
    co_await Walk(actor, std::move(path), {.turn = turn});
    actor.Face(towards, seconds);
}

}  // namespace tamwick
