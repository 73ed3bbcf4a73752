#include "drive/autoplay/chores.h"
#include "drive/autoplay/feature_chores.h"
#include "drive/autoplay/hands.h"
#include "drive/game_view.h"
#include "engine/base/time.h"
#include "features/expedition/expedition_unit.h"
#include "features/expedition/science_station_building.h"
#include "features/fishing/ducks/duck_produce_mgr.h"
#include "features/fishing/fishing_mgr.h"
#include "features/mine/mine_mgr.h"
#include "features/mine/mine_tiles.h"
#include "features/npc/guests/guest_visitor_mgr.h"
#include "features/orders/board/order_list_mgr.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/market/market_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/production/plants/fruit_tree.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "foundation/game_config.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/client_settings.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "support/play.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"

namespace tamwick {
namespace {

constexpr int kPlank = 1009, kBlueprint = 1020, kFirstPond = 4981;

// Each chore finds its work in a town made for it, does it by touches, and leaves the town as it found it.
class Chores : public Play {
protected:
    static uint32_t Held(int itemId) { return ItemMgr::instance().GetItemCnt(itemId); }
    static uint32_t Coins() { return PlayerMgr::instance().pCoin(); }
    // A town with the science station, coins and two copper bars, once an island has come up.
    ExpeditionUnit& StationTown() {
        StartTown(Town(24).With(ItemId::Coin, 5000).With(ItemId::Copper, 2));
        ExpeditionUnit& expeditions = *ScienceStationBuilding::instance->pExpeditionData();
        WaitUntil("an island", [&] { return !expeditions.m_Islands.empty(); }, 60);
        return expeditions;
    }
};

// A guest on the way, who asks for two of the goods.
void GuestComing(PlayerDataFromLocal& data, int itemId) {
    PutGuest(data, {.serial = 7, .comes = 1, .npc = 8, .itemId = itemId, .itemNum = 2, .price = 55});
    data.cding = 1;
}

TEST_F(Chores, AGuestIsServedFromSpareGoodsAndSentOnWithoutThem) {
    StartTown(Town(15).With(kPlank, 0).Edit([](PlayerDataFromLocal& data) { GuestComing(data, kPlank); }));
    GuestVisitorMgr& guests = GuestVisitorMgr::instance();
    const auto awaitGuest = [&] {
        Skip(std::max(0.0f, guests.pGuestVisitorUnit()->m_GetVisitStartTimeByClient - Time::SinceStartup()) + 1);
        WaitUntil("a guest waits", [&] { return guests.pVisitorState() == VisitorState::Waiting; }, 20);
    };
    awaitGuest();
    Autoplay::Hands hands(Game());
    const uint32_t coins = Coins();
    EXPECT_TRUE(Autoplay::ServeGuest(hands));
    EXPECT_EQ(Coins(), coins) << "no planks to sell";
    EXPECT_GE(guests.pVisitorState(), VisitorState::ReadyLeave);
    hands.ReturnToTown();

    WaitUntil("the guest gone", [&] { return guests.pVisitorState() == VisitorState::None; }, 10);
    awaitGuest();
    const GuestVisitorUnit guest = *guests.pGuestVisitorUnit();
    ItemMgr::instance().AddItem(guest.m_RequestItemId, guest.m_RequestItemCnt + 30, true);
    const uint32_t held = Held(guest.m_RequestItemId);
    EXPECT_TRUE(Autoplay::ServeGuest(hands));
    EXPECT_EQ(Coins(), coins + guest.m_RequestTotalPrice);
    EXPECT_EQ(
        Held(guest.m_RequestItemId),
        held - guest.m_RequestItemCnt + (guest.m_SpecialItemId == guest.m_RequestItemId ? guest.m_SpecialItemCnt : 0));
    hands.ReturnToTown();
}

// While the story counts guests served, the wish is the plan's first want: two loaves serve a guest who asks for
// two, though none of them is spare once the wish is counted among the wants.
TEST_F(Chores, WhileTheStoryCountsGuestsTheWishIsServedFromStock) {
    StartTown(Town(15)
                  .WithBuilding(BuildingId::XianBingFactory, 31, 33)
                  .With(ItemId::Bread, 2)
                  .Edit([](PlayerDataFromLocal& data) {
                      GuestComing(data, ItemId::Bread);
                      data.storyTaskId = 31014;
                      data.storyTaskState = StoryTaskUnit::InProgress;
                  }));
    for (const OrderPtr& order : OrderListMgr::instance().pOrderUnitList()) order->m_NeedItem = {{ItemId::Wheat, 1}};
    GuestVisitorMgr& guests = GuestVisitorMgr::instance();
    Skip(std::max(0.0f, guests.pGuestVisitorUnit()->m_GetVisitStartTimeByClient - Time::SinceStartup()) + 1);
    WaitUntil("a guest waits", [&] { return guests.pVisitorState() == VisitorState::Waiting; }, 20);
    Autoplay::Hands hands(Game());
    const uint32_t coins = Coins();
    EXPECT_TRUE(Autoplay::ServeGuest(hands));
    hands.ReturnToTown();
    EXPECT_EQ(Coins(), coins + 55);
    EXPECT_EQ(Held(ItemId::Bread), 0u);
    EXPECT_EQ(StoryTaskMgr::instance().pData()->m_NeedItem.m_FinishNum, 1);
}

TEST_F(Chores, TheWorkshopsComeBeforeAWonderAndTheCupsEffectIsPutInASlot) {
    StartTown(Town(12)
                  .WithBuilding(BuildingId::Fengshoushengbei, 31, 33)
                  .With(kBlueprint, 1)
                  .With(ItemId::GemTopaz, 2)
                  .With(ItemId::GemJade, 1));
    Autoplay::Hands hands(Game());
    EXPECT_FALSE(Autoplay::BuyWonder(hands)) << "the grown town has workshops still to buy";
    EXPECT_TRUE(Autoplay::UseWonder(hands));
    EXPECT_TRUE(MiracleMgr::instance().IsActive(EffectId::DoubleCrops));
    EXPECT_EQ(Held(ItemId::GemTopaz), 0u);
    hands.ReturnToTown();
    EXPECT_FALSE(Autoplay::UseWonder(hands)) << "in force already, and no gems left";
}

// The first visit to the wonders page gives gems, and its finger points at the cup's button over a dialog; the
// player closes the dialog and taps the button, and the page stays open for it.
TEST_F(Chores, TheWonderPagesGiftOfGemsIsTakenAndTheCupsEffectPutInASlot) {
    const uint64_t giftBit = ClientSettings::SettingBit(EClintSwitchSettings::FINISH_GUIDE_MIRACLE_GIVE_GEM);
    StartTown(Town(12)
                  .WithBuilding(BuildingId::Fengshoushengbei, 31, 33)
                  .With(ItemId::GemTopaz, 2)
                  .With(ItemId::GemJade, 1)
                  .Edit([giftBit](PlayerDataFromLocal& data) { data.settings &= ~giftBit; }));
    Autoplay::Hands hands(Game());
    EXPECT_TRUE(Autoplay::UseWonder(hands));
    EXPECT_TRUE(MiracleMgr::instance().IsActive(EffectId::DoubleCrops));
    EXPECT_EQ(Held(ItemId::GemTopaz), 5u) << "two of the seven paid";
    hands.ReturnToTown();
}

// Three rows of the wonders page show at once: the last wonder's is scrolled to.
TEST_F(Chores, TheLastWondersEffectIsScrolledToAndPutInASlot) {
    StartTown(Town(40)
                  .WithBuilding(BuildingId::Fengshoushengbei, 31, 33)
                  .WithBuilding(BuildingId::Shoushenjitan, 31, 37)
                  .WithBuilding(BuildingId::Tongtianta, 27, 33)
                  .WithBuilding(BuildingId::Shuijingchi, 27, 37)
                  .WithBuilding(BuildingId::Rongyanshizhu, 35, 37)
                  .With(ItemId::GemTopaz, 0)
                  .With(ItemId::GemJade, 0)
                  .With(ItemId::GemRuby, 10)
                  .With(ItemId::GemAmethyst, 10));
    Autoplay::Hands hands(Game());
    EXPECT_TRUE(Autoplay::UseWonder(hands));
    EXPECT_TRUE(MiracleMgr::instance().IsActive(EffectId::FastSmelter));
    hands.ReturnToTown();
}

TEST_F(Chores, ASecondWonderOpensTheNextSlotWithSpareCoinsAndGems) {
    StartTown(Town(16)
                  .WithBuilding(BuildingId::Fengshoushengbei, 31, 33)
                  .WithBuilding(BuildingId::Shoushenjitan, 31, 37)
                  .With(ItemId::Coin, 50000)
                  .With(ItemId::GemTopaz, 3));
    Autoplay::Hands hands(Game());
    EXPECT_TRUE(Autoplay::OpenWonderSlot(hands));
    EXPECT_EQ(PlayerMgr::instance().m_MiracleArry[1].m_EffectId, 0) << "open, and free";
    EXPECT_EQ(Coins(), 50000u - 3000);
    EXPECT_EQ(Held(ItemId::GemTopaz), 0u);
    hands.ReturnToTown();
    EXPECT_FALSE(Autoplay::OpenWonderSlot(hands)) << "two slots for two wonders";
}

TEST_F(Chores, TheSpadesDigTheMudAndTheOreIsTaken) {
    StartTown(Town(14).With(ItemId::Spade, 3).With(ItemId::Coin, 0).Edit([](PlayerDataFromLocal& data) {
        MudMine(data, 4);
        data.mineLayers[0].m_TileList[3] = {
            .m_TileId = MineTileId::MudOre, .m_ItemId = ItemId::CopperOre, .m_ItemNum = 2};
    }));
    const uint32_t ore = Held(ItemId::CopperOre);
    Autoplay::Hands hands(Game());
    EXPECT_TRUE(Autoplay::DigInMine(hands));
    EXPECT_EQ(Held(ItemId::Spade), 0u) << "no coins, so no more spades";
    EXPECT_EQ(Held(ItemId::CopperOre), ore + 2) << "the ore that showed through is dug first and taken";
    hands.ReturnToTown();
    EXPECT_FALSE(Autoplay::DigInMine(hands));
}

TEST_F(Chores, TheBoatSailsWithACopperBarAndItsAwardsAreTakenOnItsReturn) {
    ExpeditionUnit& expeditions = StationTown();
    Autoplay::Hands hands(Game());
    ASSERT_TRUE(Autoplay::GoOnExpeditions(hands));
    EXPECT_EQ(expeditions.m_Boat.State(), ExpeditionState::OUT);
    EXPECT_EQ(Held(ItemId::Copper), 1u);
    EXPECT_FALSE(GameConfig::m_IsOnScience) << "back in the town";
    EXPECT_FALSE(Autoplay::GoOnExpeditions(hands)) << "nothing to do while the boat is out";

    Skip(expeditions.m_Boat.m_ExpeditionTime);
    Wait(1);
    ASSERT_EQ(expeditions.m_Boat.State(), ExpeditionState::BACK);
    const uint32_t coins = Coins();
    EXPECT_TRUE(Autoplay::GoOnExpeditions(hands));
    hands.ReturnToTown();
    WaitUntil("the boat docks", [&] { return expeditions.m_Boat.State() == ExpeditionState::HOME; }, 10);
    EXPECT_NE(Coins(), coins);
}

// An island leaves when its time is up, and with it the page on which the boat is loaded for it: the boat waits for an
// island that stays longer than the loading takes.
TEST_F(Chores, TheBoatSailsOnlyToAnIslandThatStaysAWhile) {
    ExpeditionUnit& expeditions = StationTown();
    for (const IslandPtr& island : expeditions.m_Islands) {
        const float left = NetCodeMgr::instance().GetClientTimeByServer(island->m_BeginShowTime) +
                           static_cast<float>(island->m_ShowTime) - Time::SinceStartup();
        island->m_ShowTime -= static_cast<int>(left) - 3;  // it leaves in three seconds
    }
    Autoplay::Hands hands(Game());
    EXPECT_FALSE(Autoplay::GoOnExpeditions(hands));
    EXPECT_EQ(expeditions.m_Boat.State(), ExpeditionState::HOME);
    EXPECT_EQ(Held(ItemId::Copper), 2u);
}

// The boat's awards come off whole: in a barn without room for them they wait on board, and the barn is sold down
// until they fit (stuck at level 32 before, behind the barn-full question over the award page).
TEST_F(Chores, TheBoatsAwardsWaitForRoomInTheBarn) {
    ExpeditionUnit& expeditions = StationTown();
    Autoplay::Hands hands(Game());
    ASSERT_TRUE(Autoplay::GoOnExpeditions(hands));
    Skip(expeditions.m_Boat.m_ExpeditionTime);
    Wait(1);
    ASSERT_EQ(expeditions.m_Boat.State(), ExpeditionState::BACK);
    ASSERT_GT(Autoplay::RoomForCargo(), 0);
    ItemMgr& items = ItemMgr::instance();
    items.AddItem(ItemId::Fish, items.pBarnCapacity() - items.GetAllBarnableItemCnt(), true);
    EXPECT_FALSE(Autoplay::GoOnExpeditions(hands));
    EXPECT_FALSE(Visible("UIPConfirmDialog"));
    const auto& chores = Autoplay::AllChores();
    const Autoplay::Chore& selling = *std::ranges::find(chores, "selling", &Autoplay::Chore::name);
    EXPECT_TRUE(selling.run(hands));
    hands.ReturnToTown();
    EXPECT_TRUE(Autoplay::GoOnExpeditions(hands));
    hands.ReturnToTown();
    WaitUntil("the boat docks", [&] { return expeditions.m_Boat.State() == ExpeditionState::HOME; }, 10);
}

// A boat with every crate full asks nothing: its page says that a tap anywhere sends her off.
TEST_F(Chores, AFullBoatIsSentOffWithATapAnywhere) {
    StartTown(Town(17));
    BoatOrderMgr& boat = BoatOrderMgr::instance();
    for (const BoatBoxNeedData& column : boat.pFill().m_BoxNeedAndAward) {
        if (column.m_Need.IsValid())
            ItemMgr::instance().AddItem(column.m_Need.m_ItemId, column.m_Need.m_ItemNum * 4, true);
    }
    Autoplay::Hands hands(Game());
    try {
        Autoplay::LoadBoat(hands);
    } catch (const Autoplay::Interrupted&) {
        // the chest that a full boat pays at the send comes unasked
    }
    EXPECT_EQ(boat.pCurrGroupLoadedNum(), BoatOrderMgr::GROUP_COUNT);
    EXPECT_TRUE(boat.pData()->m_IsSetOut);
    hands.ReturnToTown();
}

// Nothing in the town makes down: the story's pillows send the player to the duck trader, and only then.
TEST_F(Chores, TheDuckTraderSellsTheDownThatThePillowsWant) {
    StartTown(Town(33).Grown().With(ItemId::Coin, 2000).With(ItemId::Eiderdown, 0).Edit([](PlayerDataFromLocal& data) {
        data.fishingAreaList = {{.m_Id = kFirstPond, .m_Lock = false}};
        data.duckProduceState = EDuckMarketState::Idle;
        data.storyTaskId = 31034;  // two down pillows
        data.storyTaskState = StoryTaskUnit::InProgress;
    }));
    Autoplay::Hands hands(Game());
    ASSERT_TRUE(Autoplay::TradeWithDucks(hands));
    hands.ReturnToTown();
    EXPECT_GT(Held(ItemId::Eiderdown) + Held(ItemId::Feather), 0u);
    EXPECT_LT(Coins(), 2000u);
    EXPECT_NE(DuckProduceMgr::instance().pNPCState(), EDuckMarketState::Idle);
    EXPECT_FALSE(GameConfig::m_IsOnFishHunter) << "home again";
    EXPECT_FALSE(Autoplay::TradeWithDucks(hands)) << "he rests";
}

// A basket that the barn had no room for waits with the trader, and is taken once it fits.
TEST_F(Chores, TheDuckTradersBasketIsTakenOnceTheBarnHasRoom) {
    StartTown(Town(33).Grown().With(ItemId::Eiderdown, 0).With(ItemId::Feather, 0).Edit([](PlayerDataFromLocal& data) {
        data.fishingAreaList = {{.m_Id = kFirstPond, .m_Lock = false}};
        data.duckProduceState = EDuckMarketState::Hold;
        data.duckProduceItems = {{{ItemId::Eiderdown, 3}, {ItemId::Feather, 2}}};
    }));
    Autoplay::Hands hands(Game());
    ASSERT_TRUE(Autoplay::TradeWithDucks(hands));
    hands.ReturnToTown();
    EXPECT_EQ(Held(ItemId::Eiderdown), 3u);
    EXPECT_EQ(Held(ItemId::Feather), 2u);
    EXPECT_EQ(DuckProduceMgr::instance().pNPCState(), EDuckMarketState::Busy);
    EXPECT_FALSE(GameConfig::m_IsOnFishHunter) << "home again";
}

TEST_F(Chores, ANetsCatchIsSweptUpAndTheBaitCastOnTheFreedPond) {
    // The second pond, which the level has opened, asks three baits: the rod leaves them in the barn.
    StartTown(Town(17).With(ItemId::NormalBait, 4).With(ItemId::Coin, 0).Edit([](PlayerDataFromLocal& data) {
        data.fishingAreaList = {{.m_Id = kFirstPond,
                                 .m_FishingToolId = ItemId::FishNet,
                                 .m_FishingNetItemList = {{.m_ItemId = ItemId::Fish}, {.m_ItemId = ItemId::Shrimp}}},
                                {.m_Id = kFirstPond + 1, .m_Lock = true}};
    }));
    const uint32_t fish = Held(ItemId::Fish), shrimp = Held(ItemId::Shrimp);
    Autoplay::Hands hands(Game());
    EXPECT_TRUE(Autoplay::GoFishing(hands));
    // The rod may bring up a fish or a shrimp too.
    EXPECT_GE(Held(ItemId::Fish), fish + 1);
    EXPECT_GE(Held(ItemId::Shrimp), shrimp + 1);
    EXPECT_EQ(Held(ItemId::NormalBait), 3u) << "the pond that the net left was fished, once";
    EXPECT_FALSE(GameConfig::m_IsOnFishHunter) << "home again";
    hands.ReturnToTown();
}

TEST_F(Chores, WhileTheStoryCountsFishTheRodKeepsNoBaitForTheNextPond) {
    // Two baits, and the next pond asks three: the story's catch comes first.
    StartTown(Town(17).With(ItemId::NormalBait, 2).With(ItemId::Coin, 0).Edit([](PlayerDataFromLocal& data) {
        data.fishingAreaList = {{.m_Id = kFirstPond}, {.m_Id = kFirstPond + 1, .m_Lock = true}};
        data.storyTaskId = 31015;  // four fish caught
        data.storyTaskState = StoryTaskUnit::InProgress;
    }));
    Autoplay::Hands hands(Game());
    EXPECT_TRUE(Autoplay::GoFishing(hands));
    EXPECT_EQ(Held(ItemId::NormalBait), 0u);
    EXPECT_EQ(StoryTaskMgr::instance().pData()->m_NeedItem.m_FinishNum, 2);
    EXPECT_FALSE(GameConfig::m_IsOnFishHunter) << "home again";
    hands.ReturnToTown();
}

TEST_F(Chores, ANetPastTheEndOfTheStripIsBroughtIntoReachAndSet) {
    // Every bait and net of the tackle shop is on the strip by now, and the pearl net comes last.
    StartTown(Town(32)
                  .With(ItemId::NormalBait, 0)
                  .With(ItemId::FishNet, 0)
                  .With(ItemId::ShrimpNet, 0)
                  .With(ItemId::LobsterPot, 0)
                  .With(ItemId::PearlNet, 1)
                  .Edit([](PlayerDataFromLocal& data) { data.fishingAreaList = {{.m_Id = kFirstPond}}; }));
    Autoplay::Hands hands(Game());
    EXPECT_TRUE(Autoplay::GoFishing(hands));
    EXPECT_EQ(Held(ItemId::PearlNet), 0u);
    const auto& ponds = FishingMgr::instance().pFishingAreaList();
    ASSERT_FALSE(ponds.empty());
    EXPECT_EQ(ponds.front()->m_FishingToolId, ItemId::PearlNet);
    EXPECT_FALSE(GameConfig::m_IsOnFishHunter) << "home again";
}

TEST_F(Chores, TheStripOfBaitsAndNetsIsPutAwayOnTheWayHomeFromTheIsland) {
    // The strip hides the island's way home while it is up, as when a net was let go over the strip itself.
    StartTown(Town(32).With(ItemId::FishNet, 1).Edit([](PlayerDataFromLocal& data) {
        data.fishingAreaList = {{.m_Id = kFirstPond}};
    }));
    Autoplay::Hands hands(Game());
    Autoplay::GoToIsland(hands);
    hands.Tap(Target::At(TilemapMgr::GetFishingAreaCenterPos(kFirstPond)));
    WaitUntilVisible("UIPFishToolList");
    hands.ReturnToTown();
    EXPECT_FALSE(GameConfig::m_IsOnFishHunter) << "home again";
    EXPECT_EQ(Held(ItemId::FishNet), 1u) << "nothing set on the way";
}

TEST_F(Chores, ThePondThatTheLevelOpensIsBoughtWithSpareCoinsAndBait) {
    constexpr int kSecondPond = 4982, kItsPrice = 1500;
    StartTown(Town(17).With(ItemId::Coin, 50000).With(ItemId::NormalBait, 3).Edit([](PlayerDataFromLocal& data) {
        data.fishingAreaList = {{.m_Id = kFirstPond, .m_FishingToolId = ItemId::FishNet},
                                {.m_Id = kSecondPond, .m_Lock = true},
                                {.m_Id = kSecondPond + 1, .m_Lock = true}};
    }));
    Autoplay::Hands hands(Game());
    EXPECT_TRUE(Autoplay::OpenPond(hands));
    EXPECT_FALSE(FishingMgr::instance().GetFishingAreaUnit(kSecondPond)->m_Lock);
    EXPECT_EQ(Coins(), 50000u - kItsPrice);
    EXPECT_EQ(Held(ItemId::NormalBait), 0u);
    EXPECT_FALSE(GameConfig::m_IsOnFishHunter) << "home again";
    EXPECT_FALSE(Autoplay::OpenPond(hands)) << "the next pond comes at 19";
}

// The player lets go of a selected building by moving the town; a swipe that began on the speed-up button standing
// over it in the middle of the screen would be a tap on the button, and open the question of diamonds again and again.
TEST_F(Chores, LettingGoOfAGrowingTreeAsksNothingAboutDiamonds) {
    StartTown(Town(5).With(ItemId::Diamond, 10));
    const Ref<Building> tree = FindBuilding(BuildingId::AppleTree);
    BuildingFunctionCompt::Get<FruitTree>(tree)->Collect();
    Autoplay::Hands hands(Game());
    hands.Visit(tree);
    Wait(0.5f);
    ASSERT_EQ(BuildingMgr::instance().pBuildingSelect(), tree);
    ASSERT_TRUE(Visible("*/BtnSpeedUp"));
    hands.ReturnToTown();
    EXPECT_FALSE(BuildingMgr::instance().pBuildingSelect());
    EXPECT_FALSE(Visible("UIPConfirmDialog"));
    EXPECT_EQ(PlayerMgr::instance().pDiamond(), 10u);
}

// A wonder's low base stands in front of the place: nothing stands in front of the tile a little above the ground,
// but the top of the base's box covers the middle of the tile on the screen. The lifted building is brought there
// with a tap on a part of the tile that shows.
TEST_F(Chores, ALiftedBuildingIsBroughtToATileWhoseMiddleALowBoxInFrontCovers) {
    constexpr TilePos kPlace{38, 31};
    StartTown(Town(12).WithBuilding(BuildingId::Shoushenjitan, 35, 27));
    Autoplay::Hands hands(Game());
    const Ref<Building> hens = FindBuilding(BuildingId::Chicken);
    hands.LookAt(hens->NodeRef());
    hands.Hold(Target(hens->NodeRef()), 1);
    ASSERT_EQ(BuildingMgr::instance().pEditingBuilding(), hens);
    const Target middle = TileAt(kPlace.x, kPlace.y);
    hands.LookAt(middle);
    ASSERT_FALSE(IsBareGround(middle.Middle())) << "the base covers the middle: " << WhatIsAt(middle.Middle());

    EXPECT_TRUE(Autoplay::MoveLifted(hands, kPlace));
    hands.ReturnToTown();
}

// While the story counts trains, an order that would take what a waiting seat needs stays on the board; once the
// task has moved on, it goes.
TEST_F(Chores, WhileTheStoryCountsTrainsTheOrdersLeaveTheSeatsTheirLoad) {
    StartTown(Town(10).Edit([](PlayerDataFromLocal& save) {
        save.storyTaskId = 31009;
        save.storyTaskState = StoryTaskUnit::InProgress;
    }));
    const TrainPtr train = TrainMgr::instance().GetTrain(1);
    ASSERT_TRUE(train && train->m_State == TrainMgr::READY);
    const TrainSeatUnit& seat = train->m_SeatList.at(0);
    const OrderPtr order = OrderListMgr::instance().pOrderUnitList().at(0);
    order->m_NeedItem = {{seat.m_NeedId, 1}};
    ItemMgr::instance().RemoveGoods(seat.m_NeedId, Held(seat.m_NeedId));
    ItemMgr::instance().AddItem(seat.m_NeedId, seat.m_NeedNum, true);
    const auto sendOrder = *std::ranges::find(Autoplay::AllChores(), "sending an order", &Autoplay::Chore::name);
    Autoplay::Hands hands(Game());

    EXPECT_FALSE(sendOrder.run(hands));
    EXPECT_EQ(Held(seat.m_NeedId), static_cast<uint32_t>(seat.m_NeedNum));
    ASSERT_TRUE(StoryTaskMgr::instance().SetTaskForTest(31010));
    EXPECT_TRUE(sendOrder.run(hands));
    hands.ReturnToTown();
    EXPECT_EQ(Held(seat.m_NeedId), static_cast<uint32_t>(seat.m_NeedNum - 1));
}

// The market restocks only every six hours: while a purchase-counting task is one of the next three, the coin stalls
// wait for it, even with a shortfall that one of them would fill. Once no such task is ahead, the shortfall is bought.
TEST_F(Chores, TheMarketsCoinStallsWaitForTheTaskThatCountsPurchases) {
    StartTown(Town(11).With(ItemId::Coin, 50000).With(ItemId::Wheat, 0).Edit([](PlayerDataFromLocal& save) {
        save.marketSerialId = 5;
        save.marketLastRefreshTi = 4'000'000'000;  // the next restock far off
        save.marketSlotInfoArray = {{ItemId::Wheat, 2, 20}, {}, {}, {}, {}};
        save.storyTaskId = 31010;  // the next task counts purchases
        save.storyTaskState = StoryTaskUnit::InProgress;
    }));
    ASSERT_EQ(MarketMgr::instance().pOnShowSlotList().at(0).m_SlotState, MarketSlotState::COIN_ITEM);
    const OrderPtr order = OrderListMgr::instance().pOrderUnitList().at(0);
    order->m_NeedItem = {{ItemId::Wheat, 5}};
    Autoplay::Hands hands(Game());

    EXPECT_FALSE(Autoplay::BuyAtMarket(hands));
    EXPECT_EQ(Held(ItemId::Wheat), 0u);
    EXPECT_EQ(Coins(), 50000u);
    ASSERT_TRUE(StoryTaskMgr::instance().SetTaskForTest(31012));  // none of the next three counts purchases
    EXPECT_TRUE(Autoplay::BuyAtMarket(hands));
    hands.ReturnToTown();
    EXPECT_EQ(Held(ItemId::Wheat), 2u);
    EXPECT_EQ(Coins(), 50000u - 20);
}

// While the story counts trains, no workshop takes what a waiting seat needs, not even for an order's goods: the
// bread that the order asks for waits while the wheat is the seat's, and is baked once the task has moved on.
TEST_F(Chores, WhileTheStoryCountsTrainsTheWorkshopsLeaveTheSeatsTheirLoad) {
    StartTown(Town(10).Edit([](PlayerDataFromLocal& save) {
        save.storyTaskId = 31009;
        save.storyTaskState = StoryTaskUnit::InProgress;
    }));
    const TrainPtr train = TrainMgr::instance().GetTrain(1);
    ASSERT_TRUE(train && train->m_State == TrainMgr::READY);
    TrainSeatUnit& seat = train->m_SeatList.at(0);
    seat.m_NeedId = ItemId::Wheat;
    seat.m_NeedNum = 2;
    const int held = Autoplay::HeldForTrains().at(ItemId::Wheat);
    OrderListMgr::instance().pOrderUnitList().at(0)->m_NeedItem = {{ItemId::Bread, 1}};
    ItemMgr::instance().RemoveGoods(ItemId::Wheat, Held(ItemId::Wheat));
    ItemMgr::instance().AddItem(ItemId::Wheat, held + 1, true);  // a loaf takes three
    const auto runWorkshops = *std::ranges::find(Autoplay::AllChores(), "running a workshop", &Autoplay::Chore::name);
    Autoplay::Hands hands(Game());

    runWorkshops.run(hands);
    hands.ReturnToTown();
    EXPECT_EQ(Held(ItemId::Wheat), static_cast<uint32_t>(held + 1));
    ASSERT_TRUE(StoryTaskMgr::instance().SetTaskForTest(31010));
    EXPECT_TRUE(runWorkshops.run(hands));
    hands.ReturnToTown();
    EXPECT_LT(Held(ItemId::Wheat), static_cast<uint32_t>(held + 1));
}

}  // namespace
}  // namespace tamwick
