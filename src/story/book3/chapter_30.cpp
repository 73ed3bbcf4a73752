/*
 * Plays a star's arrival in front of a small crowd, then the crowd's talk after he has gone, and
 * closes the book. The sequence runs straight through, and larger changes of place happen while
 * the screen is black, with narration over them. The motorbike is the one thing that outlives its
 * rider's use of it: the sequence detaches it, parks it and removes it, and the teardown does so
 * if the sequence did not get that far. Five islanders and the star share four portrait slots, so
 * a slot changes hands as the talk moves on.
 */
#include "engine/world/particle_system.h"
#include "story/script/chapter.h"

namespace tamwick {

// Daniel, the singer, rides up to the spring on a motorbike, and the island loses its head.
class GuidePlotTestMgr_p30 final : public Guide<GuidePlotTestMgr_p30, Chapter> {
public:
    // Once set down, the bike belongs to nobody's figure and would stay behind.
    void DoDestroy() override {
        // The exchange empties the member before the node is destroyed, so a bike the sequence has
        // already removed is skipped here and none is destroyed twice.
        if (m_Bike) std::exchange(m_Bike, {})->Destroy();
        Chapter::DoDestroy();
    }

private:
    Sequence CorBeginPlay() override;
    // Kept in the class and not just in the coroutine, so that DoDestroy can reach it if the
    // chapter is torn down in mid-scene. It is empty before the ride and again once Daniel has
    // left.
    Ref<Node> m_Bike;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p30, "30");

namespace {
constexpr Bubble Heart{DIALOG_TYPE::RIGHT_TOP, 0.2f, 0.9f, "pink"};
constexpr std::string_view kHeart = "❤";
}  // namespace

Sequence GuidePlotTestMgr_p30::CorBeginPlay() {
    co_await Open("P30", {.music = "happy"});
    const Actor leo = Stage(Cast::Leo, Tile(59, 68)).Face(Tile(59, 68) + Vec3(0, 0, -1));
    // Mira and Hayley look at the point one unit in front of Leo, the same point that becomes
    // group below.
    const Actor mira = Stage(Cast::MeiLa, Tile(57, 66)).Face(leo.Pos() + Vec3(0, 0, -1));
    const Actor hayley = Stage(Cast::HaiYa, Tile(58, 65)).Face(leo.Pos() + Vec3(0, 0, -1));
    const Actor carol = Stage(Cast::KaLuoEr, Tile(59, 62));
    const Actor ellie = Stage(Cast::AiLiEr, Tile(60, 64));
    Props("Plot_WenQuan", 55, 64);
    const Vec3 group = leo.Pos() + Vec3(0, 0, -1);
    Camera(group, 0.7f);
    co_await Seconds{1};

    // Carol and the doctor come running up the hill road.
    BlackOut();
    Sound(GameConfig::GetWaOhGirlSound());
    // Carol's run takes 3 s and Ellie's 3.5 s. The waits below add up to 1 + 2 = 3 s, so Arrive
    // comes in when Carol is due and Ellie still has half a second to go.
    carol.Say(Words(1)).Do("run").GoTo(Tile(60, 66), 3);
    ellie.Do("run").GoTo(Tile(61, 68), 3.5f);
    Camera(group, 0.5f);
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{2};
    co_await Arrive(carol, ellie, group);
    Listener(hayley, 1, Happy);
    Listener(ellie, 3, Normal);
    Listener(carol, 4, Happy);
    co_await Seconds{0.5f};

    co_await Line(leo, 2, Happy, 2,
                  {.first = {{leo, "bai"}},
                   .then = {{leo, "idle"}},
                   .sound = GameConfig::GetHelloBoySound(),
                   .bubble = LeftBubble});
    carol.Face(hayley, 0.5f);
    ellie.Face(hayley, 0.5f);
    co_await Line(carol, 4, Happy, 3,
                  {.first = {{carol, "Cheer"}},
                   .then = {{carol, "idle"}},
                   .sound = GameConfig::GetSmileGirlSound(),
                   .bubble = Heart,
                   .bubbleText = kHeart,
                   .beforeTap = 1.5f});
    co_await Line(hayley, 1, Happy, 4,
                  {.first = {{hayley, "applaud"}}, .then = {{hayley, "idle"}}, .bubble = LeftBubble});
    co_await Line(ellie, 3, Normal, 5,
                  {.first = {{ellie, "headache"}}, .then = {{ellie, "idle"}}, .sound = GameConfig::GetCryGirlSound()});
    // Mira borrows slot 1 from Hayley, who takes it back with her next line.
    co_await Line(mira, 1, Happy, 6,
                  {.first = {{mira, "Take"}},
                   .then = {{mira, "idle"}},
                   .sound = GameConfig::GetSmileGirlSound(),
                   .bubble = LeftBubble});
    co_await Line(leo, 2, Happy, 7,
                  {.first = {{leo, "bai"}},
                   .then = {{leo, "idle"}},
                   .sound = GameConfig::GetHelloBoySound(),
                   .bubble = LeftBubble});
    co_await Line(
        hayley, 1, Happy, 8,
        {.first = {{hayley, "idle"}}, .sound = GameConfig::GetWaOhGirlSound(), .bubble = LeftBubble, .afterTap = 0.3f});

    // A roar on the hill road, and a trail of smoke.
    ClearPortraits({1, 2, 3, 4});
    const Actor daniel = Stage(Cast::DanNiEr, Tile(50, 67) + Vec3(0, 0, 0.7f));
    daniel.Face(Tile(50, 67) + Vec3(1, 0, 0));
    // The member is there for the clean-up, and the local reference serves the rest of the
    // sequence. Without a bike there is no smoke either, so both are tested before use.
    m_Bike = daniel->DriveSomething("InDoor_motuo2");
    const Ref<Node> bike = m_Bike;
    const Ref<ParticleSystem> smoke = bike ? bike->GetInChildren<ParticleSystem>(Search::WithInactive) : nullptr;
    if (smoke) smoke->Play();
    daniel.Do("drive2");
    hayley.Face(daniel, 0.5f);
    Music("zhuangB");
    Sound(GameConfig::GetMoTuoSound());
    // Three seconds of driving, matched by the wait below. The crowd turns only after that,
    // towards the place he has reached.
    daniel.GoTo(Tile(58, 67) + Vec3(0, 0.1f, 0.7f), 3);
    co_await Seconds{3};
    for (const Actor& fan : {leo, carol, ellie, hayley, mira}) fan.Face(daniel, 0.5f);
    co_await Seconds{2};
    BlackIn();
    co_await Seconds{1};
    co_await Narration(9);
    Sound(GameConfig::GetWaOhGirlSound());
    co_await Narration(10, {.afterTap = 1});

    // Everyone changes place while the screen is black. Daniel is set down first, because the
    // others are turned towards him at the end.
    daniel->Show(Tile(59, 68));
    daniel.Face(Tile(59, 68) + Vec3(0, 0, -1)).Do("idle");
    if (bike) {
        // Detaching with the world pose kept avoids a jump, and the bike is then placed in world
        // terms. With a height scale of 1 it stands 0.34 up; with 0.5 the product is 0.17, so the
        // lower limit of 0.2 applies.
        bike->SetParent(nullptr, Keep::WorldPose);
        // Stood on its wheels, the way the rider faced: its origin is the rider's seat, 0.34 of its height up.
        bike->SetPosition(Tile(59, 68) + Vec3(-0.4f, std::max(0.2f, 0.34f * bike->WorldScale().y), 0));
        // Keeps just the heading; any tilt left from the ride is set to zero.
        bike->SetRotation(Math::Euler(0, Math::ToEuler(bike->Rotation()).y, 0));
    }
    leo->Show(Tile(61, 68));
    carol->Show(Tile(59, 65));
    ellie->Show(Tile(60, 66));
    hayley->Show(Tile(58, 65));
    mira->Show(Tile(57, 66));
    for (const Actor& fan : {leo, carol, ellie, hayley, mira}) fan.Face(daniel);
    co_await Seconds{1};
    BlackOut();
    co_await Seconds{1};

    if (smoke) smoke->Stop();
    ellie.Say(kHeart, {DIALOG_TYPE::RIGHT_TOP, 0.1f, 1.5f, "pink"});
    carol.Say(kHeart, {DIALOG_TYPE::RIGHT_TOP, 0.4f, 0.8f, "pink"});
    hayley.Say(kHeart, {DIALOG_TYPE::LEFT_TOP, -0.2f, 1.1f, "pink"});
    // These poses run on through the next lines, until the .then of Mira's line sets all three
    // back to idle.
    Pose({{carol, "bai"}, {ellie, "Cheer"}, {hayley, "applaud"}});
    co_await Seconds{1.5f};
    Listener(daniel, 2, Normal);
    Listener(carol, 4, Happy);
    co_await Seconds{0.5f};
    // Two of the hearts go before Ellie's line and hers goes after it. Carol and Hayley get a
    // heart again with their own lines.
    carol.Hush();
    hayley.Hush();
    co_await Line(ellie, 3, Happy, 11, {.bubble = {}, .afterTap = 0});
    ellie.Hush();
    co_await Seconds{0.5f};
    co_await Line(carol, 4, Happy, 12,
                  {.sound = GameConfig::GetSmileGirlSound(), .bubble = Heart, .bubbleText = kHeart});
    co_await Line(hayley, 3, Happy, 13,
                  {.sound = GameConfig::GetWaOhGirlSound(), .bubble = Heart, .bubbleText = kHeart});
    co_await Line(leo, 4, Sleepy, 14, {.sound = GameConfig::GetHeQianBoySound()});
    co_await Line(daniel, 2, Normal, 15,
                  {.first = {{daniel, "dissatisfied"}}, .then = {{daniel, "idle"}}, .bubble = LeftBubble});
    co_await Line(mira, 3, Normal, 16,
                  {.first = {{mira, "Take"}},
                   .then = {{carol, "idle"}, {ellie, "idle"}, {hayley, "idle"}},
                   .bubble = LeftBubble,
                   .afterTap = 0.3f});
    ClearPortraits({1, 2, 3, 4});
    BlackIn();
    co_await Seconds{1};

    // Mira shows the star to his room; the others stay by the pools.
    daniel->Hide(0.5f);
    mira->Hide(0.5f);
    // Removed under black, as its rider leaves. Emptying the member here leaves DoDestroy nothing
    // to destroy.
    if (m_Bike) std::exchange(m_Bike, {})->Destroy();
    Music("beiZhua");
    co_await Narration(17);
    co_await Narration(18, {.afterTap = 1});
    BlackOut();
    co_await Seconds{1};
    // With Mira and Daniel gone the slots are dealt anew: Carol moves to 2, and Leo takes 4 with
    // the first line.
    Listener(hayley, 1, Happy);
    Listener(carol, 2, Happy);
    Listener(ellie, 3, Normal);
    co_await Seconds{0.5f};
    leo.Face(carol, 0.5f);
    co_await Line(leo, 4, Sleepy, 19, {.first = {{leo, "refuse"}}, .then = {{leo, "idle"}}});
    co_await Line(carol, 2, Happy, 20, {.first = {{carol, "Cheer"}}, .then = {{carol, "idle"}}, .beforeTap = 1.5f});
    co_await Line(
        ellie, 3, Normal, 21,
        {.first = {{ellie, "headache"}}, .then = {{ellie, "idle"}}, .sound = GameConfig::GetTanQiGirl2Sound()});
    co_await Line(hayley, 1, Normal, 22,
                  {.first = {{hayley, "dissatisfied"}}, .then = {{hayley, "idle"}}, .bubble = LeftBubble});
    co_await Line(leo, 4, Sleepy, 23, {.first = {{leo, "bai"}}, .then = {{leo, "idle"}}, .afterTap = 0.3f});
    ClearPortraits({1, 2, 3, 4});
    co_await Seconds{0.5f};

    BarsOut();
    // Texts 24 to 26 carry on from the last spoken line, 23.
    co_await BookEnd("plot_1-2", {{24}, {25}, {26}});
    co_await Seconds{0.5f};
    co_await Finish({.newMask = false});
}

}  // namespace tamwick
