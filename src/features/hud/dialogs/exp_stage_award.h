#pragma once

#include <deque>

#include "features/hud/dialogs/stage_bar.h"
#include "foundation/item_unit.h"
#include "ui/page/page_core.h"

namespace tamwick {

struct ItemConfigUnit;

// Opens the chests of passed stages, one after the other, and goes when the last is claimed.
class UIPExpStageAward final : public UIPageCore {
public:
    // `chestIdx` is the stage's index in the current level's lists.
    void PlayChest(int chestIdx, ItemIDAndNumUnit expRewardItem, float delay);
    // What a chest yields: a draw by weight, or the chest itself if it is of another kind. Empty when nothing is drawn.
    static ItemIDAndNumUnit GetExpStageAwardItem(ItemIDAndNumUnit chestItem);
    // That draw for a given roll.
    static ItemIDAndNumUnit DrawStageAward(const ItemConfigUnit& chest, uint32_t roll);
    // Before quitting: pays every chest that is open or waiting. False when nothing was owed.
    static bool SettleAwards();

    void OnCreateChild() override;

private:
    // The level may be over by the time a chest's turn comes, so each remembers its own.
    struct PassedStage {
        const ExpLvlConfigUnit* m_Level = nullptr;
        int m_ExpWithin = 0;
        int m_ChestIdx = 0;
        ItemIDAndNumUnit m_Award;
        float m_Delay = 0;
        bool m_Opened = false;
    };

    void OnShow() override;
    void OnHide() override;
    void ShowBarOf(const ExpLvlConfigUnit& level, int expWithin);
    void CloseUnpaidChests();
    Sequence CorPlayChests();
    Sequence CorPlayChest(PassedStage stage);
    void OnClaim(const std::vector<ItemIDAndNumUnit>& items, const std::vector<Ref<Node>>& cells);

    StageBar m_Bar;
    const ExpLvlConfigUnit* m_ShownLevel = nullptr;
    std::deque<PassedStage> m_Unpaid;
    SequenceHandle m_Playing;
};

}  // namespace tamwick
