/*
 * Plays Leo's evening at home as one coroutine: Mira's arrival, a telephone call from Hayley
 * during supper, and the talk afterwards. Leo stays in portrait slot 1, while slot 4 passes from
 * Mira to Hayley and back again, so it is cleared before each change. The call is opened by
 * AnswerTheCall and has to be closed by HangUp.
 */
#include "story/script/chapter.h"

namespace tamwick {

// Mira turns up at the farm with a basket and no warning, and Hayley rings in the middle of supper.
class GuidePlotTestMgr_p27 final : public Guide<GuidePlotTestMgr_p27, Chapter> {
    Sequence CorBeginPlay() override;
    // Leo's line at home, with his bubble.
    Sequence LeoSays(Actor leo, Mood mood, int key, std::string_view sound = {});
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p27, "27");

// The sound is a view, not a copy, so the characters behind it must outlive the awaited line. Left
// out, it is empty.
Sequence GuidePlotTestMgr_p27::LeoSays(Actor leo, Mood mood, int key, std::string_view sound) {
    co_await Line(leo, 1, mood, key, {.sound = sound});
}

Sequence GuidePlotTestMgr_p27::CorBeginPlay() {
    co_await Open("P27");
    const Actor leo = LeoAtHome("weary");
    Music("Village");
    co_await FirstWordsAtHome(leo, 1, Sleepy, GameConfig::GetHeQianBoySound());

    // A knock, and a grumble from somebody who was nearly asleep.
    Sound(GameConfig::GetQiaoMenSound());
    // Sounds are started without waiting, so the knock is heard while its narration is being read.
    // The grumble below works the same way.
    co_await Narration(2);
    Sound(GameConfig::GetAngryBoySound());
    co_await Narration(3, {.afterTap = 0});
    // Mira is placed from Leo's position, 1.5 units down z, and a second passes before the picture
    // fades back with her already there.
    const Actor mira = Stage(Cast::MeiLa, leo.Pos() + Vec3(0, 0, -1.5f)).Face(leo).Do("bai");
    co_await Seconds{1};
    co_await FadeBack();
    BarsIn();
    Listener(leo, 1, Happy, 0);
    co_await Seconds{0.5f};

    leo.Face(mira, 1);
    co_await Line(mira, 4, Happy, 4, {.sound = GameConfig::GetHelloGirlSound()});
    co_await Line(leo, 1, Happy, 5,
                  {.first = {{mira, "idle"}, {leo, "laughter"}}, .sound = GameConfig::GetHelloBoySound()});
    co_await Line(mira, 4, Happy, 6,
                  {.first = {{leo, "idle"}, {mira, "Take"}}, .sound = GameConfig::GetSmileGirlSound(), .afterTap = 0});
    ClearPortraits({1, 4});
    // Both go back to idle here, since no later line would end Mira's Take pose before the supper
    // scene.
    Pose({{leo, "idle"}, {mira, "idle"}});
    BarsOut();
    Music("happy");
    BlackIn();
    co_await Seconds{1};

    // Halfway through the soup.
    co_await AnswerTheCall(leo, 7, 8, /*ringsBefore=*/true);
    Listener(leo, 1, Happy, 0);
    co_await Seconds{0.5f};
    // Hayley is on the telephone, so she is given as a Cast value and no actor is staged. She
    // borrows slot 4, which Mira left empty.
    co_await Line(Cast::HaiYa, 4, Happy, 9, {.sound = GameConfig::GetHelloGirlSound()});
    co_await LeoSays(leo, Happy, 10);
    co_await Line(Cast::HaiYa, 4, Happy, 11, {.sound = GameConfig::GetWaOhGirlSound(), .afterTap = 0});
    ClearPortraits({1, 4});
    BarsOut();
    // HangUp comes before the picture goes black, so Leo is seen ending the call.
    HangUp(leo);
    co_await Seconds{0.5f};
    BlackIn();
    co_await Seconds{1};

    co_await Narration(12);
    co_await Narration(13, {.afterTap = 1});
    co_await FadeBack();
    BarsIn();
    // Mira takes slot 4 back, now that Hayley's portrait has been cleared from it.
    Listener(mira, 4, Happy, 0);
    co_await Seconds{0.5f};
    co_await Line(leo, 1, Happy, 14, {.first = {{leo, "dissatisfied"}}});
    co_await Line(mira, 4, Happy, 15,
                  {.first = {{leo, "idle"}, {mira, "applaud"}}, .sound = GameConfig::GetSmileGirlSound()});
    co_await Line(leo, 1, Happy, 16, {.first = {{leo, "laughter"}, {mira, "idle"}}, .afterTap = 0.3f});
    // Slots 1 and 4 are the two in use here, Leo's and Mira's.
    co_await Curtain({1, 4}, 0.1f);
    co_await Finish();
}

}  // namespace tamwick
