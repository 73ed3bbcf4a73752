/*
 * Plays workshops in a running town, mostly by touch, and checks the page on screen against the
 * stock, the balances and the factory's own lists. A test shapes a save with TownWith, hands it to
 * StartTown, opens the building's page with Open and loads the belt with Queue. The small readers
 * go to live singletons and to the building standing in the town, so they need StartTown to have
 * run. EarlierRun plays a first session and lets time pass; a StartTown without a save then
 * carries on from it.
 */
#include "features/production/factory/normal_factory.h"
#include "features/production/factory/product_box_unit.h"
#include "features/production/factory/product_machine.h"
#include "features/production/factory/product_menu.h"
#include "guide_state/tutorial.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "support/play.h"
#include "town/building_mgr.h"

namespace tamwick {
namespace {

constexpr int kBakery = BuildingId::XianBingFactory;
constexpr int kDairy = 3042;
constexpr int kWheatForBread = 3;
constexpr int kCornBread = 1502;
// Long enough for anything to finish, without reaching the next day's sign-in.
constexpr double kHalfDay = 43200;
const char* const kConfirm = "UIPConfirmDialog/BtnOk";
const char* const kBelt = "UIPProductMenu/BoxList/ImgRawMask/ImgBG";
const char* const kFinishNow = "UIPProductMenu/*/BtnBuyFinish";
const char* const kUnlock = "UIPProductMenu/*/BtnUnlock";

Target Cell(int place) { return fmt::format("UIPProductMenu/*/UIProductFinishUnit_{}", place); }
int Stock(int itemId) { return static_cast<int>(ItemMgr::instance().GetItemCnt(itemId)); }
PlayerMgr& Player() { return PlayerMgr::instance(); }
// Looks the building up on each call and dereferences it unchecked, so a building with this id and
// a NormalFactory must stand in the town.
NormalFactory& Works(int configId = kBakery) {
    return *BuildingFunctionCompt::Get<NormalFactory>(FindBuilding(configId));
}

// The item ids up to the first locked place.
std::vector<int> Ids(const auto& units) {
    std::vector<int> ids;
    for (const auto& unit : units) {
        // Stopping here lets a comparison check the number of open places too: {Bread, 0, locked}
        // reads as {Bread, 0}.
        if (unit.m_ItemId == kLockedSlot) break;
        ids.push_back(unit.m_ItemId);
    }
    return ids;
}

// Where the boxes stand along the belt, by rank.
std::vector<float> Boxes() {
    std::vector<float> places;
    for (const auto& box : Works().pProductMenuPage->pBoxUIList()) {
        // Rounding to a tenth lets the places be compared exactly with literals such as 9.5f.
        places.push_back(std::round(box->node().LocalPosition().z * 10) / 10);
    }
    return places;
}

class Factory : public Play {
protected:
    // Callers list just the open places, and the locked marker is added here: {0, 0} gives two
    // empty boxes and then a locked one. A test changes the basic stock with a further With on the
    // result.
    static SaveBuilder TownWith(int configId, std::vector<int> queue, std::vector<int> shelves = {0, 0, 0, 0}) {
        queue.push_back(kLockedSlot);
        shelves.push_back(kLockedSlot);
        SaveBuilder town = Town(15).With(ItemId::Wheat, 12).With(ItemId::Coin, 5000).With(ItemId::Diamond, 100);
        return town.WithBuilding(configId, 32, 31, [=](BuildingUnitData& data) {
            data.SetProducing(queue);
            data.SetGoodsDone(shelves);
        });
    }

    void Open(int configId = kBakery) {
        Tap(BuildingOf(configId));
        WaitUntilVisible("UIPProductMenu");
        Wait(1);
    }

    // The drag may be refused and nothing is reported here, so the caller has to check the effect.
    void Queue(int itemId) { Drag({fmt::format("UIPProductMenu/*/Item_{}", itemId), kBelt}); }
};

TEST_F(Factory, ABoxIsLoadedRidesToTheMachineAndItsGoodsAreCollected) {
    StartTown(TownWith(kBakery, {0, 0}));
    Open();
    Look("factory-idle");
    EXPECT_EQ(Boxes(), (std::vector<float>{8, 7}));

    Queue(ItemId::Bread);
    Wait(0.8f);
    Look("factory-loading");
    Queue(ItemId::Bread);
    Queue(ItemId::Bread);  // no box is left for it
    Wait(3);
    Look("factory-working");
    // Two loaves at 3 wheat each leave 12 - 6 = 6; the third drag must not take any.
    EXPECT_EQ(Stock(ItemId::Wheat), 12 - 2 * kWheatForBread);
    // The first box has gone from 8 to the machine at 9.5, and the second has moved up from 7 to
    // 8.
    EXPECT_EQ(Boxes(), (std::vector<float>{9.5f, 8}));

    WaitUntilVisible(Cell(0), 60);
    Wait(0.15f);
    Look("factory-moving-up");
    Wait(2);
    EXPECT_EQ(Boxes(), (std::vector<float>{9.5f, 8}));
    const uint32_t exp = Player().pExp();
    Tap(Cell(0));
    Wait(4);
    EXPECT_EQ(Stock(ItemId::Bread), 1);
    EXPECT_GT(Player().pExp(), exp);
    EXPECT_FALSE(Visible(Cell(0)));

    Tap("UIPProductMenu/BtnClose");
    WaitUntilGone("UIPProductMenu");
    Open();
    // The second loaf is still being made, so the reopened page must offer to finish it.
    EXPECT_TRUE(Visible(kFinishNow));
}

TEST_F(Factory, AMissingInputIsBought) {
    // One wheat is held and a loaf needs 3, so 2 are bought with diamonds and all 3 are used,
    // which leaves 0.
    StartTown(TownWith(kBakery, {0, 0}).With(ItemId::Wheat, 1));
    Open();
    Queue(ItemId::Bread);
    WaitUntilVisible(kConfirm);
    EXPECT_FALSE(Works().IsBusy());
    Tap(kConfirm);
    EXPECT_EQ(Ids(Works().pProduceArr()), (std::vector{ItemId::Bread, 0}));
    EXPECT_EQ(Stock(ItemId::Wheat), 0);
    EXPECT_LT(Player().pDiamond(), 100u);
    EXPECT_FALSE(Works().pIfAtOnceBegin);
}

TEST_F(Factory, AfterTimeAwayTheLastProductWaitsForAShelf) {
    EarlierRun(
        [this] {
            StartTown(TownWith(kBakery, {0, 0, 0}, {kCornBread, kCornBread, 0, 0}));
            Open();
            for (int i = 0; i < 3; ++i) Queue(ItemId::Bread);
        },
        kHalfDay);
    StartTown();
    Open();
    Look("factory-full");
    // Two of the four shelves were free, so they take two of the three loaves and the third stays
    // in the queue.
    EXPECT_EQ(Ids(Works().pStorageArr()), (std::vector{kCornBread, kCornBread, ItemId::Bread, ItemId::Bread}));
    EXPECT_EQ(Ids(Works().pProduceArr()), (std::vector{ItemId::Bread, 0, 0}));
    EXPECT_TRUE(SaysText("Common.T34"));

    // The sweep from shelf 3 to shelf 1 also empties shelf 2, which it crosses.
    Drag({Cell(3), Cell(1)});
    EXPECT_EQ(Ids(Works().pStorageArr()), (std::vector{kCornBread, 0, 0, 0}));
    // The waiting loaf starts its time only when a shelf comes free, so nearly the whole
    // production time is left.
    EXPECT_NEAR(Works().GetLeftProduceTime(), Works().pProduceArr()[0].m_ProduceTime, 2);
    Wait(0.1f);
    EXPECT_FALSE(SaysText("Common.T34"));
}

TEST_F(Factory, AFullBarnRefusesACollectButNotAFinishNow) {
    StartTown(TownWith(kBakery, {0, 0}, {kCornBread, 0, 0, 0}).With(ItemId::Wheat, 9000));
    Open();
    Queue(ItemId::Bread);
    // With the barn overfilled by wheat, a paid finish still delivers its loaf, while the tap on
    // shelf 0 further down leaves the corn bread lying there.
    Tap(kFinishNow);
    Tap(kConfirm);
    EXPECT_EQ(Stock(ItemId::Bread), 1);
    EXPECT_LT(Player().pDiamond(), 100u);
    Wait(2);
    Tap(Cell(0));
    EXPECT_EQ(Stock(kCornBread), 0);
    EXPECT_EQ(Works().pStorageArr()[0].m_ItemId, kCornBread);
}

TEST_F(Factory, CatchingUpClosesTheQuestionAndLeavesTheBoxesInPlace) {
    StartTown(TownWith(kBakery, {0, 0, 0}));
    Open();
    for (int i = 0; i < 3; ++i) Queue(ItemId::Bread);
    Tap(kFinishNow);
    WaitUntilVisible(kConfirm);
    // Two production times finish two of the three loaves while the question is open. It must
    // close by itself, cost nothing and leave the third loaf at the machine.
    Skip(2 * Works().pProduceArr()[0].m_ProduceTime);
    WaitUntilGone(kConfirm);
    Wait(2);
    EXPECT_EQ(Player().pDiamond(), 100u);
    EXPECT_EQ(Ids(Works().pProduceArr()), (std::vector{ItemId::Bread, 0, 0}));
    EXPECT_EQ(Boxes(), (std::vector<float>{9.5f, 8, 7}));
    EXPECT_TRUE(Visible(kFinishNow));
}

TEST_F(Factory, SlotsAreSoldUpToTheMaximum) {
    options.locale = "zh_CN";
    StartTown(TownWith(kBakery, {0, 0, 0}, std::vector(8, kCornBread)).InLanguage(ELangType::CHS));
    Open();
    const auto& prices = Works().Row().m_SlotItemNeedList;
    // The first sale costs coins and asks nothing; the two in the loop cost diamonds and need a
    // confirmation. Together they take the belt from 3 boxes to 6.
    Tap(kUnlock);
    for (int i = 0; i < 2; ++i) {
        Tap(kUnlock);
        WaitUntilVisible(kConfirm);
        Wait(0.5f);
        Look("factory-slot-question");
        Tap(kConfirm);
    }
    Wait(2);
    Look("factory-six-boxes");
    EXPECT_EQ(Boxes(), (std::vector<float>{8, 7, 6, 5, 4, 3}));
    EXPECT_FALSE(Visible(kUnlock));
    // The factory itself refuses at the maximum, not just the page by hiding its button.
    EXPECT_FALSE(Works().UnlockSlot());
    EXPECT_EQ(Player().pCoin(), 5000u - prices[1].m_ItemNum);
    EXPECT_EQ(Player().pDiamond(), 100u - prices[2].m_ItemNum - prices[3].m_ItemNum);
}

TEST_F(Factory, TheSmelterHasFourCarts) {
    StartTown(TownWith(BuildingId::SmeltingFurnace, {0, 0, 0}, {ItemId::Copper, 0, 0, 0}).With(ItemId::CopperOre, 6));
    Open(BuildingId::SmeltingFurnace);
    Queue(ItemId::Copper);
    Queue(ItemId::Copper);
    Wait(4);
    Look("smelter-working");
    // This page has an unlock button of its own, and one sale, from 3 carts to 4, uses it up.
    Tap("UIPProductMenu/*/BtnUnlock_yelian");
    Wait(2);
    EXPECT_EQ(Works(BuildingId::SmeltingFurnace).GetSlotCnt(), 4);
    EXPECT_FALSE(Visible("UIPProductMenu/*/BtnUnlock_yelian"));
}

// Each kind of workshop is furnished for its own trade, as its building is outside.
TEST_F(Factory, TwoKindsOfWorkshopOpenRoomsOfTheirOwn) {
    StartTown(TownWith(kBakery, {0, 0}).WithBuilding(kDairy, 35, 31));
    const auto roomOf = [&](int configId) {
        Open(configId);
        const std::string room = Works(configId).pProductMenuPage->pMachine()->pRoom();
        // Keeps what follows the slash, so "Rooms/bakery" becomes "bakery".
        Look(room.substr(room.find('/') + 1));
        Tap("UIPProductMenu/BtnClose");
        WaitUntilGone("UIPProductMenu");
        return room;
    };
    EXPECT_EQ(roomOf(kBakery), "Rooms/bakery");
    EXPECT_EQ(roomOf(kDairy), "Rooms/dairy");
}

TEST_F(Factory, ARefusedRunTakesNothing) {
    StartTown(TownWith(kBakery, {0}).With(ItemId::Corn, 2).With(ItemId::Egg, 0));
    // There is corn but no egg, so every input has to be checked before the first is taken.
    EXPECT_FALSE(Works().Produce(kCornBread));
    EXPECT_EQ(Stock(ItemId::Corn), 2);
    EXPECT_TRUE(Works().Produce(ItemId::Bread));
    // The only box is already loaded, so this run is refused and the wheat drops by 3 just once.
    EXPECT_FALSE(Works().Produce(ItemId::Bread));
    EXPECT_EQ(Stock(ItemId::Wheat), 12 - kWheatForBread);
}

TEST_F(Factory, TheTutorialsBreadLoopsUntilItIsFinishedForFree) {
    StartTown(TownWith(kBakery, {0, 0}).With(ItemId::Diamond, 0));
    using namespace GuideMgrPart2;
    // Clearing the signal first leaves this handler as its sole listener, so the test alone moves
    // the tutorial on.
    const auto goOnTo = [](Signal<>& signal, GUIDE_PART_2_ID step) {
        signal.Clear();
        signal.Connect(Forever, [step] { pGuideProgress = step; });
    };
    goOnTo(GuideNpcTalk16, PART_2_16);
    goOnTo(GuideNpcTalk17, PART_2_17);
    goOnTo(GuideNpcTalk18, PART_2_18);
    Player().pIsNewbiePlayer = GuideMgr::pWasBeginGuide = true;
    pGuideProgress = PART_2_15;
    BuildingMgr::instance().pBuildingSelect(FindBuilding(kBakery));
    Works().OpenProductMenu();
    Works().SetProduceLoop(0, true);
    Wait(1);
    // The save has two open boxes, but the tutorial shows one.
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_FALSE(Visible("UIPProductMenu/BtnClose") || Visible(kUnlock));

    Queue(ItemId::Bread);
    // Because the loaf loops, even half a day does not complete it; it still needs the finish
    // button, which must work with 0 diamonds.
    Skip(kHalfDay);
    WaitUntil("the box at the machine", [] { return pGuideProgress == PART_2_17; });
    EXPECT_EQ(Shown(kFinishNow, "PriceText"), "Free");
    Wait(0.5f);
    Game().Tap(Target(kFinishNow).Middle());
    EXPECT_EQ(pGuideProgress, PART_2_18);
    EXPECT_EQ(Stock(ItemId::Bread), 1);
}

}  // namespace
}  // namespace tamwick
