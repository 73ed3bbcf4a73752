/*
 * Keeps one list of blocks and timers: an entry with a page blocks input, one without only counts
 * time. Both are added by PushBlock and removed by End, which also deletes the page. CheckFinish
 * has to be called with the elapsed time, or no entry runs out.
 */
#include "ui/page/block_op.h"

#include "engine/base/log.h"
#include "ui/ui_system.h"

namespace tamwick {

uint32_t UIBlockOP::Begin(float time, Action callback, int callerTag) {
    const auto page = UISystem::AtomCreateAndGetUISysPage<UIPageCore>(SYS_BLOCK_DLG_PAGENAME);
    if (!page) {
        Log::Error("[UIBlockOP] Can not create page:{}", SYS_BLOCK_DLG_PAGENAME);
        return 0;
    }
    return PushBlock(page, time, std::move(callback), callerTag);
}

uint32_t UIBlockOP::BeginNoBlock(float time, Action callback) { return PushBlock({}, time, std::move(callback)); }

uint32_t UIBlockOP::PushBlock(const Ref<UIPageCore>& page, float time, Action callback, int callerTag) {
    const uint32_t id = GenID();
    mBlockList.push_back(
        {.mID = id, .mPage = page, .mBlockTime = time, .mCallback = std::move(callback), .mCallerTag = callerTag});
    if (page) page->Show();
    return id;
}

uint32_t UIBlockOP::GenID() {
    // Draws again while a listed entry has the id, since End removes the first match.
    uint32_t id = mIDGenerator.New();
    while (std::ranges::count(mBlockList, id, &BlockInfo::mID) > 0) id = mIDGenerator.New();
    return id;
}

void UIBlockOP::End(uint32_t id) {
    const auto block = std::ranges::find(mBlockList, id, &BlockInfo::mID);
    if (block == mBlockList.end()) return;
    // Copied out first, because erasing destroys the entry that `block` points to.
    const auto page = block->mPage;
    mBlockList.erase(block);
    UISystem::DeleteUIPage(page);
}

void UIBlockOP::EndAllBlock() {
    // Goes through a copy, since End erases from mBlockList.
    for (const BlockInfo& block : std::vector(mBlockList)) {
        if (block.mPage) End(block.mID);
    }
}

bool UIBlockOP::IsBlock() const {
    return std::ranges::any_of(mBlockList, [](const BlockInfo& block) { return static_cast<bool>(block.mPage); });
}

bool UIBlockOP::IsBlockedBy(int callerTag) const {
    return std::ranges::any_of(
        mBlockList, [callerTag](const BlockInfo& block) { return block.mPage && block.mCallerTag == callerTag; });
}

void UIBlockOP::CheckFinish(float deltaTime) {
    std::vector<BlockInfo> finished;
    for (BlockInfo& block : mBlockList) {
        if (block.mBlockTime == UNTIL_ENDED) continue;
        block.mElapsedTime += deltaTime;
        // Only collected here, because End and the callbacks may change mBlockList during the
        // loop. Each entry is ended before its callback, so it no longer counts in IsBlock by
        // then.
        if (block.mElapsedTime >= block.mBlockTime) finished.push_back(block);
    }
    for (const BlockInfo& block : finished) {
        End(block.mID);
        block.mCallback();
    }
}

void UIBlockOP::DoDestroy() {
    mIDGenerator.Reset();
    // Deletes the pages of the blocks; clearing the list afterwards drops the timers, without
    // their callbacks.
    EndAllBlock();
    mBlockList.clear();
}

}  // namespace tamwick
