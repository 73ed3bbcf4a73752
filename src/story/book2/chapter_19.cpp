#include "story/script/chapter.h"

namespace tamwick {

// The morning after the ghost hunt, told as a scene of its own. Chapter 18 plays it now, so nothing in the game plays
// this one; it speaks chapter 18's lines.
class GuidePlotTestMgr_p19 final : public Guide<GuidePlotTestMgr_p19, Chapter> {
public:
    // Starts nothing, and leaves no component behind that would count as a chapter in play.
    void BeginGuide(std::vector<NPCPtr> /*leftStanding*/) override { GuideComponent::DoDestroy(); }

private:
    Sequence CorBeginPlay() override;
    // The numbers handed to Words and Line below are looked up under this prefix, so renumbering
    // chapter 18's texts changes what is said here too.
    std::string KeyPrefix() const override { return "GuidePlotTestMgr_p18."; }
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p19, "19");

Sequence GuidePlotTestMgr_p19::CorBeginPlay() {
    co_await Open("P19", {.black = false});
    NightIn();
    // The cast, props and camera are put in place between BlackIn and BlackOut, so the player does
    // not see them appear.
    BlackIn();
    co_await Seconds{1};
    const Actor leo = Stage(Cast::Leo, Tile(59, 68));
    leo.Face(Tile(59, 68) + Vec3(0, 0, -1));
    const Vec3 middle = leo.Pos() + Vec3(0, 0, -1);
    const Actor mira = Stage(Cast::MeiLa, Tile(58, 65)).Face(middle);
    const Actor charlie = Stage(Cast::ChaEr, Tile(57, 66)).Face(middle);
    const Actor sebastian = Stage(Cast::SaiBaSiDing, Tile(59, 62));
    const Actor hayley = Stage(Cast::HaiYa, Tile(60, 64));
    Props("Plot_WenQuan", 55, 64);
    Camera(middle, 0.7f);
    co_await Seconds{1};

    BlackOut();
    Camera(middle, 0.5f);
    co_await Seconds{1};
    BarsIn();
    // Neither run is awaited. Sebastian's takes 3 seconds and Hayley's 3.5, so after the 3 second
    // wait she still has about half a second to go when Arrive takes over.
    sebastian.Say(Words(15), LeftBubble).Do("run").GoTo(Tile(60, 66), 3);
    hayley.Do("run").GoTo(Tile(61, 68), 3.5f);
    co_await Seconds{3};
    co_await Arrive(sebastian, hayley, middle);
    // The slots given here are the ones these three speak from later: Hayley 2, Mira 3, Charlie 4.
    // Slot 1 is left for Sebastian, who opens.
    Listener(hayley, 2, Normal);
    Listener(mira, 3, Happy);
    Listener(charlie, 4, Normal);
    co_await Seconds{0.5f};

    co_await Line(
        sebastian, 1, Normal, 16,
        {.first = {{sebastian, "dissatisfied2"}}, .bubble = LeftBubble, .bubbleText = "！", .beforeTap = 1.5f});
    // The first list rests the previous speaker before the new one gestures. Leave out the idle
    // entry and two actors would be gesturing at once.
    co_await Line(hayley, 2, Normal, 17,
                  {.first = {{sebastian, "idle"}, {hayley, "dissatisfied"}}, .bubble = LeftBubble});
    co_await Line(mira, 3, Cry, 18, {.first = {{hayley, "idle"}, {mira, "refuse"}}});
    leo.Face(charlie, 0.5f);
    // Leo takes over slot 1 from Sebastian, who comes back later in slot 4, where Charlie has
    // been.
    co_await Line(leo, 1, Normal, 19, {.first = {{mira, "idle"}, {leo, "dissatisfied"}}, .bubble = LeftBubble});
    co_await Line(charlie, 4, Normal, 20, {.first = {{leo, "idle"}, {charlie, "refuse"}}});
    co_await Line(leo, 1, Sleepy, 21, {.first = {{charlie, "idle"}, {leo, "dissatisfied"}}, .bubble = LeftBubble});
    co_await Line(charlie, 4, Normal, 22, {.first = {{leo, "idle"}, {charlie, "refuse"}}});
    co_await Line(leo, 1, Normal, 23, {.first = {{charlie, "idle"}, {leo, "headache"}}, .bubble = LeftBubble});
    co_await Line(sebastian, 4, Happy, 24, {.first = {{leo, "idle"}, {sebastian, "Take"}}});
    co_await Line(hayley, 2, Happy, 25,
                  {.first = {{sebastian, "idle"}, {hayley, "dissatisfied"}}, .bubble = LeftBubble});
    Pose({{hayley, "idle"}, {mira, "Take"}});
    co_await Seconds{0.5f};
    mira.Face(leo, 0.5f);
    co_await Seconds{0.5f};
    co_await Line(mira, 3, Normal, 26);
    leo.Face(mira, 0.5f);
    co_await Line(leo, 1, Happy, 27,
                  {.first = {{mira, "idle"}, {leo, "dissatisfied"}}, .bubble = LeftBubble, .afterTap = 0.3f});
    ClearPortraits({1, 2, 3, 4});
    co_await Seconds{0.5f};
    co_await Seconds{0.2f};
    BarsOut();
    NightOut();
    co_await Seconds{1};
    co_await Finish({.newMask = false, .music = {}});
}

}  // namespace tamwick
