/*
 * Runs the indoor steps one after another: entering a house, walking along paths, talking,
 * sitting, changing rooms and leaving. It calls Mask and OpenPage itself in place of Open, and
 * ends by destroying both actors and calling Close.
 */
#include "story/script/indoor_chapter.h"

namespace tamwick {

// For developers: tries the indoor steps in the third sample house. Nothing in the game starts it.
class GuideIndoorTestMgr final : public Guide<GuideIndoorTestMgr, IndoorChapter> {
public:
    GuideIndoorTestMgr() : Guide({.townIsReady = true, .leavesTownLocked = true}) {}

private:
    static constexpr int kSeat = 172;

    Sequence CorBeginPlay() override;
    Sequence Talk(Actor speaker, int slot, Mood mood, std::string text);
};
TAMWICK_CHAPTER(GuideIndoorTestMgr, "indoor_test");

Sequence GuideIndoorTestMgr::CorBeginPlay() {
    // The number completes the asset name: path(2) loads NPCPath/house-test2.
    const auto path = [](int number) { return NPCPathAsset::Load(fmt::format("NPCPath/house-test{}", number)); };
    Mask();
    OpenPage("");
    co_await EnterHouse(3, 1);
    const Actor elder = Stage(Cast::ZhangLao, StartOf(path(2)));
    const Actor leo = Stage(Cast::Leo, StartOf(path(1)));
    HouseCameraFollows(leo, 99999);
    co_await Walk(leo, path(1));
    co_await Talk(leo, 1, Sleepy, "One, two. Is this room on?");
    co_await Talk(Cast::DanNiEr, 4, Normal, "Loud and clear. Now try the seat.");
    Start(Walk(elder, path(2)));
    co_await Walk(leo, path(3));
    co_await Sit(leo, kSeat, 0);

    leo.Detach();
    co_await EnterRoom(4);
    // Both walks run at once. The handle is kept so that the house is left only when the slower
    // walker is done.
    const SequenceHandle elderWalks = Start(Walk(elder, path(4)));
    co_await Walk(leo, path(5));
    co_await elderWalks;
    LeaveHouse();
    co_await Seconds{0.5f};
    leo->DoDestroy();
    elder->DoDestroy();
    Close();
}

// The parameters are taken by value, so they live in the coroutine's own frame and speaker can
// still be used by Unsay after the tap.
Sequence GuideIndoorTestMgr::Talk(Actor speaker, int slot, Mood mood, std::string text) {
    Say(speaker, slot, mood, std::move(text));
    // A text stays up for at least this half second, since the tap is awaited only afterwards.
    co_await Seconds{0.5f};
    co_await Tap();
    Unsay(speaker);
    co_await Seconds{0.5f};
}

}  // namespace tamwick
