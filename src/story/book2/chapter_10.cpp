#include "story/script/chapter.h"

namespace tamwick {

// A sleepless night, now that the trains run. So far only its opening line is told.
class GuidePlotTestMgr_p10 final : public Guide<GuidePlotTestMgr_p10, Chapter> {
    Sequence CorBeginPlay() override;
};
TAMWICK_CHAPTER(GuidePlotTestMgr_p10, "10");

Sequence GuidePlotTestMgr_p10::CorBeginPlay() {
    co_await Open("P10");
    co_await Narration(1);
    // TODO(story): Leo lies awake; MeiLa calls, upset
    co_await Finish({.alreadyBlack = true});
}

}  // namespace tamwick
