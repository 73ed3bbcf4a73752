#include "drive/soundness.h"

#include <fmt/ranges.h>
#include <map>
#include <set>

#include "drive/target.h"
#include "features/npc/guests/guest_visitor_config.h"
#include "features/social/friends/friend_mgr.h"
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
    setAfresh(kStreak, (newDay || RecordOf(file, kStreak) != file.loginContDays) &&
                           RecordOf(game, kStreak) == game.loginContDays);
    setAfresh(ERecordsType::HaveFriendsCount, RecordOf(game, ERecordsType::HaveFriendsCount) == friendsNow);
    const bool restHolds = fileRest.recordList == gameRest.recordList && fileRest.achiList == gameRest.achiList;
    // A start draws the time to the next beast anew from the last refresh, so once the shortest of those times has
    // passed it may refresh at once: the refresh moves to the start and a beast may come, while those there stay.
    const bool beastDue =
        now >= file.beastRefreshLastTime + static_cast<uint64_t>(BasicConfigMgr::BEAST_VISIT_REFRESH_MIN_TIME);
    const bool beastsStay = game.beasts.size() >= file.beasts.size() &&
                            std::equal(file.beasts.begin(), file.beasts.end(), game.beasts.begin());
    // A start replaces the deleted orders whose wait is over, each in its place; the others stay as they were.
    const auto due = [&](const OrderUnitData& order) {
        return order.m_SvrNextOrderTime != 0 && order.m_SvrNextOrderTime <= now;
    };
    const auto inDuePlace = [&](const OrderUnitData& order) {
        return std::ranges::any_of(
            file.orderList, [&](const OrderUnitData& saved) { return due(saved) && saved.m_DstIdx == order.m_DstIdx; });
    };
    const auto saved = [&](const OrderUnitData& order) {
        return std::ranges::find(file.orderList, order) != file.orderList.end();
    };
    const auto kept = [&](const OrderUnitData& order) {
        return std::ranges::find(game.orderList, order) != game.orderList.end();
    };
    const bool ordersReplaced =
        std::ranges::any_of(file.orderList, due) && game.orderRefreshCnt == file.orderRefreshCnt &&
        std::ranges::all_of(file.orderList, [&](const OrderUnitData& order) { return due(order) || kept(order); }) &&
        std::ranges::all_of(game.orderList,
                            [&](const OrderUnitData& order) { return saved(order) || inDuePlace(order); });
    // A start fills a board that came short: after a level-up while the advert order stood, the board counted the
    // advert among its orders and so made one order too few. The saved orders stay as they were, new ones follow.
    const bool boardFilled = game.orderList.size() > file.orderList.size() &&
                             game.orderRefreshCnt == file.orderRefreshCnt &&
                             std::equal(file.orderList.begin(), file.orderList.end(), game.orderList.begin());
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
        {"orders", boardFilled || ordersReplaced},
        {"login streak", loggedIn},
        {"achievements", restHolds},
        {"lucky chest", newDay || stale(file.luckChestLastRefreshTime)},
        {"likes, thanks and gifts", newDay || stale(file.sendGiftLastRefreshTime)},
        {"market", newDay || stale(file.marketLastRefreshTi)},
        {"merchant", newDay},
        {"beasts", beastDue && beastsStay},
        {"guest", guestCame || guestGone},
        {"tree help", newDay || stale(file.treeHelpCntLastRefreshTime)},
        {"system friend", newDay || stale(file.sysFriendTrainHelpRefreshTime) ||
                              stale(file.sysFriendBoatHelpRefreshTime) || stale(file.sysFriendExpHelpRefreshTime) ||
                              stale(file.sysFriendTreeHelpRefreshTime)},
        {"counts by the hour",
         std::ranges::any_of(file.timeRecoredList,
                             [&](const TimeRecored& counted) { return counted.m_EndTimeTS <= now; })},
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
