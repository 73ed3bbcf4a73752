/*
 * Moves a save's payload between a PlayerDataFromLocal and a SaveStream, with one set of functions
 * for both directions: a stream call takes its field by reference and either stores it or fills
 * it. A count, id, state or flag decides which fields come next, so it must pass through the
 * stream before the branch that tests it. Head runs first, then Body calls the sections in their
 * stored order, and lists hand each element to a small function for its record. No field carries a
 * tag, so a changed width, order or condition shifts all that follows.
 */
#include "save/payload.h"

namespace tamwick::Payload {
namespace {

using Data = PlayerDataFromLocal;

void Award(SaveStream& io, ItemIDAndNumUnit& award) {
    io.U16(award.m_ItemId);
    io.I32(award.m_ItemNum);
}

void AwardList(SaveStream& io, std::vector<ItemIDAndNumUnit>& awards) { io.List<uint8_t>(awards, Award); }

void Goods(SaveStream& io, GoodsUnitData& goods) {
    io.U16(goods.m_Id);
    io.U32(goods.m_Cnt);
}

void StoredBuilding(SaveStream& io, RecycleBuildingUnitData& stack) {
    io.I16(stack.m_BuildingId, stack.m_BuildingLvl);
    io.I32(stack.m_Num);
}

void Road(SaveStream& io, RoadDataUnit& road) {
    io.I16(road.m_PosX, road.m_PosY);
    io.U8(road.m_RoadId);
}

// Both lists share one count. Values beyond those a technology has are read past.
void Tech(SaveStream& io, TechUnit& tech) {
    // Picks the slot for value i, or a throwaway zero once i is past the array. If a stored count
    // is one above the array's size, the last number of each list lands in surplus, and the stream
    // still ends up at the right place.
    const auto value = [&](auto& values, size_t i) {
        int surplus = 0;
        io.I32(i < values.size() ? values[i] : surplus);
    };
    io.I32(tech.m_Id);
    size_t count = 0;
    // When reading, the stored count decides how many calls are made, and count records it for the
    // second list, which has no count of its own.
    io.Repeat<int32_t>(TechUnit::EFFECT_COUNT, [&](size_t) { value(tech.m_EffectIdList, count++); });
    for (size_t i = 0; i < count; ++i) value(tech.m_EffectUpNumList, i);
}

void Town(SaveStream& io, Data& data, const SaveLookups& lookups) {
    io.List<int32_t>(data.recycleBuildingList, StoredBuilding);
    io.List<int32_t>(data.buildingList, [&](SaveStream&, BuildingUnitData& entry) { Building(io, entry, lookups); });
    io.List<int32_t>(data.roadDataList, Road);
    io.List<int32_t>(data.techList, Tech);
    io.List<int32_t>(data.itemList, Goods);
}

void Orders(SaveStream& io, Data& data) {
    io.U32(data.orderRefreshCnt, data.normalOrderContCnt);
    io.List<int32_t>(data.orderList, [](SaveStream& io, OrderUnitData& order) {
        io.U16(order.m_OrderId, order.m_DstIdx);
        io.U64(order.m_SvrNextOrderTime);
    });
}

void TrainSeat(SaveStream& io, TrainSeatUnit& seat) {
    io.Bool(seat.m_IsLock);
    // A locked seat is one flag and nothing else; when it is read, the remaining members keep the
    // values they had.
    if (seat.m_IsLock) return;
    io.U8(seat.m_NeedState);
    io.Bool(seat.m_IsSendHelp);
    io.U16(seat.m_AwardId);
    io.I32(seat.m_AwardNum);
    io.U32(seat.m_ItemHelperPlayerId);
    io.I32(seat.m_ItemHelperHeadIcon);
    io.Bool(seat.m_IsThankItemHelper);
}

void Train(SaveStream& io, TrainUnit& train) {
    io.I32(train.m_OrderId);
    // A train without an order ends after its id, so four bytes stand for all of it and the seat
    // list has not even a count.
    if (train.m_OrderId <= 0) return;
    io.I32(train.m_SerialId);
    io.U16(train.m_Lvl);
    io.U8(train.m_State);
    io.U64(train.m_StartOutTime);
    io.I32(train.m_Time, train.m_NotGetCollectableTimes);
    io.List<int32_t>(train.m_SeatList, TrainSeat);
}

void Achievements(SaveStream& io, Data& data) {
    io.List<int32_t>(data.recordList, [](SaveStream& io, RecordsDataUnit& counter) {
        io.U16(counter.m_RecordsType);
        io.I32(counter.m_FinishCount);
    });
    io.List<int32_t>(data.achiList, [](SaveStream& io, AchievementUnitData& achievement) {
        io.U16(achievement.m_Id, achievement.m_GotVal, achievement.m_FinishVal);
    });
}

// Mail and gifts from the game itself have sender 0 and no village.
void Sender(SaveStream& io, auto& letter) {
    io.U32(letter.m_FromPlayerId);
    io.I32(letter.m_FromHeadResIcon);
    if (letter.m_FromPlayerId != 0) io.Text(letter.m_FromVillageName);
}

void ThankMail(SaveStream& io, ThankMailUnit& mail) {
    io.Bool(mail.m_Confirm);
    io.I32(mail.m_SerialId);
    io.I16(mail.m_MailType);
    Sender(io, mail);
    io.I32(mail.m_HeartNum);
}

void Gift(SaveStream& io, GiftUnit& gift) {
    io.Bool(gift.m_Confirm);
    io.I32(gift.m_SerialId);
    Sender(io, gift);
    Goods(io, gift.m_Item);
}

void ChestsAndMail(SaveStream& io, Data& data) {
    io.U64(data.luckChestLastRefreshTime);
    io.List<int32_t>(data.luckChestAwardList, Award);
    io.U32(data.likeNum);
    io.List<int32_t>(data.thankMailList, ThankMail);
    io.U64(data.sendGiftLastRefreshTime);
    io.Numbers<int32_t, uint32_t>(data.sendGiftPlayerList);
    io.List<int32_t>(data.giftList, Gift);
}

void WonderSlot(SaveStream& io, MiracleSlotUnit& slot) {
    io.U16(slot.m_EffectId);
    // Compares the id as the 16 bits that are stored: -1, for one, becomes 65535. Testing the
    // wider number could send the writer and the reader down different branches.
    const auto stored = static_cast<uint16_t>(slot.m_EffectId);
    if (stored != 0 && stored != ItemId::NoneSpace) io.U64(slot.m_EquipBeginTimeS);
}

// The kind of tool is not stored but looked up from its id, so a save must be read with the same
// tool table that wrote it; otherwise the bait or net fields are taken for the next area.
void FishingArea(SaveStream& io, FishingAreaUnit& area, const SaveLookups& lookups) {
    io.I32(area.m_Id);
    io.Bool(area.m_Lock);
    io.I32(area.m_FishingToolId);
    // Without a tool, or without a lookup for its kind, the area ends here. A kind other than bait
    // or net adds no fields either.
    if (area.m_FishingToolId <= 0 || !lookups.fishingTool) return;

    const EFishingToolKind tool = lookups.fishingTool(area.m_FishingToolId);
    if (tool == EFishingToolKind::Bait) {
        io.I32(area.m_FishId, area.m_FishItemId);
        io.F32(area.m_FishWeight);
    } else if (tool == EFishingToolKind::Net) {
        io.U64(area.m_FishingBeginTime);
        io.List<int32_t>(area.m_FishingNetItemList,
                         [](SaveStream& io, FishingNetItemUnit& fish) { io.I32(fish.m_FishId, fish.m_ItemId); });
    }
}

void Fishing(SaveStream& io, Data& data, const SaveLookups& lookups) {
    io.U64(data.fishingLastTime);
    io.I32(data.fishingContDays);
    io.List<int32_t>(data.fishingAreaList, [&](SaveStream&, FishingAreaUnit& area) { FishingArea(io, area, lookups); });
    io.List<int32_t>(data.fishBookList, [](SaveStream& io, FishBookUnit& fish) {
        io.I32(fish.m_Id);
        io.F32(fish.m_MaxWeight, fish.m_AllWeight);
    });
}

// A boat's order id doubles as the mark that there is a boat. Returns whether there is.
bool BoatOrderId(SaveStream& io, std::optional<BoatOrderUnit>& boat) {
    int orderId = boat ? boat->m_OrderId : 0;
    io.I32(orderId);
    if (orderId <= 0) return false;
    // Starts from a fresh boat, so fields that the stored branch leaves out keep their defaults
    // rather than values from an earlier load.
    if (io.IsReading()) boat.emplace().m_OrderId = orderId;
    return true;
}

// No counts are stored for groups or boxes, so both directions must walk the same number of them.
// The record differs between the player's boat and the system friend's, hence the function
// argument, which takes only lambdas without captures.
void BoatBoxes(SaveStream& io, BoatOrderUnit& boat, void (*fields)(SaveStream&, BoatBoxUnit&)) {
    for (BoatGroupData& group : boat.m_GroupData) {
        for (BoatBoxUnit& box : group.m_BoxUnit) fields(io, box);
    }
}

void BoatBox(SaveStream& io, BoatBoxUnit& box) {
    io.Bool(box.m_Valid);
    if (!box.m_Valid) return;
    io.Bool(box.m_IsLoaded, box.m_IsHelp, box.m_IsThankItemHelper);
    io.U32(box.m_HelpPlayerId);
    io.I32(box.m_HelpHeadRes);
}

void CargoBoat(SaveStream& io, Data& data) {
    // True means that the boat exists in either direction: the writer got a positive id from it,
    // and the reader has just made it. The dereference below relies on that.
    if (!BoatOrderId(io, data.boatOrderUnit)) return;
    BoatOrderUnit& boat = *data.boatOrderUnit;
    io.U32(boat.m_Point);
    io.Bool(boat.m_IsSetOut);
    if (boat.m_IsSetOut) {
        io.I32(boat.m_NextOrderId);
        io.U64(boat.m_RefreshBeginTime);
    } else {
        io.U64(boat.m_OrderBeginTime);
        BoatBoxes(io, boat, BoatBox);
    }
    io.I32(boat.m_SerialId, boat.m_NotGetCollectableItemTimes);
}

void Collection(SaveStream& io, CollectionUnit& collection) {
    io.I32(collection.m_CollectionId);
    io.U16(collection.m_GetRewardCnt);
    io.List<uint16_t>(collection.m_CollectionItemUnitList, [](SaveStream& io, CollectionItemUnit& item) {
        io.U16(item.m_CollectItemId, item.m_FirstTimeAcquireId, item.m_FirstTimeParam);
        io.U64(item.m_64FirstTimeTi);
    });
}

void Market(SaveStream& io, Data& data) {
    io.I32(data.marketSerialId);
    if (data.marketSerialId == 0) return;
    io.U64(data.marketLastRefreshTi);
    io.U16(data.unlockByDiamondCnt, data.unlockByFriendCnt);
    io.List<uint16_t>(data.marketSlotInfoArray, [](SaveStream& io, MarketSlotUnit& slot) {
        io.U16(slot.m_SlotItemId);
        if (slot.m_SlotItemId == 0) return;
        io.U16(slot.m_SlotItemCnt);
        io.I32(slot.m_SlotItemPrice);
    });
}

void Merchant(SaveStream& io, Data& data) {
    io.I32(data.merchantSerialId);
    if (data.merchantSerialId == 0) return;
    io.U8(data.hireState);
    io.U64(data.showDiscountLastTi);
    io.U16(data.showDiscountId);
    // The section can stop at three points: serial id 0, nobody hired, and no item. Each leaves
    // out all that comes later, so a merchant who is not hired stores only the discount fields
    // after the state.
    if (data.hireState == EMerchantState::NoHire) return;
    io.U64(data.hireLastTi);
    io.I32(data.hireTime);
    io.U64(data.buyLastTi);
    io.U16(data.merchantItemId);
    if (data.merchantItemId == 0) return;
    // Held as int but stored in 16 bits, so counts and prices must stay within 0 to 65535. All
    // counts come before the first price, and neither array stores its length.
    for (int& count : data.merchantItemCnt) io.U16(count);
    for (int& price : data.merchantItemPrice) io.U16(price);
}

void Guest(SaveStream& io, Data& data) {
    io.I32(data.guestVistorSerialId);
    if (data.guestVistorSerialId == 0) return;
    io.U16(data.guestVistorLoopCnt);
    io.U64(data.guestVistorBeginTime);
    io.U16(data.guestVistorNPCId, data.guestVistorRequestItemId);
    io.I32(data.guestVistorRequestItemNum, data.guestVistorRequestTotalPrice);
    io.U16(data.guestVistorSpecialItemId);
    if (data.guestVistorSpecialItemId != 0) io.I32(data.guestVistorSpecialItemNum);
    io.U8(data.cding);
}

// All that follows the boat's state.
void ExpeditionBoat(SaveStream& io, ExpeditionBoatUnit& boat) {
    io.I32(boat.m_SerialId);
    // Only an idle boat stops here. A locked help boat still stores its island id, so with serial
    // id 0 and island 0 it takes two numbers, eight bytes.
    if (boat.m_State == EXPEDITION_BOAT_STATE::IDLE) return;
    io.I32(boat.m_IslandId);
    if (boat.m_IslandId > 0) io.I32(boat.m_IslandSerialId);
    if (boat.m_State == EXPEDITION_BOAT_STATE::GOING) {
        io.U64(boat.m_BeginExpeditionTime);
        io.F32(boat.m_SpecialAwardOddsAdd);
        io.Bool(boat.m_IsPointFull);
        io.I32(boat.m_MetalItemId);
    } else if (boat.m_State == EXPEDITION_BOAT_STATE::AWARD) {
        AwardList(io, boat.m_AwardNormal);
        AwardList(io, boat.m_AwardChest);
        AwardList(io, boat.m_AwardBig);
    }
}

void Island(SaveStream& io, IslandUnit& island) {
    io.I32(island.m_Id, island.m_SerialId, island.m_Pos);
    io.U64(island.m_BeginShowTime);
    io.I32(island.m_CurrExpPoint);
}

// The player's own boat is never locked, so that state marks a player without expeditions.
void Expedition(SaveStream& io, Data& data) {
    // The state is read into a local, since there may be no boat yet; it is put into the boat
    // before ExpeditionBoat, which branches on it.
    auto state = data.myBoat ? data.myBoat->m_State : EXPEDITION_BOAT_STATE::LOCK;
    io.U8(state);
    if (state == EXPEDITION_BOAT_STATE::LOCK) return;
    if (io.IsReading()) data.myBoat.emplace().m_State = state;
    ExpeditionBoat(io, *data.myBoat);

    // The layout has a place for the help boat whenever the player's own exists, so an absent one
    // is created even when writing, and a locked default goes out.
    if (!data.helpBoat) data.helpBoat.emplace();
    io.U8(data.helpBoat->m_State);
    ExpeditionBoat(io, *data.helpBoat);

    io.I32(data.currIslandSerialId);
    io.List<uint8_t>(data.islands, Island);
}

void DuckMarket(SaveStream& io, Data& data) {
    io.U8(data.duckProduceState);
    if (data.duckProduceState == EDuckMarketState::Busy) io.U64(data.duckProduceCDBeginTime);
    if (data.duckProduceState == EDuckMarketState::Hold) {
        for (ItemIDAndNumUnit& item : data.duckProduceItems) Award(io, item);
    }
}

void Beast(SaveStream& io, BeastUnit& beast) {
    using enum EBeastState;
    io.I32(beast.m_SerialId);
    io.U8(beast.m_State);
    io.I32(beast.m_BeastId, beast.m_FeedOrderId, beast.m_DriveOrderId, beast.m_PosX, beast.m_PosY);
    io.U64(beast.m_64VisitCalcTi);
    // Each state matches at most one of these tests. BEAST_NONE and BEAST_VISITING match none, so
    // such a beast ends with its visit time.
    if (beast.m_State == BEAST_FEEDING || beast.m_State == BEAST_DRIVING) io.U64(beast.m_64DealCalcTi);
    if (beast.m_State == BEAST_FEEDING_FINISH) AwardList(io, beast.m_FeedRewardItems);
    if (beast.m_State == BEAST_DRIVING_FINISH) AwardList(io, beast.m_DriveRewardItems);
}

void Beasts(SaveStream& io, Data& data) {
    io.I32(data.beastSerialId);
    if (data.beastSerialId == 0) return;
    io.U64(data.beastRefreshLastTime);
    io.List<uint8_t>(data.beasts, Beast);
}

// The number of tiles is fixed at seven and not stored. At ten bytes a tile, a layer takes 4 + 7 *
// 10 = 74 bytes.
void MineLayer(SaveStream& io, MineLayerUnit& layer) {
    io.I32(layer.m_Layer);
    for (MineTileUnit& tile : layer.m_TileList) {
        io.I32(tile.m_TileId);
        io.U16(tile.m_ItemId);
        io.I32(tile.m_ItemNum);
    }
}

void Mine(SaveStream& io, Data& data) {
    io.I32(data.mineLayerNum);
    if (data.mineLayerNum <= 0) return;
    io.I32(data.mineCurrGroupSerialId);
    io.Numbers<uint8_t, int32_t>(data.mineLayerGroupId);
    io.List<int16_t>(data.mineLayers, MineLayer);
}

void HelpPatch(SaveStream& io, HelpPatchUnit& help) {
    io.I32(help.m_SerialId);
    io.U32(help.m_FromPlayerId);
    io.I32(help.m_FromHeadResIcon);
    io.Text(help.m_FromVillageName);
    // The type must come before the fields that it selects: a train and seat index, or a boat and
    // group. Other types end with this byte.
    io.U8(help.m_HelpType);
    if (help.m_HelpType == EHelpType::TrainSeat) {
        io.I32(help.m_TrainSerialId);
        io.U8(help.m_TrainIdx);
    } else if (help.m_HelpType == EHelpType::BoatBox) {
        io.I32(help.m_BoatSerialId);
        io.U8(help.m_BoatGroup);
    }
}

void HelpReceived(SaveStream& io, Data& data) {
    io.I32(data.currFriendGiftSearialId, data.currHelpPatchSearialId);
    io.List<int32_t>(data.helpPatchList, HelpPatch);
    io.I32(data.currThankMailSerialId);
}

void GivingTree(SaveStream& io, Data& data) {
    io.U8(data.givingTreeState);
    // ResetForNewPlayer sets the state to 0 without clearing the kernels; this return is what
    // keeps them out of a save in that state.
    if (data.givingTreeState == 0) return;
    io.List<uint8_t>(data.givingKernels, [](SaveStream& io, GivingKernelUnit& kernel) {
        io.I32(kernel.m_Id);
        io.U8(kernel.m_State, kernel.m_Pos);
        if (kernel.m_State == EGivingKernleState::GROWING) io.U64(kernel.m_BeginGrowTimeTS);
        if (kernel.m_State == EGivingKernleState::RIPE) Award(io, kernel.m_Reward);
    });
}

// The head icon takes 16 bits here but 32 in Sender and in Head, so this cannot stand in for
// Sender. The name is stored even for player id 0.
void Friend(SaveStream& io, uint32_t& playerId, int& headIcon, std::string& name) {
    io.U32(playerId);
    io.I16(headIcon);
    io.Text(name);
}

void TreeHelp(SaveStream& io, Data& data) {
    io.U64(data.treeHelpCntLastRefreshTime);
    io.List<int32_t>(data.toHelpTreeGrowList, [](SaveStream& io, ToHelpTreeGrow& given) {
        io.U32(given.m_ToPlayerId);
        io.U16(given.m_HelpCnt);
    });
    io.List<int32_t>(data.treeHelpInfoList, [](SaveStream& io, TreeHelpInfo& received) {
        Friend(io, received.m_FromPlayerId, received.m_HeadIcon, received.m_VillageName);
        io.U32(received.m_TreeBuildingId);
        io.U8(received.m_Collect);
    });
}

void ExpeditionHelp(SaveStream& io, Data& data) {
    io.U8(data.expIsSendHelp);
    Friend(io, data.expToHelpPlayerId, data.expToHelpHeadIcon, data.expToHelpPlayerName);
    Friend(io, data.expHelpMePlayerId, data.expHelpMeHeadIcon, data.expHelpMePlayerName);
    io.U8(data.expHelpMeCollect);
}

void TimedCounter(SaveStream& io, TimeRecored& bucket) {
    io.U16(bucket.m_RecordType);
    io.U64(bucket.m_BeginTimeTS, bucket.m_EndTimeTS);
    io.I32(bucket.m_Num);
}

void SysFriendTrains(SaveStream& io, Data& data) {
    io.U64(data.sysFriendTrainHelpRefreshTime);
    int line = 0;
    io.List<int32_t>(data.sysFriendTrainList, [&line](SaveStream& io, TrainUnit& train) {
        // Level and scene index are not stored. They are filled in by position before the early
        // return, so even a train without an order gets them: the first has index 1, the second 2.
        train.m_Lvl = 1;
        train.m_SceneIdx = ++line;
        io.I32(train.m_OrderId);
        if (train.m_OrderId <= 0) return;
        // These seats are shorter records than those of TrainSeat: no lock flag, and the helper's
        // id only when help was sent.
        io.List<int32_t>(train.m_SeatList, [](SaveStream& io, TrainSeatUnit& seat) {
            io.U8(seat.m_NeedState);
            io.Bool(seat.m_IsSendHelp);
            if (seat.m_IsSendHelp) io.U32(seat.m_ItemHelperPlayerId);
        });
    });
}

void SysFriendBoat(SaveStream& io, Data& data) {
    io.U64(data.sysFriendBoatHelpRefreshTime);
    if (!BoatOrderId(io, data.sysFriendBoatUnit)) return;
    io.U64(data.sysFriendBoatUnit->m_OrderBeginTime);
    BoatBoxes(io, *data.sysFriendBoatUnit, [](SaveStream& io, BoatBoxUnit& box) {
        // The flags go in the order help, loaded, while BoatBox puts loaded first, and there is no
        // valid flag.
        io.Bool(box.m_IsHelp, box.m_IsLoaded);
        if (box.m_IsHelp) io.U32(box.m_HelpPlayerId);
    });
}

void SysFriendHelp(SaveStream& io, Data& data) {
    SysFriendTrains(io, data);
    SysFriendBoat(io, data);
    io.U64(data.sysFriendExpHelpRefreshTime);
    io.I32(data.sysFriendExpHelpIslandId);
    if (data.sysFriendExpHelpIslandId > 0) io.U64(data.sysFriendExpBeginTime);
    io.U64(data.sysFriendTreeHelpRefreshTime);
    io.List<int32_t>(data.sysFriendTreeHelpList, [](SaveStream& io, SysFriendTreeHelp& tree) {
        io.U32(tree.m_TreeHelpId);
        io.U64(tree.m_TreeGrowBeginTime);
        io.Bool(tree.m_TreeHelpByMe);
    });
}

void StoryTask(SaveStream& io, Data& data) {
    io.I32(data.storyTaskId);
    if (data.storyTaskId <= 0) return;
    io.U8(data.storyTaskState);
    io.Numbers<uint8_t, int32_t>(data.storyTaskFinishNum);
}

void TrailingValues(SaveStream& io, Data& data) {
    io.Numbers<uint16_t, uint16_t>(data.newCollectionItemList);
    io.U64(data.lastQuitCoopTime);
    io.Numbers<uint16_t, int16_t>(data.opaqueIdList);
    // The flag itself is not stored again: House has already moved it, so House must run before
    // this, and a locked house leaves both lists out.
    if (data.houseUnlocked) {
        io.Numbers<int16_t, uint16_t>(data.floorList);
        io.Numbers<int16_t, uint16_t>(data.wallList);
    }
    io.Bool(data.wasRating);
}

}  // namespace

void House(SaveStream& io, Data& data) {
    io.Bool(data.houseUnlocked);
    if (!data.houseUnlocked) return;
    io.List<int32_t>(data.furnitureList, Furniture);
    io.List<int32_t>(data.furnitureRecycleList,
                     [](SaveStream& io, FurnitureRecycleUnit& stack) { io.I32(stack.m_ConfigId, stack.m_Num); });
    io.List<uint8_t>(data.roomList, Room);
}

void Furniture(SaveStream& io, FurnitureUnit& piece) {
    io.I32(piece.m_Id, piece.m_ConfigId, piece.m_TileX, piece.m_TileY, piece.m_RotateCnt, piece.m_RoomId,
           piece.m_WallId);
}

void Room(SaveStream& io, RoomUnit& room) { io.I32(room.m_RoomId, room.m_FloorResId, room.m_WallResId); }

// Can be read alone as well as through Head, because it is the first thing in the payload; a field
// put before the password would move it for a caller that stops here.
void Account(SaveStream& io, Data& data) {
    io.I32(data.storgeVersion);
    io.U64(data.timestamp);
    io.U32(data.playerId);
    io.Text(data.pwd);
}

void Head(SaveStream& io, Data& data) {
    Account(io, data);
    io.U64(data.settings);
    io.I32(data.headIcon);
    io.Text(data.villageName);
    io.U32(data.coinNum, data.diamondNum, data.exp, data.level, data.heartNum);
    io.I32(data.barnLvl, data.loginContDays);
    io.U64(data.loginLastTime);
    io.I32(data.areaUnlockNum);
}

// The order of these calls is the layout itself, so two sections cannot change places even where
// neither needs the other's data. The lookups go only to Town and Fishing, which pass them on to
// their records.
void Body(SaveStream& io, Data& data, const SaveLookups& lookups) {
    Town(io, data, lookups);
    Orders(io, data);
    io.List<int32_t>(data.trainList, Train);
    Achievements(io, data);
    ChestsAndMail(io, data);
    io.List<int32_t>(data.miracleSlotList, WonderSlot);
    Fishing(io, data, lookups);
    CargoBoat(io, data);
    io.List<int32_t>(data.collectionList, Collection);
    Market(io, data);
    Merchant(io, data);
    Guest(io, data);
    Expedition(io, data);
    DuckMarket(io, data);
    Beasts(io, data);
    Mine(io, data);
    HelpReceived(io, data);
    GivingTree(io, data);
    TreeHelp(io, data);
    ExpeditionHelp(io, data);
    io.List<int32_t>(data.timeRecoredList, TimedCounter);
    SysFriendHelp(io, data);
    StoryTask(io, data);
    House(io, data);
    TrailingValues(io, data);
}

}  // namespace tamwick::Payload
