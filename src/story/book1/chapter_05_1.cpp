/*
 * Plays a short waking scene and then a phone call in the same home set. The caller is not staged:
 * her lines name a Cast entry where the others pass an Actor. The phone is a separate node, which
 * the script itself removes after the call.
 */
#include "story/script/chapter.h"

namespace tamwick {

// Carol rings: the captain's orders are running late.
class GuidePlotTestMgr_p5_1 final : public Guide<GuidePlotTestMgr_p5_1, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p5_1, "5_1");

Sequence GuidePlotTestMgr_p5_1::CorBeginPlay() {
    co_await Open("P5_1");
    const Actor leo = Stage(Cast::Leo, Tile(27, 36)).Face(Tile(27, 35)).Do("headache");
    Props("Plot_LeoHome", 24, 34);
    Camera(leo, 0.5f, 0.5f);
    co_await Seconds{0.5f};
    co_await FadeBack();
    Camera(leo, 0.3f);
    co_await Seconds{1};
    BarsIn();
    co_await Seconds{1};
    co_await Line(leo, 1, Happy, 1, {.afterTap = 0});
    ClearPortraits({1});
    leo.Do("idle");
    Music("beiZhua");
    co_await FadeAway();

    // The rings use texts 2 and 3, so the talk goes on at 4.
    co_await PhoneRings(2, 3);
    // Keep the returned node, as it is needed to destroy the phone later. The pose tel1 gets 0.4
    // seconds before tel2 replaces it.
    const Ref<Node> phone = leo.Do("tel1").Hold("handle04");
    co_await Seconds{0.4f};
    leo.Do("tel2");
    Listener(leo, 1, Happy);
    co_await Seconds{0.5f};

    co_await Line(Cast::KaLuoEr, 4, Normal, 4, {.beforeTap = 1.5f});
    co_await Line(leo, 1, Happy, 5);
    co_await Line(Cast::KaLuoEr, 4, Normal, 6, {.beforeTap = 1.5f});
    co_await Line(leo, 1, Happy, 7, {.afterTap = 0});
    ClearPortraits({1, 4});
    co_await Seconds{0.5f};
    phone->Destroy();
    leo.Do("idle");
    co_await Seconds{0.7f};
    co_await Seconds{0.2f};
    BarsOut();
    co_await Seconds{0.5f};
    co_await Finish();
}

}  // namespace tamwick
