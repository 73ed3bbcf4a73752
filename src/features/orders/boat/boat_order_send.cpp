/*
 * Sends the boat off, on the player's word or when its time runs out, and credits what it earned.
 * Send pays the group bonuses, closes the order and draws the next. A full load also rolls chest,
 * time and collection prizes into a G2C_BoatOrderSend record, which OnRecvBoatOrderSend credits.
 * The totals gathered on the way feed the sequence held in m_Awards: CorFullBoatAwards shows its
 * pages and ends in CorPartialAwards, while a part load goes straight to the latter. A boat that
 * timed out pays nothing and starts neither.
 */
#include "engine/base/random.h"
#include "features/collections/collection_config.h"
#include "features/collections/collection_mgr.h"
#include "features/hud/dialogs/items_in_chest.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/boat/boat_order_building.h"
#include "features/orders/boat/boat_order_config.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "features/progression/wonders/effect_config.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "fx/audio/game_sounds.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "items/items_award_page.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "ui/ui_system.h"

// A boat pays everything it earns as it leaves, so that nothing is lost by quitting while the award pages show;
// the pages that follow fly the icons of what is already in the barn and the purse.
namespace tamwick {
namespace {

int PlayerLevel() { return static_cast<int>(PlayerMgr::instance().pLvl()); }

const ItemConfigUnit* Known(const ItemIDAndNumUnit& item) {
    // Null for an id of 0 or less as well as for an id the config lacks, so callers drop empty
    // prize slots with one test.
    return item.m_ItemId > 0 ? ItemConfigMgr::GetItemConfigUnit(item.m_ItemId) : nullptr;
}

FlyFrom FromBoatEntry() {
    // Without the main menu, or without its boat button, the flight gets a default origin instead
    // of a position.
    if (!UIRootMgr::PAGE_MAIN_GAME_MENU) return {};
    const Ref<Node> entry = Hud().pBtnBoatOrderEntry();
    return entry ? FlyFrom::Icon(entry->Position()) : FlyFrom{};
}

// Already granted: only the flight is left. Experience would count again when its star lands, so it has none.
void ShowGranted(const ItemIDAndNumUnit& item, FlyFrom from, float delay = 0, bool exAward = false) {
    if (item.m_ItemId == ItemId::Exp) return;
    ItemMgr::instance().AddItemAndPlayUIEffect(
        item.m_ItemId, item.m_ItemNum,
        {.from = from, .ignoreCapacity = true, .delayShow = delay, .onlyEffect = true, .exAward = exAward});
}

// While a slot holds the wonder's effect, and the wonder stands finished in the town.
float GemChanceOfTheWonder() {
    // The active slot is checked first, then that the building exists and is finished; failing any
    // of these adds no chance.
    if (!MiracleMgr::instance().IsActive(EffectId::BoatGem)) return 0;
    const int wonderId = BuildingConfigMgr::GetBuildingConfigIdByEffectId(EffectId::BoatGem);
    const Ref<Building> wonder = BuildingMgr::instance().GetBuildingByConfigId(wonderId);
    if (!wonder || !wonder->pIsBuildCompleteCheck) return 0;
    return EffectConfigMgr::GetEffectDataByEffectId(EffectId::BoatGem);
}

}  // namespace

void BoatOrderMgr::Send(bool timeOut, float timeOutTimeOffset) {
    // m_IsSetOut makes a second call for the same order do nothing, so a tap and a timeout cannot
    // both pay.
    if (!m_Data || m_Data->m_IsSetOut) return;
    // Read before anything is raised or refilled, so every later decision uses the count the boat
    // left with.
    const int complete = m_CurrGroupLoadedNum;
    // Raised while m_IsSetOut is still false and the order unchanged, so listeners see the boat as
    // it was loaded.
    Sending.Raise();

    // These totals are shared with the award sequence, and one from the previous boat may still be
    // running. It is stopped here so that it cannot read or clear the new boat's sums; its goods
    // were credited before it started.
    m_CoinTotalAdd = m_BoatPointTotalAdd = m_BoatPointExAdd = 0;
    m_ChestItemTotalAdd.clear();
    m_TimeBonusItemTotalAdd.clear();
    m_Awards.Stop();
    if (BoatOrderBuilding::instance) BoatOrderBuilding::instance->StartSail();

    if (!timeOut) {
        PayGroupBonuses(complete);
        PlayerMgr& player = PlayerMgr::instance();
        if (complete == GROUP_COUNT) {
            // A full boat adds to both the streak and the total, while a part load sends the
            // streak back to 0. A boat that timed out skips this block, so it neither extends nor
            // breaks the streak.
            player.AddRecordsCnt(ERecordsType::ContinueSendFullCargoShipCount, 1);
            player.AddRecordsCnt(ERecordsType::SendFullCargoShipCount, 1);
        } else {
            player.SetRecords(ERecordsType::ContinueSendFullCargoShipCount, 0);
        }
        player.AddRecordsCnt(ERecordsType::SendCargoShipCount, 1);
    }

    const uint64_t now = GameConfig::GetGameTimestamp();
    const int64_t sentOrderId = m_Data->m_OrderId;
    const uint64_t orderBeginTime = m_Data->m_OrderBeginTime;
    m_Data->m_IsSetOut = true;
    m_Data->m_RefreshBeginTime = now;
    // A negative offset says how long ago the time ran out: -120 puts the refresh start 120
    // seconds before now. The comparison with now keeps the unsigned subtraction from wrapping,
    // and any other offset leaves the start at now.
    if (timeOut && timeOutTimeOffset < 0) {
        const auto late = static_cast<uint64_t>(-timeOutTimeOffset);
        m_Data->m_RefreshBeginTime = late < now ? now - late : 0;
    }
    // The next order must be drawn first, because FillNextOrderNeed works for the order just
    // stored.
    m_Data->m_NextOrderId = DrawNextOrder();
    FillNextOrderNeed();

    // True only for a part load the player sent; a full boat and a timeout both pass false.
    Sailed.Raise(!timeOut && complete < GROUP_COUNT);
    // The member is emptied before the page closes, so whatever ClosePage sets off no longer finds
    // it there.
    if (const Ref<UIModalPage> tips = std::exchange(m_PageNPCTips, nullptr); tips && tips->pVisible()) {
        tips->ClosePage();
    }

    if (!timeOut && complete < GROUP_COUNT) {
        m_Awards = Start(CorPartialAwards());
    } else if (!timeOut) {
        // The record is built here and passed straight to OnRecvBoatOrderSend, in the wire format.
        // Item ids are narrowed to 16 bits, so they must stay below 65536.
        wire::G2C_BoatOrderSend result{.m_OrderId = static_cast<int32_t>(sentOrderId)};
        if (const BoatChestBonusConfigUnit* chest = BoatOrderConfigMgr::GetChestBonusConfigUnitByWeight()) {
            for (int i = 0; i < 3; ++i) {
                result.m_ItemInChest[i] = {static_cast<uint16_t>(chest->m_Award[i].m_ItemId),
                                           chest->m_Award[i].m_ItemNum};
            }
        }
        // Signed 64-bit arithmetic lets a late boat come out negative instead of wrapping. With a
        // stay of 1000, a start at 5000 and now at 5400, 600 seconds are left; at 6000 it is 0 and
        // there is no time bonus.
        const auto left = static_cast<int32_t>(static_cast<int64_t>(BasicConfigMgr::BOAT_STAY_TIME) +
                                               static_cast<int64_t>(orderBeginTime) - static_cast<int64_t>(now));
        if (left >= 1) {
            const float gemChanceAdd = GemChanceOfTheWonder();
            ItemIDAndNumUnit gem;
            if (const BoatTimeBonusConfigUnit* band =
                    BoatOrderConfigMgr::GetTimeBonusConfigUnitByTime(left, gemChanceAdd, gem)) {
                for (int i = 0; i < 2; ++i) {
                    result.m_ItemTimeBouns[i] = {static_cast<uint16_t>(band->m_Reward[i].m_ItemId),
                                                 band->m_Reward[i].m_ItemNum};
                }
            }
            // The lookup by time also fills gem, which is copied even if no band was found; Known
            // later drops it if it names no item.
            result.m_ItemGem = {static_cast<uint16_t>(gem.m_ItemId), gem.m_ItemNum};
        }
        // Each full boat without a collection item raises the chance for the next. With a base of
        // 0.1 and a step of 0.05, three misses in a row make it 0.25, and a hit starts again from
        // 0.1.
        const float chance =
            BasicConfigMgr::BOAT_COLLECTION_REWARD_RATE +
            BasicConfigMgr::BOAT_COLLECTION_REWARD_RATE_INCR * static_cast<float>(m_Data->m_NotGetCollectableItemTimes);
        if (Random::Value() <= chance) {
            result.m_CollectableItemId =
                static_cast<uint16_t>(CollectionConfigMgr::CreateNewCollectionItem(CAWAY_BOAT, m_Data->m_SerialId));
            m_Data->m_NotGetCollectableItemTimes = 0;
        } else {
            m_Data->m_NotGetCollectableItemTimes += 1;
        }
        OnRecvBoatOrderSend(result);
    }

    GameConfig::PlayGameSound(GameConfig::GetBigBoatStartSailSound());
    if (UIRootMgr::PAGE_MAIN_GAME_MENU) Hud().HideBtnBoatOrderEntryTick();
    if (BoatOrderBuilding::instance) BoatOrderBuilding::instance->HideCanLoadTip();
    // Comes last, when the order is marked as gone and the next one is stored.
    RefreshByData();
}

int BoatOrderMgr::DrawNextOrder() {
    // Passing the order just sent asks for a different one; the 0 in the second try excludes none.
    const BoatOrderConfigUnit* next = BoatOrderConfigMgr::GetNewOrder(PlayerLevel(), m_Data->m_OrderId);
    // With a single order for the level, the boat brings that one again rather than none.
    if (!next) next = BoatOrderConfigMgr::GetNewOrder(PlayerLevel(), 0);
    // 0 means that the player's level has no order at all.
    return next ? next->m_Id : 0;
}

// Bonus n goes with the nth complete group, whichever groups those are.
void BoatOrderMgr::PayGroupBonuses(int completeGroups) {
    // With rows 1 and 3 complete the count is 2, so entries 0 and 1 are paid and entry 2 is not.
    for (int n = 0; n < std::min(completeGroups, GROUP_COUNT); ++n) {
        for (const ItemIDAndNumUnit& entry : m_Fill.m_GroupBonus[n].m_Award) {
            const ItemConfigUnit* item = Known(entry);
            if (!item || entry.m_ItemNum <= 0) continue;
            // Only coins and boat points are paid from these bonuses; an item of another type is
            // passed over.
            if (item->m_Type == EItemType::Coin) {
                m_CoinTotalAdd += entry.m_ItemNum;
            } else if (item->IsBoatPoint()) {
                AddBoatPoint(entry.m_ItemNum);
                m_BoatPointTotalAdd += entry.m_ItemNum;
            }
        }
    }
    // Points were credited in the loop, but coins are paid as one sum: bonuses of 100 and 200
    // reach the story tasks as a single 300. With no coins the tasks are not called.
    if (m_CoinTotalAdd <= 0) return;
    PlayerMgr::instance().AddCoin(m_CoinTotalAdd, /*refreshUI=*/false);
    StoryTaskMgr::instance().CheckStoryTaskAndNotifyOnGetCoinByBigBoatOrder(m_CoinTotalAdd);
}

void BoatOrderMgr::Credit(const ItemIDAndNumUnit& entry, std::vector<ItemIDAndNumUnit>& shown, bool extraPoints) {
    const ItemConfigUnit* item = Known(entry);
    if (!item || entry.m_ItemNum <= 0) return;
    if (item->IsBoatPoint()) {
        AddBoatPoint(entry.m_ItemNum);
        m_BoatPointTotalAdd += entry.m_ItemNum;
        // Extra points are counted in both sums, so m_BoatPointExAdd is always a part of
        // m_BoatPointTotalAdd, which CorPartialAwards relies on when it splits them.
        if (extraPoints) m_BoatPointExAdd += entry.m_ItemNum;
        // Points stay out of the shown list, because they fly later from the two sums and not from
        // an award page.
        return;
    }
    ItemMgr::instance().AddItem(entry.m_ItemId, entry.m_ItemNum, /*ignoreCapacity=*/true);
    // A collectable goes into the collection as well as the barn, filed under the serial of the
    // current boat.
    if (item->IsCollectable() && m_Data) {
        CollectionMgr::instance().AddNewCollectionItem(entry.m_ItemId, CAWAY_BOAT, m_Data->m_SerialId);
    }
    shown.push_back(entry);
}

void BoatOrderMgr::OnRecvBoatOrderSend(const wire::G2C_BoatOrderSend& result) {
    const auto unit = [](const wire::ItemStack& stack) {
        return ItemIDAndNumUnit{static_cast<int>(stack.m_Id), static_cast<int>(stack.m_Num)};
    };
    for (const wire::ItemStack& entry : result.m_ItemInChest) Credit(unit(entry), m_ChestItemTotalAdd, true);
    if (result.m_CollectableItemId != 0) Credit({result.m_CollectableItemId, 1}, m_ChestItemTotalAdd, true);
    for (const wire::ItemStack& entry : result.m_ItemTimeBouns) Credit(unit(entry), m_TimeBonusItemTotalAdd, true);
    // Cleared first, so that a gem from an earlier boat is not marked on this one's page. It takes
    // an id only if there is a gem and the wonder's effect is active.
    EX_AWARD_GEM = 0;
    const ItemIDAndNumUnit gem = unit(result.m_ItemGem);
    if (Known(gem)) {
        if (MiracleMgr::instance().IsActive(EffectId::BoatGem)) EX_AWARD_GEM = gem.m_ItemId;
        Credit(gem, m_TimeBonusItemTotalAdd, false);
    }
    m_SentSerialId = m_Data ? m_Data->m_SerialId : 0;
    // Started after the last Credit, since the sequence reads the lists and sums filled above.
    m_Awards = Start(CorFullBoatAwards());
}

Sequence BoatOrderMgr::CorFullBoatAwards() {
    if (!m_ChestItemTotalAdd.empty()) {
        const auto claim = [](const UIPItemsInChest::Items& items, const std::vector<Ref<Node>>& cells) {
            for (size_t i = 0; i < items.size(); ++i) {
                // There may be fewer cells than items, or a cell may be gone; such an item flies
                // from the default origin.
                const FlyFrom from = i < cells.size() && cells[i] ? FlyFrom::Icon(cells[i]->Position()) : FlyFrom{};
                ShowGranted(items[i], from);
            }
        };
        // Holding the page and checking it every 0.2 seconds keeps the next award from opening
        // over it. If no page was made, the sequence moves on at once.
        const Ref<UIPItemsInChest> chest = UIPItemsInChest::ShowWithData(m_ChestItemTotalAdd, "", {Forever, claim});
        while (chest && chest->pVisible()) co_await RealSeconds{0.2f};
    }
    // Raised even when there was no chest to show, so listeners hear it for each full boat whose
    // sequence gets this far.
    AwardsShown.Raise();

    if (m_TimeBonusItemTotalAdd.empty()) {
        co_await RealSeconds{1.5f};
    } else {
        const Ref<UIPItemsAwardShow> page = UISystem::CreateAndGetUIPage<UIPItemsAwardShow>();
        page->ShowWithData(m_TimeBonusItemTotalAdd, GameConfig::GetString("Common.T100"), EX_AWARD_GEM,
                           /*alreadyGranted=*/true);
        // Reset once the page has been given the id, so the mark serves one showing.
        EX_AWARD_GEM = 0;
        while (page && page->pVisible()) co_await RealSeconds{0.2f};
        co_await RealSeconds{1.5f};
    }
    // Cleared only after both pages have closed; the coin and point sums are still needed by the
    // sequence below.
    m_ChestItemTotalAdd.clear();
    m_TimeBonusItemTotalAdd.clear();
    co_await CorPartialAwards();
}

Sequence BoatOrderMgr::CorPartialAwards() {
    co_await RealSeconds{0.5f};
    if (m_CoinTotalAdd > 0) {
        ShowGranted({ItemId::Coin, m_CoinTotalAdd}, FromBoatEntry());
        co_await RealSeconds{0.5f};
    }
    if (m_BoatPointTotalAdd > 0) {
        // With 30 points from group bonuses and 20 from the chest, the total is 50 and the extra
        // part 20, so 30 fly first and the 20 follow 1.1 seconds later.
        const int plain = m_BoatPointTotalAdd - m_BoatPointExAdd;
        if (plain > 0) ShowGranted({ItemId::BoatPoint, plain}, FromBoatEntry());
        if (m_BoatPointExAdd > 0) ShowGranted({ItemId::BoatPoint, m_BoatPointExAdd}, FromBoatEntry(), 1.1f, true);
    }
    // Everything was credited before the flights, so zeroing the sums loses nothing; the upload
    // then begins from the finished state.
    m_CoinTotalAdd = m_BoatPointTotalAdd = m_BoatPointExAdd = 0;
    NetCodeMgr::instance().BeginUploadGameData();
}

}  // namespace tamwick
