/*
 * Plays a landing by boat, a talk on the slope, a fall and the talk after it. The opening is
 * written out step by step where the neighbouring chapters call Open, and the boat is staged
 * before the narration so that it is ready when FadeBack and SailIn run. The fall is timed by
 * hand, because poses have to change while the text is still up. Narration 11 and 12 cover the
 * move of Leo and Rick to Charlie's side.
 */
#include "story/script/chapter.h"

namespace tamwick {

// Captain Tom's boat lands the three on the volcano; on the way up a ledge gives way under Charlie.
class GuidePlotTestMgr_p46 final : public Guide<GuidePlotTestMgr_p46, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p46, "46");

Sequence GuidePlotTestMgr_p46::CorBeginPlay() {
    Mask();
    co_await Seconds{0.2f};
    OpenPage("P46");
    Music("beiZhua");
    FreeCamera();
    BlackIn();
    co_await Seconds{1};
    Props("Plot_HuoShan", 77, -9);
    Camera(Tile(80, -9), 0.7f, 0.1f);
    co_await Seconds{0.1f};
    const Actor boat = StageBoat();
    co_await Narration(1);
    co_await Narration(2, {.afterTap = 1});
    co_await FadeBack();
    co_await SailIn(boat);

    // Ashore, one after another.
    const Actor leo = Stage(Cast::Leo, Tile(81, -11)).Face(Tile(78, -11));
    co_await Seconds{0.5f};
    leo.Do("walk").GoTo(Tile(78, -11), 2);
    co_await Seconds{0.5f};
    // The three come ashore on the same tile, (81, -11), so the one before has to be walking off
    // when the next is staged. Rick comes last and stays there.
    const Actor charlie = Stage(Cast::ChaEr, Tile(81, -11)).Face(Tile(80, -10));
    co_await Seconds{0.5f};
    charlie.Do("walk").GoTo(Tile(80, -10), 1);
    co_await Seconds{0.5f};
    const Actor rick = Stage(Cast::ShiRuiKe, Tile(81, -11)).Face(leo);
    co_await Seconds{0.5f};
    // Both walks end now. Counted from Leo's staging, he sets off at 0.5 and walks for 2, Charlie
    // sets off at 1.5 and walks for 1, and the waits so far add up to 2.5.
    leo.Face(leo.Pos() + Vec3(0, 0, 1), 0.5f).Do("idle");
    charlie.Face(charlie.Pos() + Vec3(0, 0, 1), 0.5f).Do("idle");
    BarsIn();
    co_await Seconds{1};
    Listener(charlie, 3, Normal);
    Listener(rick, 4, Normal);
    co_await Seconds{0.6f};

    co_await Line(leo, 1, Sleepy, 3,
                  {.first = {{leo, "headache"}}, .sound = GameConfig::GetHeQianBoySound(), .bubble = LeftBubble});
    co_await Line(rick, 4, Normal, 4, {.first = {{rick, "dissatisfied"}}, .then = {{rick, "idle"}}});
    co_await Line(leo, 1, Normal, 5, {.then = {{leo, "idle"}}, .bubble = LeftBubble});
    charlie.Do("walk").GoTo(Tile(79, -9), 1);
    co_await Seconds{1};
    charlie.Face(charlie.Pos() + Vec3(0, 0, 1)).Do("interview_a1");
    // The reference is kept because the held object must be taken away by hand when the ledge
    // goes.
    const Ref<Node> gauge = charlie.Hold("handle04");
    // Gives "interview_a1" its time before "interview_a2" replaces it.
    co_await Seconds{0.29f};
    charlie.Do("interview_a2");
    co_await Seconds{1};
    co_await Line(charlie, 3, Normal, 6);
    rick.Face(charlie, 0.5f);
    co_await Line(rick, 4, Normal, 7,
                  {.first = {{rick, "dissatisfied"}}, .then = {{rick, "idle"}}, .bubbleText = "？"});
    co_await Line(charlie, 3, Normal, 8, {.sound = GameConfig::GetAngryManSound(), .bubbleText = "？"});
    co_await Line(leo, 1, Normal, 9, {.first = {{leo, "headache"}}, .then = {{leo, "idle"}}, .bubble = LeftBubble});

    // The ledge.
    charlie.Say("...");
    // Say is used instead of Line because Line would hold the script, and Charlie has to change
    // pose under the text. Key 10 stays up through waits of 2, 0.5 and 0.5, then Tap waits for the
    // player and Unsay takes the text down; leaving out Unsay would leave that to nobody here.
    Say(charlie, 3, Normal, Words(10));
    co_await Seconds{2};
    // The object goes before "surprised" starts, so it is not in his hand during the fall. The
    // check covers a Hold that gave back nothing.
    if (gauge) gauge->Destroy();
    charlie.Do("surprised");
    co_await Seconds{0.5f};
    charlie.Do("sit2");
    co_await Seconds{0.5f};
    Sound(GameConfig::GetAngryManSound());
    co_await Tap();
    Unsay(charlie);
    co_await Seconds{0.5f};
    Music("juliusuo");
    BlackIn();
    co_await Seconds{1};
    co_await Narration(11);
    co_await Narration(12, {.afterTap = 0});
    // Charlie is still at (79, -9), where he walked to earlier, so these tiles put both friends
    // next to him. They are turned after being moved.
    leo->Show(Tile(78, -10));
    leo.Face(charlie);
    rick->Show(Tile(79, -10));
    rick.Face(charlie);
    co_await Seconds{1};
    BlackOut();
    co_await Seconds{1};
    co_await Seconds{0.5f};

    co_await Line(leo, 1, Normal, 13, {.first = {{leo, "headache"}}, .bubble = LeftBubble});
    // Charlie has been in "sit2" since the fall and leaves it here. With no .then he keeps
    // "headache" until key 16.
    co_await Line(charlie, 3, Normal, 14, {.first = {{charlie, "headache"}}});
    co_await Line(leo, 1, Normal, 15, {.first = {{leo, "Take"}}, .then = {{leo, "idle"}}, .bubble = LeftBubble});
    charlie.Face(leo, 0.5f);
    co_await Line(
        charlie, 3, Normal, 16,
        {.first = {{charlie, "dissatisfied2"}}, .then = {{charlie, "idle"}}, .sound = GameConfig::GetAngryManSound()});
    co_await Line(leo, 1, Normal, 17,
                  {.first = {{leo, "Take"}},
                   .then = {{leo, "idle"}},
                   .sound = GameConfig::GetHeQianBoySound(),
                   .bubble = LeftBubble});
    co_await Line(rick, 4, Normal, 18, {.first = {{rick, "dissatisfied"}}, .then = {{rick, "idle"}}});
    co_await Line(charlie, 3, Normal, 19, {.first = {{charlie, "dissatisfied2"}}, .then = {{charlie, "idle"}}});
    co_await Line(leo, 1, Normal, 20,
                  {.sound = GameConfig::GetHeQianBoySound(), .bubble = LeftBubble, .afterTap = 0.3f});
    co_await Curtain({1, 3, 4}, 0.1f, 0.5f);
    co_await Finish({.settles = 0.5f});
}

}  // namespace tamwick
