#include "drive/soundness.h"

#include <fmt/ranges.h>
#include <map>
#include <set>

#include "drive/target.h"
#include "features/expedition/expedition_config.h"
#include "features/fishing/fishing_config.h"
#include "features/npc/beasts/beast_config.h"
#include "features/npc/guests/guest_visitor_config.h"
#include "features/orders/market/market_config.h"
#include "features/orders/train/train_mgr.h"
#include "features/progression/tech/tech_rules.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/tree/giving_tree_config.h"
#include "foundation/basic_config.h"
#include "foundation/game_helpers.h"
#include "foundation/time_helper.h"
#include "items/item_mgr.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "town/building/building_config.h"

namespace tamwick::Soundness {
namespace {

template <class... Args>
void Require(bool holds, fmt::format_string<Args...> otherwise, Args&&... args) {
    if (!holds) throw DriveFailure(fmt::format(otherwise, std::forward<Args>(args)...));
}

// Counts are stored without a sign, so a negative one comes back huge.
void RequireCount(int64_t count, std::string_view what, int id = 0) {
    Require(count >= 0 && count <= INT32_MAX, "the count of {} {} is {}", what, id, count);
}

// Whether finished or not.
std::multiset<int> GoodsIn(const BuildingUnitData& building) {
    std::multiset<int> goods(building.m_ProducingList.begin(), building.m_ProducingList.end());
    goods.insert(building.m_GoodsDoneList.begin(), building.m_GoodsDoneList.end());
    goods.erase(0);
    goods.erase(BuildingUnitData::NO_SLOT);
    return goods;
}

void CheckCounts(const PlayerDataFromLocal& data) {
    RequireCount(data.coinNum, "item", ItemId::Coin);
    RequireCount(data.diamondNum, "item", ItemId::Diamond);
    RequireCount(data.exp, "item", ItemId::Exp);
    for (const auto& stack : ItemMgr::instance().pItemList()) {
        RequireCount(stack->pCount(), "item", stack->pId);
        const auto saved = std::ranges::find(data.itemList, stack->pId, &GoodsUnitData::m_Id);
        const int64_t savedCount = saved == data.itemList.end() ? 0 : saved->m_Cnt;
        Require(savedCount == stack->pCount(), "item {} is saved as {}", stack->pId, savedCount);
    }
    for (const auto& stack : data.recycleBuildingList) RequireCount(stack.m_Num, "building", stack.m_BuildingId);
    for (const auto& stack : data.furnitureRecycleList) RequireCount(stack.m_Num, "furniture", stack.m_ConfigId);
}

void CheckPlaces(const PlayerDataFromLocal& data) {
    std::map<std::pair<int, int>, int> taken;
    const auto take = [&](int x, int y, int configId) {
        const auto [first, isNew] = taken.emplace(std::pair(x, y), configId);
        Require(isNew, "{} and {} both stand on tile {}, {}", first->second, configId, x, y);
    };
    for (const RoadDataUnit& road : data.roadDataList) take(road.m_PosX, road.m_PosY, road.m_RoadId);

    std::set<uint32_t> buildingIds;
    for (const BuildingUnitData& building : data.buildingList) {
        Require(buildingIds.insert(building.m_Id).second, "two buildings have the id {}", building.m_Id);
        const int size = BuildingConfigMgr::GetNearestBuildingConfigUnit(building.m_Type, building.m_Level)->m_SizeX;
        for (int i = 0; i < size * size; ++i) {
            take(building.m_PosX + i % size, building.m_PosY + i / size, building.m_Type);
        }
    }
    std::set<int> furnitureIds;
    for (const FurnitureUnit& piece : data.furnitureList) {
        Require(furnitureIds.insert(piece.m_Id).second, "two pieces of furniture have the id {}", piece.m_Id);
    }
}

}  // namespace

PlayerDataFromLocal LiveSave() {
    const std::optional<Bytes> blob = GameDataLocalStorge::instance().Write();
    Require(blob.has_value(), "the game gives no save");
    const auto data = GameDataLocalStorge::Read(*blob);
    Require(data.has_value(), "the game cannot read its own save");
    return *data;
}

std::vector<std::string> Holdings(const PlayerDataFromLocal& data) {
    std::vector<std::string> lines;
    const auto add = [&](std::string_view what, const auto&... values) {
        lines.push_back(fmt::format("{} {}", what, std::tie(values...)));
    };
    add("player", data.playerId, data.villageName, data.headIcon, data.settings);
    add("level", data.level, data.exp);
    add("money", data.coinNum, data.diamondNum, data.heartNum);
    add("barn and land", data.barnLvl, data.areaUnlockNum);
    add("task", data.storyTaskId);
    for (const auto& stack : data.itemList) {
        if (stack.m_Cnt > 0) add("item", stack.m_Id, stack.m_Cnt);
    }
    for (const auto& it : data.buildingList) {
        add("building", it.m_Id, it.m_Type, it.m_Level, it.m_PosX, it.m_PosY, GoodsIn(it));
    }
    for (const auto& it : data.recycleBuildingList) add("stored", it.m_BuildingId, it.m_BuildingLvl, it.m_Num);
    for (const auto& it : data.roadDataList) add("road", it.m_RoadId, it.m_PosX, it.m_PosY);
    for (const auto& it : data.furnitureList) {
        add("furniture", it.m_ConfigId, it.m_RoomId, it.m_WallId, it.m_TileX, it.m_TileY, it.m_RotateCnt);
    }
    for (const auto& it : data.furnitureRecycleList) add("stored furniture", it.m_ConfigId, it.m_Num);
    for (const auto& it : data.roomList) add("room", it.m_RoomId, it.m_FloorResId, it.m_WallResId);
    std::ranges::sort(lines);
    return lines;
}

std::vector<std::string> ChangedBlocks(const PlayerDataFromLocal& a, const PlayerDataFromLocal& b) {
    using P = PlayerDataFromLocal;
    std::vector<std::string> changed;
    const auto block = [&](std::string_view name, auto... members) {
        if (!((a.*members == b.*members) && ...)) changed.emplace_back(name);
    };
    block("technology", &P::techList);
    block("orders", &P::orderRefreshCnt, &P::normalOrderContCnt, &P::orderList);
    block("trains", &P::trainList);
    block("achievements", &P::recordList, &P::achiList);
    block("counts by the hour", &P::timeRecoredList);
    block("lucky chest", &P::luckChestLastRefreshTime, &P::luckChestAwardList);
    block("likes, thanks and gifts", &P::likeNum, &P::thankMailList, &P::sendGiftLastRefreshTime,
          &P::sendGiftPlayerList, &P::giftList, &P::currFriendGiftSearialId, &P::currThankMailSerialId);
    block("wonders", &P::miracleSlotList);
    block("fishing", &P::fishingLastTime, &P::fishingContDays, &P::fishingAreaList, &P::fishBookList);
    block("cargo boat", &P::boatOrderUnit);
    block("collections", &P::collectionList, &P::newCollectionItemList);
    block("market", &P::marketSerialId, &P::marketLastRefreshTi, &P::unlockByDiamondCnt, &P::unlockByFriendCnt,
          &P::marketSlotInfoArray);
    block("merchant", &P::merchantSerialId, &P::hireState, &P::showDiscountLastTi, &P::showDiscountId, &P::hireLastTi,
          &P::hireTime, &P::buyLastTi, &P::merchantItemId, &P::merchantItemCnt, &P::merchantItemPrice);
    block("guest", &P::guestVistorSerialId, &P::guestVistorLoopCnt, &P::guestVistorBeginTime, &P::guestVistorNPCId,
          &P::guestVistorRequestItemId, &P::guestVistorRequestItemNum, &P::guestVistorRequestTotalPrice,
          &P::guestVistorSpecialItemId, &P::guestVistorSpecialItemNum, &P::cding);
    block("expeditions", &P::myBoat, &P::helpBoat, &P::currIslandSerialId, &P::islands);
    block("duck market", &P::duckProduceState, &P::duckProduceCDBeginTime, &P::duckProduceItems);
    block("beasts", &P::beastSerialId, &P::beastRefreshLastTime, &P::beasts);
    block("mine", &P::mineLayerNum, &P::mineCurrGroupSerialId, &P::mineLayerGroupId, &P::mineLayers);
    block("help", &P::currHelpPatchSearialId, &P::helpPatchList);
    block("giving tree", &P::givingTreeState, &P::givingKernels);
    block("tree help", &P::treeHelpCntLastRefreshTime, &P::toHelpTreeGrowList, &P::treeHelpInfoList);
    block("expedition help", &P::expIsSendHelp, &P::expToHelpPlayerId, &P::expToHelpHeadIcon, &P::expToHelpPlayerName,
          &P::expHelpMePlayerId, &P::expHelpMeHeadIcon, &P::expHelpMePlayerName, &P::expHelpMeCollect);
    block("system friend", &P::sysFriendTrainHelpRefreshTime, &P::sysFriendTrainList, &P::sysFriendBoatHelpRefreshTime,
          &P::sysFriendBoatUnit, &P::sysFriendExpHelpRefreshTime, &P::sysFriendExpHelpIslandId,
          &P::sysFriendExpBeginTime, &P::sysFriendTreeHelpRefreshTime, &P::sysFriendTreeHelpList);
    block("story task", &P::storyTaskId, &P::storyTaskState, &P::storyTaskFinishNum);
    block("login streak", &P::loginContDays, &P::loginLastTime);
    block("rating asked", &P::wasRating);
    block("guild", &P::lastQuitCoopTime);
    block("house", &P::houseUnlocked, &P::furnitureList, &P::furnitureRecycleList, &P::roomList, &P::floorList,
          &P::wallList);
    return changed;
}

void CheckTown() {
    const PlayerDataFromLocal data = LiveSave();
    CheckCounts(data);
    CheckPlaces(data);
}

namespace {

// Without a record and the achievements that read it.
PlayerDataFromLocal Without(PlayerDataFromLocal data, ERecordsType type) {
    std::erase_if(data.recordList, [type](const RecordsDataUnit& record) { return record.m_RecordsType == type; });
    for (AchievementUnitData& achievement : data.achiList) {
        if (GameConfig::GetRecordsType(achievement.m_Id) == type) achievement.m_FinishVal = 0;
    }
    std::erase_if(data.achiList, [](const AchievementUnitData& achievement) {
        return achievement.m_GotVal == 0 && achievement.m_FinishVal == 0;
    });
    return data;
}

// What differs in the achievements block, for the failure to name.
std::vector<std::string> AchievementChanges(const PlayerDataFromLocal& file, const PlayerDataFromLocal& game) {
    std::map<int, std::pair<int, int>> records;
    for (const RecordsDataUnit& record : file.recordList)
        records[int(record.m_RecordsType)].first = record.m_FinishCount;
    for (const RecordsDataUnit& record : game.recordList)
        records[int(record.m_RecordsType)].second = record.m_FinishCount;
    std::map<int, std::pair<std::pair<int, int>, std::pair<int, int>>> stages;
    for (const AchievementUnitData& a : file.achiList) stages[a.m_Id].first = {a.m_GotVal, a.m_FinishVal};
    for (const AchievementUnitData& a : game.achiList) stages[a.m_Id].second = {a.m_GotVal, a.m_FinishVal};
    std::vector<std::string> changes;
    for (const auto& [type, counts] : records) {
        if (counts.first != counts.second) changes.push_back(fmt::format("record {}: {}", type, counts));
    }
    for (const auto& [id, both] : stages) {
        if (both.first != both.second) changes.push_back(fmt::format("achievement {}: {}", id, both));
    }
    return changes;
}

int RecordOf(const PlayerDataFromLocal& data, ERecordsType type) {
    const auto found = std::ranges::find(data.recordList, type, &RecordsDataUnit::m_RecordsType);
    return found == data.recordList.end() ? 0 : found->m_FinishCount;
}

// The counters that count only what happened in the last so many seconds, in buckets of a few seconds each.
struct Window {
    ERecordsType type;
    uint64_t seconds;
};
constexpr Window kWindows[] = {{ERecordsType::HarvestFarmlandCount_By10min, 600},
                               {ERecordsType::FinishBoatOrderCount_By30min, 1800},
                               {ERecordsType::ColletAnimalProductsCount_By30min, 1800}};

// A window's count as it stands at `moment`: the saved buckets that have not yet slid out of it.
int WindowAt(const PlayerDataFromLocal& file, ERecordsType type, uint64_t window, uint64_t moment) {
    int sum = 0;
    for (const TimeRecored& bucket : file.timeRecoredList) {
        if (bucket.m_RecordType == type && bucket.m_EndTimeTS + window >= moment) sum += bucket.m_Num;
    }
    return sum;
}

// Whether `count` is what the window held at some moment from the save until now. The game counts its windows afresh
// every few seconds, so a start may still show the saved count or any count that the window has had since.
bool WindowHeld(const PlayerDataFromLocal& file, ERecordsType type, uint64_t window, uint64_t now, int count) {
    if (count == RecordOf(file, type) || count == WindowAt(file, type, window, now)) return true;
    return std::ranges::any_of(file.timeRecoredList, [&](const TimeRecored& bucket) {
        const uint64_t slidOut = bucket.m_EndTimeTS + window + 1;
        return bucket.m_RecordType == type && slidOut >= file.timestamp && slidOut <= now &&
               count == WindowAt(file, type, window, slidOut);
    });
}

// The start dropped buckets that had slid out of their windows, and nothing else of them.
bool BucketsSlidOut(const PlayerDataFromLocal& file, const PlayerDataFromLocal& game, uint64_t now) {
    const auto slidOut = [&](const TimeRecored& bucket) {
        const auto window = std::ranges::find(kWindows, bucket.m_RecordType, &Window::type);
        // A second either way, for the game's own clock counts in fractions of one.
        return window != std::end(kWindows) && bucket.m_EndTimeTS + window->seconds <= now + 1;
    };
    auto kept = game.timeRecoredList.begin();
    for (const TimeRecored& bucket : file.timeRecoredList) {
        if (kept != game.timeRecoredList.end() && *kept == bucket) {
            ++kept;
        } else if (!slidOut(bucket)) {
            return false;
        }
    }
    return kept == game.timeRecoredList.end();
}

// The timers of play compare the game's own seconds, which the save keeps as whole seconds: a second's grace.
bool Passed(uint64_t moment, uint64_t now) { return moment <= now + 1; }

// An island leaves once its time at sea is over, unless the own boat is out on it.
bool IslandHasLeft(const PlayerDataFromLocal& file, const IslandUnit& island, uint64_t now) {
    const ExpeditionIslandConfig* row = ExpeditionIslandConfigMgr::GetIslandConfigUnit(island.m_Id);
    const bool explored = file.myBoat && file.myBoat->m_State == EXPEDITION_BOAT_STATE::GOING &&
                          file.myBoat->m_IslandSerialId == island.m_SerialId;
    return row && !explored && island.m_BeginShowTime + static_cast<uint64_t>(std::max(row->m_Duration, 0)) <= now;
}

// A boat out on a voyage comes back once its time, as the technology shortens it, is over: it lies at the station
// with the awards drawn as it landed, still on the same voyage to the same island. Its awards are drawn by chance, so
// only their shape is known: three slots, and the big award for the own boat alone, only when its points were full.
bool BoatCameBack(const std::optional<ExpeditionBoatUnit>& was, const std::optional<ExpeditionBoatUnit>& is, bool help,
                  uint64_t now) {
    if (!was || !is || was->m_State != EXPEDITION_BOAT_STATE::GOING || is->m_State != EXPEDITION_BOAT_STATE::AWARD) {
        return false;
    }
    const ExpeditionIslandConfig* row = ExpeditionIslandConfigMgr::GetIslandConfigUnit(was->m_IslandId);
    if (!row) return false;
    const int trip = std::max(0, help ? TechRules::GetExpeditionHelpTimeByTech(row->m_HelpExpeditionTime)
                                      : TechRules::GetExpeditionTimeByTech(row->m_ExpeditionTime));
    const auto voyage = [](const ExpeditionBoatUnit& boat) {
        return std::tie(boat.m_SerialId, boat.m_IslandId, boat.m_IslandSerialId);
    };
    const bool big = !help && was->m_IsPointFull;
    const bool drawn =
        is->m_AwardNormal.size() == 3 &&
        (big ? std::ssize(is->m_AwardBig) <= std::max(row->m_MaxDefeatBonus, 0) : is->m_AwardBig.empty());
    return Passed(was->m_BeginExpeditionTime + static_cast<uint64_t>(trip), now) && voyage(*was) == voyage(*is) &&
           drawn;
}

// The start brought back the boats whose voyage was over and let the islands whose time was over leave; the one the
// own boat explored goes at its next look at the clock once the boat is back, a second later at most, so it may still
// be there. Nothing else of the expeditions changed.
bool VoyagesEnded(const PlayerDataFromLocal& file, const PlayerDataFromLocal& game, uint64_t now) {
    PlayerDataFromLocal staying = file;
    const bool mine = BoatCameBack(file.myBoat, game.myBoat, false, now);
    const bool help = BoatCameBack(file.helpBoat, game.helpBoat, true, now);
    if (mine) staying.myBoat = game.myBoat;
    if (help) staying.helpBoat = game.helpBoat;
    std::erase_if(staying.islands, [&](const IslandUnit& island) {
        const bool explored = mine && island.m_SerialId == file.myBoat->m_IslandSerialId;
        const bool kept = std::ranges::any_of(
            game.islands, [&](const IslandUnit& other) { return other.m_SerialId == island.m_SerialId; });
        return IslandHasLeft(file, island, now) || (explored && !kept && IslandHasLeft(staying, island, now + 1));
    });
    const auto expeditions = [](const PlayerDataFromLocal& data) {
        return std::tie(data.myBoat, data.helpBoat, data.currIslandSerialId, data.islands);
    };
    return (mine || help || staying.islands.size() < file.islands.size()) && expeditions(staying) == expeditions(game);
}

// The own boat's return lets its helper go: the helper and whether the help was collected are cleared, and nothing
// else of the help changes.
bool HelperLetGo(const PlayerDataFromLocal& file, const PlayerDataFromLocal& game, uint64_t now) {
    PlayerDataFromLocal let = file;
    let.expHelpMePlayerId = 0;
    let.expHelpMeCollect = 0;
    const auto help = [](const PlayerDataFromLocal& data) {
        return std::tie(data.expIsSendHelp, data.expToHelpPlayerId, data.expToHelpHeadIcon, data.expToHelpPlayerName,
                        data.expHelpMePlayerId, data.expHelpMeHeadIcon, data.expHelpMePlayerName,
                        data.expHelpMeCollect);
    };
    return BoatCameBack(file.myBoat, game.myBoat, false, now) && help(let) == help(game);
}

// A start replaces the deleted orders whose wait is over, as play does: each is removed and a new order drawn into a
// free slot, at the end of the board. It also fills a board that came short: after a level-up while the advert order
// stood, the board counted the advert among its orders and so made one order too few. The other saved orders stay as
// they were, in their order; the count of deletions stays, and each new order counts on the run of normal orders (a
// special one begins it again).
bool OrdersRenewed(const PlayerDataFromLocal& file, const PlayerDataFromLocal& game, uint64_t now) {
    const auto due = [&](const OrderUnitData& order) {
        return order.m_SvrNextOrderTime != 0 && order.m_SvrNextOrderTime <= now;
    };
    std::vector<OrderUnitData> kept;
    std::ranges::remove_copy_if(file.orderList, std::back_inserter(kept), due);
    const auto dueCount = file.orderList.size() - kept.size();
    if (game.orderList.size() < kept.size() + dueCount || game.orderRefreshCnt != file.orderRefreshCnt ||
        !std::equal(kept.begin(), kept.end(), game.orderList.begin())) {
        return false;
    }
    const std::span added(game.orderList.begin() + std::ssize(kept), game.orderList.end());
    std::set<int> slots;
    for (const OrderUnitData& order : game.orderList) slots.insert(order.m_DstIdx);
    const uint32_t newCount = static_cast<uint32_t>(added.size());
    return !added.empty() && slots.size() == game.orderList.size() &&
           std::ranges::all_of(added, [](const OrderUnitData& order) { return order.m_SvrNextOrderTime == 0; }) &&
           (game.normalOrderContCnt == file.normalOrderContCnt + newCount || game.normalOrderContCnt < newCount);
}

// The duck trader rests for a while after each basket, then waits for the next.
bool DuckRested(const PlayerDataFromLocal& file, const PlayerDataFromLocal& game, uint64_t now) {
    const auto rest = static_cast<uint64_t>(std::max(0, BasicConfigMgr::DUCK_NPC_CD_TIME));
    return file.duckProduceState == EDuckMarketState::Busy && Passed(file.duckProduceCDBeginTime + rest, now) &&
           game.duckProduceState == EDuckMarketState::Idle && game.duckProduceCDBeginTime == 0 &&
           game.duckProduceItems == decltype(game.duckProduceItems){};
}

// A hire ends when its time is over, and a rest after a purchase (within the hire) when the rest is. While nobody is
// hired the offer on show is replaced by another once its time on show is over.
bool MerchantMoved(const PlayerDataFromLocal& file, const PlayerDataFromLocal& game, uint64_t now) {
    using enum EMerchantState;
    const uint64_t hireEnds = file.hireLastTi + static_cast<uint64_t>(std::max(0, file.hireTime));
    const uint64_t restEnds =
        file.buyLastTi + static_cast<uint64_t>(std::max(0, BasicConfigMgr::MARCHANT_COOLDOWN_TIME));
    EMerchantState state = file.hireState;
    if (state != NoHire && Passed(hireEnds, now)) {
        state = NoHire;
    } else if (state == Busy && Passed(restEnds, now)) {
        state = HireAndIdle;
    }
    const auto hire = [](const PlayerDataFromLocal& data) {
        return std::tie(data.hireLastTi, data.hireTime, data.buyLastTi, data.merchantItemId, data.merchantItemCnt,
                        data.merchantItemPrice);
    };
    // What the save holds of a hire that has ended: nothing.
    PlayerDataFromLocal ended;
    const bool hireHolds = state == NoHire ? hire(game) == hire(ended)
                           : state == HireAndIdle && file.hireState == Busy
                               ? std::tie(file.hireLastTi, file.hireTime, file.buyLastTi) ==
                                         std::tie(game.hireLastTi, game.hireTime, game.buyLastTi) &&
                                     game.merchantItemId == 0
                               : hire(game) == hire(file);
    const MerchantConfigUnit* offer = MarketConfigMgr::GetMerchantConfigUnit(file.showDiscountId);
    const uint64_t offerEnds =
        file.showDiscountLastTi + static_cast<uint64_t>(offer ? std::max(0, offer->m_OptionDuration) : 0);
    const bool offerHolds = std::tie(game.showDiscountLastTi, game.showDiscountId) ==
                                std::tie(file.showDiscountLastTi, file.showDiscountId) ||
                            (state == NoHire && Passed(offerEnds, now) && game.showDiscountLastTi + 1 >= offerEnds &&
                             game.showDiscountLastTi <= now + 1);
    return game.merchantSerialId == file.merchantSerialId && game.hireState == state && hireHolds && offerHolds;
}

// The market draws its offers anew each time its refresh time is over, once at a start however long it was away.
bool MarketRedrawn(const PlayerDataFromLocal& file, const PlayerDataFromLocal& game, uint64_t now) {
    const uint64_t due =
        file.marketLastRefreshTi + static_cast<uint64_t>(std::max(0, BasicConfigMgr::MARKET_REFRESH_TIME));
    const int next = file.marketSerialId + 1 == 0 ? 1 : file.marketSerialId + 1;
    return file.marketSerialId != 0 && Passed(due, now) && game.marketSerialId == next &&
           game.marketLastRefreshTi + 1 >= due && game.marketLastRefreshTi <= now + 1 &&
           std::tie(game.unlockByDiamondCnt, game.unlockByFriendCnt) ==
               std::tie(file.unlockByDiamondCnt, file.unlockByFriendCnt) &&
           game.marketSlotInfoArray.size() == file.marketSlotInfoArray.size();
}

// A fruit of the giving tree that has grown its time either ripens, with its reward drawn, or grows into the next
// fruit of its kind, from the moment the last growth ended; a long absence may see several such steps.
bool FruitsGrown(const PlayerDataFromLocal& file, const PlayerDataFromLocal& game, uint64_t now) {
    int within = 0;
    const GivingTreeLvlConfigUnit* tree =
        GivingTreeConfigMgr::GetLvlConfigByHeartNum(static_cast<int>(file.heartNum), within);
    const float share = 1 - (tree ? tree->m_ReduceTimePrecent : 0);
    const auto grown = [&](const GivingKernelUnit& was, const GivingKernelUnit& is) {
        if (was == is) return true;
        GivingKernelUnit step = was;
        for (int steps = 0; step.m_State == EGivingKernleState::GROWING && steps < 100; ++steps) {
            const GivingKernelConfigUnit* row = GivingTreeConfigMgr::GetKernelConfigUnit(step.m_Id);
            if (!row) return false;
            const uint64_t ends = step.m_BeginGrowTimeTS +
                                  static_cast<uint64_t>(std::max(0.0f, share * static_cast<float>(row->m_GrowTime)));
            if (!Passed(ends, now)) return false;
            if (is.m_State == EGivingKernleState::RIPE && is.m_Id == step.m_Id && is.m_Pos == step.m_Pos) return true;
            const GivingKernelConfigUnit* next =
                GivingTreeConfigMgr::GetKernelConfigByTypeAndLvl(row->m_KernelType, row->m_KernelLevel + 1);
            if (!next) return false;
            step = {next->m_KernelId, EGivingKernleState::GROWING, step.m_Pos, ends, {}};
            if (is.m_State == step.m_State && is.m_Id == step.m_Id && is.m_Pos == step.m_Pos &&
                is.m_BeginGrowTimeTS + 1 >= ends && is.m_BeginGrowTimeTS <= ends + 1) {
                return true;
            }
        }
        return false;
    };
    return file.givingTreeState == game.givingTreeState &&
           std::ranges::equal(file.givingKernels, game.givingKernels, grown);
}

// What a start makes of a pond, as the restore and the net's timer in its first frame do; the locked ponds and the
// fish book stay as they were.
// - A bait with nothing on the line is a rod game that the end of the last run cut off: the pond is free.
// - A bait with a fish but no item for it (a catch drawn from faulty tables) is given the plain fish.
// - A net that holds no catch any more (each drawn to nothing, or all collected) is taken out: the pond is free.
// - A net whose time in the water, its tool's, is over is done: its start goes to 0, its catches stay to collect.
bool PondsSettled(const PlayerDataFromLocal& file, const PlayerDataFromLocal& game, uint64_t now) {
    const auto settled = [now](const FishingAreaUnit& was, const FishingAreaUnit& is) {
        const FishingHarvestConfigUnit* tool = FishingConfigMgr::GetFishingHarvestConfigUnit(was.m_FishingToolId);
        if (was == is) return true;
        if (!tool || was.m_Lock) return false;
        const FishingAreaUnit freed{.m_Id = was.m_Id};
        if (tool->IsBait()) {
            if (was.m_FishId <= 0 && was.m_FishItemId <= 0) return is == freed;
            FishingAreaUnit fish = was;
            fish.m_FishItemId = ItemId::Fish;
            return was.m_FishId > 0 && was.m_FishItemId < 1 && is == fish;
        }
        const bool holdsCatch = std::ranges::any_of(was.m_FishingNetItemList, [](const FishingNetItemUnit& each) {
            return each.m_FishId > 0 || each.m_ItemId > 0;
        });
        if (!holdsCatch) return is == freed;
        FishingAreaUnit done = was;
        done.m_FishingBeginTime = 0;
        return was.m_FishingBeginTime != 0 &&
               Passed(was.m_FishingBeginTime + static_cast<uint64_t>(std::max(0, tool->m_HarvestTime)), now) &&
               is == done;
    };
    return std::tie(file.fishingLastTime, file.fishingContDays, file.fishBookList) ==
               std::tie(game.fishingLastTime, game.fishingContDays, game.fishBookList) &&
           std::ranges::equal(file.fishingAreaList, game.fishingAreaList, settled);
}

// A wonder's effect in a slot ends when its time, by the wonder's level in force, is over: the slot is empty then.
bool WonderEffectsEnded(const PlayerDataFromLocal& file, const PlayerDataFromLocal& game, uint64_t now) {
    const auto ended = [&](const MiracleSlotUnit& slot) {
        const int wonderId = BuildingConfigMgr::GetBuildingConfigIdByEffectId(slot.m_EffectId);
        const auto wonder = std::ranges::find(file.buildingList, wonderId, &BuildingUnitData::m_Type);
        if (!slot.HoldsEffect() || wonderId <= 0 || wonder == file.buildingList.end()) return false;
        // A wonder that is being raised a level gives the effect of the level below meanwhile.
        const int level = !wonder->m_IsBuildComplete && wonder->m_Level > 1 ? wonder->m_Level - 1 : wonder->m_Level;
        const BuildingConfigUnit* row =
            BuildingConfigMgr::GetBuildingConfigByEffectIdByBuildingLv(slot.m_EffectId, level);
        return row && Passed(slot.m_EquipBeginTimeS + static_cast<uint64_t>(std::max(0, row->m_EffectTime)), now);
    };
    return file.miracleSlotList.size() == game.miracleSlotList.size() &&
           std::ranges::equal(file.miracleSlotList, game.miracleSlotList,
                              [&](const MiracleSlotUnit& was, const MiracleSlotUnit& is) {
                                  return was == is || (ended(was) && is == MiracleSlotUnit{});
                              });
}

// A train out on its trip comes home once its time, as the line's technology shortens it, is over: it stands in the
// station with its rewards, and nothing else of it changes. A save taken in the frame that the calendar moved on holds
// it still on its way.
bool TrainsCameHome(const PlayerDataFromLocal& file, const PlayerDataFromLocal& game, uint64_t now) {
    if (file.trainList.size() != game.trainList.size()) return false;
    for (size_t line = 1; line <= file.trainList.size(); ++line) {
        const TrainUnit& was = file.trainList[line - 1];
        TrainUnit home = was;
        home.m_State = TrainMgr::AWARD;
        const int trip = std::max(0, TechRules::GetTrainTimeWithTech(static_cast<int>(line), was.m_Time));
        const bool cameHome = was.m_State == TrainMgr::GOING &&
                              Passed(was.m_StartOutTime + static_cast<uint64_t>(trip), now) &&
                              game.trainList[line - 1] == home;
        if (game.trainList[line - 1] != was && !cameHome) return false;
    }
    return true;
}

// The presents of a feeding or a driving: from the beast's pool, each entry at most once, as many as its row allows.
bool PresentsDrawn(const BeastUnit& beast, bool fed, const std::vector<ItemIDAndNumUnit>& presents) {
    const BeastConfigUnit* row = BeastConfigMgr::GetSettingConfigUnit(beast.m_BeastId);
    if (!row) return presents.empty();
    std::vector<ItemIDAndNumAndWeightUnit> pool = fed ? row->m_FeedRewardItem : row->m_DriveRewardItem;
    const int least = std::min(fed ? row->m_FeedRewardMinNum : row->m_DriveRewardMinNum, static_cast<int>(pool.size()));
    const int most = fed ? row->m_FeedRewardMaxNum : row->m_DriveRewardMaxNum;
    if (std::ssize(presents) < least || std::ssize(presents) > most) return false;
    for (const ItemIDAndNumUnit& present : presents) {
        const auto entry = std::ranges::find_if(pool, [&](const ItemIDAndNumAndWeightUnit& each) {
            return each.m_ItemId == present.m_ItemId && each.m_ItemNum == present.m_ItemNum;
        });
        if (entry == pool.end()) return false;
        pool.erase(entry);
    }
    return true;
}

// A beast being fed or driven off is done once its order's time is over, and has drawn its presents; nothing else
// of it changes, and a finished beast keeps no time of its dealing.
bool BeastsDealtWith(const PlayerDataFromLocal& file, const PlayerDataFromLocal& game, uint64_t now) {
    const auto dealtWith = [&](const BeastUnit& was, const BeastUnit& is) {
        if (was == is) return true;
        const bool feeding = was.m_State == EBeastState::BEAST_FEEDING;
        if (!feeding && was.m_State != EBeastState::BEAST_DRIVING) return false;
        const BeastOrderConfigUnit* order =
            BeastConfigMgr::GetOrderConfigUnit(feeding ? was.m_FeedOrderId : was.m_DriveOrderId);
        if (!order || !Passed(was.m_64DealCalcTi + static_cast<uint64_t>(std::max(0, order->m_OrderNeedTi)), now)) {
            return false;
        }
        const std::vector<ItemIDAndNumUnit>& presents = feeding ? is.m_FeedRewardItems : is.m_DriveRewardItems;
        BeastUnit done = was;
        done.m_State = feeding ? EBeastState::BEAST_FEEDING_FINISH : EBeastState::BEAST_DRIVING_FINISH;
        done.m_64DealCalcTi = 0;
        (feeding ? done.m_FeedRewardItems : done.m_DriveRewardItems) = presents;
        return done == is && PresentsDrawn(was, feeding, presents);
    };
    return game.beasts.size() >= file.beasts.size() &&
           std::equal(file.beasts.begin(), file.beasts.end(), game.beasts.begin(), dealtWith);
}

// The cargo boat leaves the quay when its stay is over, loaded or not, and a new boat comes in once the last one has
// been away long enough. Its points and uncollected rewards stay.
bool BoatMoved(const PlayerDataFromLocal& file, const PlayerDataFromLocal& game, uint64_t now) {
    if (!file.boatOrderUnit || !game.boatOrderUnit) return false;
    const BoatOrderUnit& was = *file.boatOrderUnit;
    const BoatOrderUnit& is = *game.boatOrderUnit;
    const auto stay = static_cast<uint64_t>(std::max(0, BasicConfigMgr::BOAT_STAY_TIME));
    const auto away = static_cast<uint64_t>(std::max(0, BasicConfigMgr::BOAT_REFRESH_TIME));
    const bool timedOut = !was.m_IsSetOut && Passed(was.m_OrderBeginTime + stay, now);
    if (!was.m_IsSetOut && !timedOut) return false;
    const uint64_t left = was.m_IsSetOut ? was.m_RefreshBeginTime : was.m_OrderBeginTime + stay;
    if (is.m_Point != was.m_Point || is.m_NotGetCollectableItemTimes != was.m_NotGetCollectableItemTimes) return false;
    if (is.m_IsSetOut) {
        return timedOut && is.m_OrderId == was.m_OrderId && is.m_SerialId == was.m_SerialId &&
               is.m_RefreshBeginTime + 1 >= left && is.m_RefreshBeginTime <= left + 1;
    }
    const bool empty = std::ranges::all_of(is.m_GroupData, [](const BoatGroupData& group) {
        return std::ranges::none_of(group.m_BoxUnit,
                                    [](const BoatBoxUnit& box) { return box.m_IsLoaded || box.m_IsHelp; });
    });
    const bool expected = !was.m_IsSetOut || was.m_NextOrderId < 1 || is.m_OrderId == was.m_NextOrderId;
    return Passed(left + away, now) && is.m_SerialId == was.m_SerialId + 1 && expected && empty &&
           is.m_OrderBeginTime + 1 >= left + away && is.m_OrderBeginTime <= now + 1;
}

}  // namespace

std::vector<std::string> UnexplainedChanges(const PlayerDataFromLocal& file, const PlayerDataFromLocal& game,
                                            uint64_t now, int friendsNow) {
    std::vector<std::string> changed = ChangedBlocks(file, game);
    // A start refreshes a block whose last refresh was on another day than today (one before the save's, or after it
    // once the calendar is set back), and drops counts by the hour whose time is up.
    const auto stale = [&](uint64_t refreshed) { return !TimeHelper::IsSameDay(refreshed, now); };
    const bool newDay = stale(file.timestamp);
    // Two records a start sets afresh, and with them the achievements that read them. A day that begins while the
    // game runs moves the login streak on, but its record only at the next start. The friends are counted as the
    // server's list stands, which may not all have come yet.
    PlayerDataFromLocal fileRest = file, gameRest = game;
    const auto setAfresh = [&](ERecordsType type, bool explained) {
        if (!explained) return;
        fileRest = Without(std::move(fileRest), type);
        gameRest = Without(std::move(gameRest), type);
    };
    constexpr auto kStreak = ERecordsType::LoginContinueDayCount;
    // The streak itself moves at the start's login when the last login was on another day, even one the save shares.
    setAfresh(kStreak, (newDay || RecordOf(file, kStreak) != file.loginContDays ||
                        (game.loginContDays != file.loginContDays && game.loginLastTime <= now)) &&
                           RecordOf(game, kStreak) == game.loginContDays);
    setAfresh(ERecordsType::HaveFriendsCount, RecordOf(game, ERecordsType::HaveFriendsCount) == friendsNow);
    // The counts of the last minutes change as the time goes by: their buckets slide out of the window.
    for (const auto& [type, window] : kWindows) {
        if (!WindowHeld(file, type, window, now, RecordOf(game, type))) continue;
        std::erase_if(fileRest.recordList,
                      [type](const RecordsDataUnit& record) { return record.m_RecordsType == type; });
        std::erase_if(gameRest.recordList,
                      [type](const RecordsDataUnit& record) { return record.m_RecordsType == type; });
    }
    const bool restHolds = fileRest.recordList == gameRest.recordList && fileRest.achiList == gameRest.achiList;
    // A start draws the time to the next beast anew from the last refresh, so once the shortest of those times has
    // passed it may refresh at once: the refresh moves to the start and a beast may come, while those there stay, but
    // for a feeding or a driving whose time is over.
    const bool beastDue =
        now >= file.beastRefreshLastTime + static_cast<uint64_t>(BasicConfigMgr::BEAST_VISIT_REFRESH_MIN_TIME);
    // A guest whose wait is over comes in at the start, or in the seconds after it: the same guest, no longer waiting,
    // due no earlier than saved. One whose stay is over has gone meanwhile, and the next is drawn.
    const auto guest = [](const PlayerDataFromLocal& data) {
        return std::tie(data.guestVistorSerialId, data.guestVistorLoopCnt, data.guestVistorNPCId,
                        data.guestVistorRequestItemId, data.guestVistorRequestItemNum,
                        data.guestVistorRequestTotalPrice, data.guestVistorSpecialItemId,
                        data.guestVistorSpecialItemNum);
    };
    const bool guestCame = file.cding == 1 && game.cding == 0 && file.guestVistorBeginTime <= now &&
                           game.guestVistorBeginTime >= file.guestVistorBeginTime && guest(file) == guest(game);
    const GuestVisitorConfigUnit* visit = GuestVisitorConfigMgr::GetConfigUnit(file.guestVistorLoopCnt);
    const bool guestGone =
        file.cding == 0 && file.guestVistorSerialId > 0 && file.guestVistorSerialId < INT32_MAX && visit &&
        file.guestVistorBeginTime + static_cast<uint64_t>(std::max(visit->m_VisitStayTi, 0)) <= now &&
        game.guestVistorSerialId == file.guestVistorSerialId + 1;
    // A start is a login: it stamps the login with its own time and moves the streak on after a day, or begins it
    // again after a longer gap or once the calendar is set back past the day.
    const auto streakAt = [&](uint64_t started) {
        if (TimeHelper::IsContinueDay(file.loginLastTime, started)) return file.loginContDays + 1;
        if (TimeHelper::IsSameDay(file.loginLastTime, started)) return file.loginContDays;
        return 1;
    };
    const bool loggedIn = game.loginContDays == streakAt(game.loginLastTime);
    const std::map<std::string_view, bool> mayChange = {
        {"orders", OrdersRenewed(file, game, now)},
        {"expeditions", VoyagesEnded(file, game, now)},
        {"expedition help", HelperLetGo(file, game, now)},
        {"login streak", loggedIn},
        {"achievements", restHolds},
        {"lucky chest", newDay || stale(file.luckChestLastRefreshTime)},
        {"likes, thanks and gifts", newDay || stale(file.sendGiftLastRefreshTime)},
        {"market", MarketRedrawn(file, game, now)},
        {"merchant", MerchantMoved(file, game, now)},
        {"duck market", DuckRested(file, game, now)},
        {"wonders", WonderEffectsEnded(file, game, now)},
        {"giving tree", FruitsGrown(file, game, now)},
        {"fishing", PondsSettled(file, game, now)},
        {"cargo boat", BoatMoved(file, game, now)},
        {"trains", TrainsCameHome(file, game, now)},
        {"beasts", BeastsDealtWith(file, game, now) &&
                       (beastDue || (game.beasts.size() == file.beasts.size() &&
                                     std::tie(file.beastSerialId, file.beastRefreshLastTime) ==
                                         std::tie(game.beastSerialId, game.beastRefreshLastTime)))},
        {"guest", guestCame || guestGone},
        {"tree help", newDay || stale(file.treeHelpCntLastRefreshTime)},
        {"system friend", newDay || stale(file.sysFriendTrainHelpRefreshTime) ||
                              stale(file.sysFriendBoatHelpRefreshTime) || stale(file.sysFriendExpHelpRefreshTime) ||
                              stale(file.sysFriendTreeHelpRefreshTime)},
        {"counts by the hour", BucketsSlidOut(file, game, now)},
    };
    std::erase_if(changed, [&](const std::string& block) {
        const auto found = mayChange.find(block);
        return found != mayChange.end() && found->second;
    });
    return changed;
}

void CheckReloaded() {
    const PlayerDataFromLocal& file = GameDataLocalStorge::instance().pData();
    const PlayerDataFromLocal game = LiveSave();
    const auto stored = Holdings(file);
    const auto live = Holdings(game);
    std::vector<std::string> lost, gained;
    std::ranges::set_difference(stored, live, std::back_inserter(lost));
    std::ranges::set_difference(live, stored, std::back_inserter(gained));
    Require(stored == live, "the start lost {} and gained {}", lost, gained);
    const std::vector<std::string> changed =
        UnexplainedChanges(file, game, UnixTime::GetTimestamp(), FriendMgr::instance().GetFriendOKCnt());
    const bool achievements = std::ranges::find(changed, "achievements") != changed.end();
    Require(changed.empty(), "the start changed the save's {}{}", changed,
            achievements ? fmt::format(" ({})", fmt::join(AchievementChanges(file, game), ", ")) : "");
}

}  // namespace tamwick::Soundness
