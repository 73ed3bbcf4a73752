#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/callback.h"
#include "foundation/id_generator.h"

namespace tamwick {

class UIPageCore;

// Blocks all input for a while, each block with a full-screen page of its own. Also a timer on unscaled time.
class UIBlockOP {
public:
    static constexpr std::string_view SYS_BLOCK_DLG_PAGENAME = "UIPSysBlockOP";
    static constexpr float UNTIL_ENDED = 0;

    // Gives the block's id, or 0 on failure. The callback runs only when the time runs out, not on End. The caller's
    // tag is only kept, to tell whose block is up.
    uint32_t Begin(float time, Action callback = {}, int callerTag = 0);
    // A timer that blocks nothing.
    uint32_t BeginNoBlock(float time, Action callback);
    void End(uint32_t id);
    // Timers stay.
    void EndAllBlock();
    bool IsBlock() const;
    // Whether a block with this caller's tag is up.
    bool IsBlockedBy(int callerTag) const;

    void CheckFinish(float deltaTime);
    // Drops blocks and timers.
    void DoDestroy();

private:
    struct BlockInfo {
        uint32_t mID = 0;
        Ref<UIPageCore> mPage;
        float mBlockTime = 0;
        Action mCallback;
        float mElapsedTime = 0;
        int mCallerTag = 0;
    };

    uint32_t PushBlock(const Ref<UIPageCore>& page, float time, Action callback, int callerTag = 0);
    uint32_t GenID();

    UIntIDGenerator mIDGenerator;
    std::vector<BlockInfo> mBlockList;
};

}  // namespace tamwick
