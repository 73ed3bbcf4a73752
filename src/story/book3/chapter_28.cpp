/*
 * Plays one indoor conversation as a single coroutine, from top to bottom: the house is entered,
 * three figures are sent to their seats, and two narrations lead into the dialogue. Whatever is
 * awaited holds the script up, while the sittings are only started, so they run on beside the
 * waits that follow. Narrations and spoken lines share one run of text numbers, 1 to 13.
 */
#include "story/script/indoor_chapter.h"

namespace tamwick {

// Over tea in Mira's front room, Hayley explains why the spring needs a famous guest.
class GuidePlotTestMgr_p28 final : public Guide<GuidePlotTestMgr_p28, IndoorChapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p28, "28");

namespace {
constexpr int kFrontRoom = 1, kSofa = 140, kArmchairs = 133;
}  // namespace

Sequence GuidePlotTestMgr_p28::CorBeginPlay() {
    co_await Open("P28");
    co_await EnterHouse(2, kFrontRoom);
    const Vec3 hers = FurniturePos(kArmchairs);
    HouseCamera(hers + Vec3(-0.5f, 0.2f, -1.2f), {.angle = 230, .height = 0.4f, .zoom = 7, .seconds = 0.5f});
    const Actor mira = Stage(Cast::MeiLa, hers);
    // Divides whatever scale she already has, so 1.1 would become 1 and 1 would become about 0.91.
    mira->m_NPC->SetLocalScale(mira->m_NPC->LocalScale() / 1.1f);
    const Actor leo = Stage(Cast::Leo, FurniturePos(kSofa));
    const Actor hayley = Stage(Cast::HaiYa, hers);
    // The half-second waits stagger the sittings: Hayley at 0 s, Leo at 0.5 s, Mira at 1 s. Places
    // 0 and 1 keep the last two apart on the same sofa.
    Start(Sit(hayley, kArmchairs, 1));
    co_await Seconds{0.5f};
    Start(Sit(leo, kSofa, 0));
    co_await Seconds{0.5f};
    Start(Sit(mira, kSofa, 1));
    co_await Narration(1);
    co_await Narration(2, {.afterTap = 1});
    co_await FadeBack();
    BarsIn();
    co_await Seconds{0.6f};
    // Portrait slots 3 and 4 are filled before the talk; Hayley's slot 1 comes with her first
    // line.
    Listener(leo, 3, Normal);
    Listener(mira, 4, Normal);
    co_await Seconds{0.6f};

    co_await Line(hayley, 1, Normal, 3, {.bubble = {}});
    co_await Line(leo, 3, Normal, 4, {.bubble = {}});
    co_await Line(hayley, 1, Normal, 5, {.bubble = {}});
    co_await Line(mira, 4, Sleepy, 6, {.bubble = {}});
    co_await Line(hayley, 1, Happy, 7, {.sound = GameConfig::GetSmileGirlSound(), .bubble = {}});
    co_await Line(mira, 4, Cry, 8, {.bubble = {}});
    co_await Line(leo, 3, Happy, 9, {.bubble = {}});
    co_await Line(hayley, 1, Happy, 10, {.bubble = {}});
    co_await Line(mira, 4, Normal, 11, {.bubble = {}});
    co_await Line(leo, 3, Happy, 12, {.bubble = {}});
    co_await Line(hayley, 1, Happy, 13, {.bubble = {}, .afterTap = 0});
    HidePortraits({1, 3, 4});
    co_await Seconds{0.5f};
    BarsOut();
    co_await Seconds{0.5f};
    co_await IndoorFinish();
}

}  // namespace tamwick
