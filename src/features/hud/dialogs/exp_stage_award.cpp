/*
 * Queues passed stages in m_Unpaid and plays them front first: the bar fills, the chest opens, and
 * the claim grants the award. PlayChest appends to the queue and starts CorPlayChests if it is
 * idle; CorPlayChest then waits until OnClaim has taken its entry off the front. An award is drawn
 * when its stage is queued, so SettleAwards can pay what is left without the animation. An entry
 * leaves the queue before its items are granted, which keeps one award from being paid twice.
 */
#include "features/hud/dialogs/exp_stage_award.h"

#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "features/hud/dialogs/items_in_chest.h"
#include "features/hud/uip_main_game_menu.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "player/level_config.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// The roll runs from 0 up to and including 99 999 998.
constexpr int kRollRange = 99'999'999;

bool NoChestIsUp() { return !UISystem::GetUIPage<UIPItemsInChest>(); }

}  // namespace

ItemIDAndNumUnit UIPExpStageAward::GetExpStageAwardItem(ItemIDAndNumUnit chestItem) {
    const ItemConfigUnit* chest = ItemConfigMgr::GetItemConfigUnit(chestItem.m_ItemId);
    if (!chest || !chest->IsChestOr()) return chestItem;
    return DrawStageAward(*chest, static_cast<uint32_t>(Random::Range(0, kRollRange)));
}

// The stage chests keep a draw of their own, apart from the item table's: it weighs the leading entries up to the
// first that names no item or no count, and walks them with the roll taken modulo their total weight.
ItemIDAndNumUnit UIPExpStageAward::DrawStageAward(const ItemConfigUnit& chest, uint32_t roll) {
    const size_t most = std::min(chest.m_LuckyHarvestList.size(), chest.m_WeightList.size());
    size_t count = 0;
    uint32_t sum = 0;
    for (; count < most && chest.m_LuckyHarvestList[count].IsValid(); ++count) {
        sum += static_cast<uint32_t>(chest.m_WeightList[count]);
    }
    // Weights 10, 30 and 60 add up to 100, so a roll of 235 becomes 35: the running total 10 is
    // not above it, 40 is, and the second entry is drawn. A zero sum skips the modulo, which would
    // divide by zero, and the walk then finds nothing.
    const uint32_t k = sum == 0 ? roll : roll % sum;
    uint32_t total = 0;
    for (size_t i = 0; i < count; ++i) {
        total += static_cast<uint32_t>(chest.m_WeightList[i]);
        if (total > k) return chest.m_LuckyHarvestList[i];
    }
    return {};
}

bool UIPExpStageAward::SettleAwards() {
    const auto page = UISystem::GetUIPage<UIPExpStageAward>();
    if (!page || page->m_Unpaid.empty()) return false;
    // Stopped first, as the sequence reads the front of the queue that is emptied next.
    page->m_Playing.Stop();
    for (const PassedStage& stage : std::exchange(page->m_Unpaid, {})) {
        if (stage.m_Award.IsValid())
            ItemMgr::instance().AddItem(stage.m_Award.m_ItemId, stage.m_Award.m_ItemNum, true, true);
    }
    return true;
}

void UIPExpStageAward::OnCreateChild() { m_Bar.Bind(*this); }

void UIPExpStageAward::OnShow() {
    if (const ExpLvlConfigUnit* level = PlayerLevelRow()) ShowBarOf(*level, ExpWithin(*level));
}

void UIPExpStageAward::ShowBarOf(const ExpLvlConfigUnit& level, int expWithin) {
    m_ShownLevel = &level;
    m_Bar.ShowLevel(level);
    m_Bar.Fill()->SetFillAmount(0);
    m_Bar.MakeChests(level, expWithin);
}

void UIPExpStageAward::PlayChest(int chestIdx, ItemIDAndNumUnit expRewardItem, float delay) {
    const ExpLvlConfigUnit* level = PlayerLevelRow();
    if (!level) return;
    m_Unpaid.push_back({level, ExpWithin(*level), chestIdx, GetExpStageAwardItem(expRewardItem), delay});
    CloseUnpaidChests();
    // A sequence that is already running reaches the new entry through its own loop.
    if (!m_Playing.Running()) m_Playing = Start(CorPlayChests());
}

// An entry that is opened but not yet claimed is passed over, so that queuing another stage does
// not shut its chest again. Entries of another level have no chest on the bar shown.
void UIPExpStageAward::CloseUnpaidChests() {
    for (const PassedStage& stage : m_Unpaid) {
        const Ref<Node> chest = stage.m_Level == m_ShownLevel ? m_Bar.Chest(stage.m_ChestIdx) : nullptr;
        if (chest && !stage.m_Opened) StageBar::SetOpened(chest, false);
    }
}

Sequence UIPExpStageAward::CorPlayChests() {
    while (!m_Unpaid.empty()) co_await CorPlayChest(m_Unpaid.front());
    AnimationHide();
}

// The stage comes by value because OnClaim removes the queue's entry while this sequence is still
// waiting.
Sequence UIPExpStageAward::CorPlayChest(PassedStage stage) {
    if (stage.m_Level != m_ShownLevel) {
        ShowBarOf(*stage.m_Level, stage.m_ExpWithin);
        CloseUnpaidChests();
    }
    const Ref<Image> fill = m_Bar.Fill();
    Tween::Value(fill, fill->FillAmount(), StageBar::FillFor(*stage.m_Level, stage.m_ExpWithin), stage.m_Delay,
                 [fill](float amount) { fill->SetFillAmount(amount); });
    co_await Seconds{stage.m_Delay};
    // Opening a chest page while another is up would claim and delete the earlier one.
    co_await Until{NoChestIsUp};

    const Ref<Node> chest = m_Bar.Chest(stage.m_ChestIdx);
    const Vec3 from = (chest ? chest->Child("ImgChest") : fill->NodeRef())->Position();
    const auto contents = UIPItemsInChest::ShowWithDataFromUIPos(from, stage.m_Award.m_ItemId, stage.m_Award.m_ItemNum,
                                                                 GameConfig::GetString("UIPItemsInChest.Tip1"),
                                                                 {this, &UIPExpStageAward::OnClaim});
    if (chest) StageBar::SetOpened(chest, true);
    // Marked on the queue's entry, since `stage` is only a copy.
    m_Unpaid.front().m_Opened = true;
    // Without a valid award no page opens and no claim will come, so the entry is dropped here.
    if (!contents) m_Unpaid.pop_front();
    co_await Until{[this] { return m_Unpaid.empty() || !m_Unpaid.front().m_Opened; }};
}

void UIPExpStageAward::OnClaim(const std::vector<ItemIDAndNumUnit>& items, const std::vector<Ref<Node>>& cells) {
    if (m_Unpaid.empty()) return;  // settled already
    m_Unpaid.pop_front();
    for (size_t i = 0; i < items.size(); ++i) {
        ItemMgr::instance().AddItemAndPlayUIEffect(
            items[i].m_ItemId, items[i].m_ItemNum,
            {.from = FlyFrom::Icon(cells[i]->Position()), .ignoreCapacity = true});
    }
}

void UIPExpStageAward::OnHide() {
    if (const auto hud = UIRootMgr::PAGE_MAIN_GAME_MENU) hud->RefreshStageExpFlag();
    UISystem::DeleteUIPage(this);
}

}  // namespace tamwick
