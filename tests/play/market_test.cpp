/*
 * Plays the market and its merchant through their pages and checks them against the managers that
 * hold their state. A test starts a town, with stalls of its own where the offers matter, opens
 * the market by tapping the building, buys or hires, and compares purse, goods and shown texts.
 * Long waits are made by skipping the clock, which brings on restocks, rests and the end of a
 * hire. The question before spending diamonds is switched off, except where a test needs that
 * dialog to be open when the offer changes under it.
 */
#include "engine/platform/screen.h"
#include "features/hud/dialogs/stage_bar.h"
#include "features/hud/ui_root_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/market/market_building.h"
#include "features/orders/market/market_config.h"
#include "features/orders/market/market_gift_page.h"
#include "features/orders/market/market_mgr.h"
#include "features/orders/market/market_page.h"
#include "features/orders/market/marketer_mgr.h"
#include "features/orders/market/marketer_pages.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "foundation/game_config.h"
#include "guide_state/guide_mgr.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "player/level_config.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "support/play.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// The plank is sold as a bargain for diamonds and the kit as a box of several goods, so the two
// take different ways through the gift page.
constexpr int kPlank = 1009, kBarnKit = 1105;

// Adding exactly this many points reaches the next level with none left over: at 40 of 100 it
// gives 60.
int ExpToNextLevel() { return static_cast<int>(PlayerLevelRow()->m_ToNextLvlExpNeed) - ExpWithin(*PlayerLevelRow()); }

// Within these tests the plain name Market means this fixture, so the building's own component has
// to be written tamwick::Market.
class Market : public Play {
protected:
    static MarketMgr& Stalls() { return MarketMgr::instance(); }
    static MarketerMgr& Merchant() { return MarketerMgr::instance(); }
    static PlayerMgr& Player() { return PlayerMgr::instance(); }
    // Refers to the live row, so a test that needs an offer's price after buying it has to copy
    // the slot first.
    static const MarketSlot& Slot(int idx) { return Stalls().pOnShowSlotList().at(idx); }
    static std::string CellPath(int idx) { return fmt::format("UIPMarket/ImgRoot/ImgBg/Scroll Rect/Content/#{}", idx); }

    // The tests reckon what is left in the purse from these 5000 coins, so a change here has to be
    // made there too.
    static SaveBuilder MarketTown(int level) { return Town(level).With(ItemId::Coin, 5000); }
    // The building is brought into view before the tap, and the second at the end lets the page
    // settle before its cells are tapped or its texts read.
    void OpenMarket() {
        const Target market = BuildingOf(BuildingId::Market);
        GameView::PanTo(Game(), market);
        Tap(market);
        WaitUntilVisible("UIPMarket");
        Wait(1);
    }
    // A market that opened long ago, whose next restock is far off, with these stalls.
    static SaveBuilder WithStalls(SaveBuilder save, std::vector<MarketSlotUnit> stalls) {
        // The stalls are captured by value, so the edit holds its own copy whenever it runs. A
        // stall is written as item, count and price, and its place in the list is its index:
        // {kPlank, 2, 3} in third place offers two planks for 3 diamonds at stall 2.
        return save.Edit([stalls](PlayerDataFromLocal& data) {
            data.marketSerialId = 5;
            data.marketLastRefreshTi = 4'000'000'000;
            data.marketSlotInfoArray = stalls;
        });
    }
    static int Held(int itemId) { return static_cast<int>(ItemMgr::instance().GetItemCnt(itemId)); }
    // A cell that is not found counts as not showing the box, but the box itself has to exist
    // under the cell. Only the box's own switch is read, not whether its parents are active.
    static bool Shows(int idx, std::string_view box) {
        const Ref<Node> cell = Target(CellPath(idx)).Find();
        return cell && cell->Find(box)->ActiveSelf();
    }
    // The first stall of a kind, or -1.
    static int FirstOf(MarketSlotState state) {
        const auto& row = Stalls().pOnShowSlotList();
        for (int i = 0; i < std::ssize(row); ++i) {
            if (row[i].m_SlotState == state) return i;
        }
        return -1;
    }
};

TEST_F(Market, TheMarketOpensAtItsLevelWithASignForItsOffers) {
    // One level short of the market's, so that the same building can be tapped first while locked
    // and again once open.
    StartTown(Town(10));
    const Target market = BuildingOf(BuildingId::Market);
    GameView::PanTo(Game(), market);
    Tap(market);
    WaitUntilVisible("UIPLockPage");
    EXPECT_FALSE(Stalls().pIsOpen());
    Tap("UIPLockPage/Pic/BtnClose");
    WaitUntilGone("UIPLockPage");

    // Keeps the level page from covering the building that is tapped next.
    GameConfig::DONT_SHOW_LEVEL_UP_PAGE = true;
    PlayerMgr::instance().AddExp(ExpToNextLevel());
    WaitUntil("level 11", [] { return PlayerMgr::instance().pLvl() == 11; });
    ASSERT_TRUE(Stalls().pIsOpen());
    const Ref<tamwick::Market> building = MarketMgr::pMarketBuilding();
    ASSERT_TRUE(building->pTip());
    // Compared as a whole and not by a mask: right after the opening, the new offers are the one
    // reason for the sign.
    EXPECT_EQ(building->pTipFlag(), tamwick::Market::FLAG_NEW_OFFERS);
    EXPECT_EQ(Merchant().pSerialMerchantId(), 1);
    GameView::PanTo(Game(), market);
    Wait(1);
    Look("opened");
    Tap(market);
    WaitUntilVisible("UIPMarket");
    // Opening the page counts as having seen the offers, so the sign has to go without anything
    // being bought.
    EXPECT_FALSE(building->pTip());
}

TEST_F(Market, TheGuideShowsTheMarketRoundWhenItOpensAndLeavesItOpen) {
    StartTown(Town(10));
    GameConfig::DONT_SHOW_LEVEL_UP_PAGE = true;
    PlayerMgr::instance().AddExp(ExpToNextLevel());
    // Asks for the idle check at once, which is where a guide that waits for a quiet moment gets
    // started.
    GameConfig::CheckIfGameIdle();
    ReadLineAndTap("GuideMarketMgr.Text.1", "guide_open");
    // Both conditions are needed: the line alone may be there before the arrow, and the tap below
    // belongs to the moment when the arrow points at the building.
    WaitUntil("the arrow", [] { return SaysText("GuideMarketMgr.Text.2") && Visible("UIPGuideNPC/ImgArrow"); });
    Wait(1);
    Look("guide_arrow");
    Tap("UIPGuideNPC/BtnClick");
    WaitUntilVisible("UIPMarket");
    ReadLineAndTap("GuideMarketMgr.Text.3", "guide_stalls");
    ReadLineAndTap("GuideMarketMgr.Text.4", "guide_clock");
    ReadLineAndTap("GuideMarketMgr.Text.5", "guide_restock");
    ReadLineAndTap("GuideMarketMgr.Text.6", "guide_merchant");
    WaitUntilGone("UIPGuideNPC");
    EXPECT_FALSE(GuideMgr::pWasBeginGuide);
    EXPECT_FALSE(UISystem::pUIMask());
    EXPECT_TRUE(Visible("UIPMarket"));
    Tap("UIPMarket/ImgRoot/BtnClose");
    WaitUntilGone("UIPMarket");
    // A tap on another building shows that the guide has given the town back, beyond its flag and
    // mask being cleared.
    GameView::PanTo(Game(), BuildingOf(BuildingId::Main));
    Tap(BuildingOf(BuildingId::Main));
    WaitUntilVisible("UIPBuildingMain");
}

TEST_F(Market, TheMarketAndTheMerchantFitInChinese) {
    StartTown(MarketTown(11).With(ItemId::Diamond, 200).InLanguage(ELangType::CHS));
    OpenMarket();
    Look("market_zh");
    Tap("UIPMarket/ImgRoot/Marketer");
    WaitUntilVisible("UIPMarketerHire");
    Wait(0.5f);
    Look("hire_zh");
    for (int k = 0; k < 3; ++k) {
        // The pages number the hires from 1 and the array from 0, so factor 0 belongs to Days_1. A
        // factor of 1 is the full price, which has no sale text to compare.
        const float factor = Merchant().pHireDiscountArr()[k];
        if (factor == 1.0f) continue;
        EXPECT_EQ(Shown(fmt::format("UIPMarketerHire/Days_{}/SaleObj/ImgPaizi/Count", k + 1)),
                  UIPMarketerHire::SaleText(factor, ELangType::CHS));
        EXPECT_THAT(Shown(fmt::format("UIPMarketerHire/Days_{}/SaleObj/ImgPaizi/Count", k + 1)),
                    testing::EndsWith("折"));
    }
    // Without this the tap on the hire would open a question instead of paying and going on to the
    // item list.
    Player().pShowDiamondConfirm(false);
    Tap("UIPMarketerHire/Days_1/BtnOK");
    WaitUntilVisible("UIPMarketerItemList");
    Wait(0.5f);
    Look("search_zh");
}

TEST_F(Market, ThePagesFitANarrowScreen) {
    // Has to be set before the town starts, as the launch takes the size from the options. 960 by
    // 720 is a 4:3 screen.
    options.launch.size = {960, 720};
    StartTown(WithStalls(MarketTown(11).With(ItemId::Diamond, 200).InLanguage(ELangType::ZHT),
                         {{ItemId::Wheat, 2, 20}, {}, {kPlank, 2, 3}, {kBarnKit, 1, 9}, {}}));
    OpenMarket();
    Look("market_4_3");
    Tap(CellPath(3));
    WaitUntilVisible("UIPMarketGift");
    Wait(0.5f);
    Look("box_4_3");
    Tap("UIPMarketGift/ImgRoot/BtnClose");
    WaitUntilGone("UIPMarketGift");
    Player().pShowDiamondConfirm(false);
    Tap("UIPMarket/ImgRoot/Marketer");
    Tap("UIPMarketerHire/Days_1/BtnOK");
    WaitUntilVisible("UIPMarketerItemList");
    Wait(0.5f);
    Look("search_4_3");
}

// The change of the row reaches the page in the middle of its closing. Redrawing the stalls then
// must neither keep the page up nor stop the HUD's buttons from returning.
TEST_F(Market, ARestockWhileThePageClosesLetsItCloseAndBringsTheHudBack) {
    StartTown(MarketTown(11));
    OpenMarket();
    Tap("UIPMarket/ImgRoot/BtnClose");
    Stalls().RowChanged.Raise();  // as a restock does, while the page is still on its way out
    WaitUntilGone("UIPMarket");
    Wait(1);
    EXPECT_TRUE(Hud().pBottomBtnsVisible());
}

TEST_F(Market, ACoinOfferIsBoughtAtOnceAndStaysSoldAfterARestart) {
    EarlierRun([&] {
        StartTown(MarketTown(11));
        const Ref<Building> building = FindBuilding(BuildingId::Market);
        EXPECT_EQ(building->NodeRef()->Get<tamwick::Market>()->pTipFlag(), tamwick::Market::FLAG_NEW_OFFERS);
        OpenMarket();
        Look("market");
        EXPECT_GE(Stalls().GetValidSlotCnt(), 5);
        // The clock runs down from six hours, and opening the page has already used up some
        // seconds, so it reads five hours and 59 minutes.
        EXPECT_EQ(Shown("UIPMarket/ImgBan/Image/TimeText"), Lasting(5 * 3600 + 59 * 60));
        EXPECT_NE(Shown("UIPMarket/ImgBan/BtnRefresh/Price"), "");
        EXPECT_EQ(building->NodeRef()->Get<tamwick::Market>()->pTipFlag(), 0);

        // A copy, because the purchase turns the slot in the row into a sold one while the checks
        // still need its item, count and price.
        const MarketSlot offer = Slot(0);
        ASSERT_EQ(offer.m_SlotState, MarketSlotState::COIN_ITEM);
        const int held = Held(offer.m_SlotItemId);
        Tap(CellPath(0));
        EXPECT_EQ(Player().pCoin(), 5000u - offer.m_SlotItemPrice);
        EXPECT_EQ(Held(offer.m_SlotItemId), held + offer.m_SlotItemCnt);
        EXPECT_TRUE(Shows(0, "SelledBox"));
        // A second tap on the sold stall must not charge again, so the same sum is expected as
        // after the first.
        Tap(CellPath(0));
        EXPECT_EQ(Player().pCoin(), 5000u - offer.m_SlotItemPrice);
        Wait(1);
        Look("sold");
    });
    // Starts from what the earlier run saved, so the stall can be sold here only if the purchase
    // was written down.
    StartTown();
    EXPECT_EQ(Slot(0).m_SlotState, MarketSlotState::SELLED);
    OpenMarket();
    EXPECT_TRUE(Shows(0, "SelledBox"));
}

TEST_F(Market, ABargainArrivesThoughTheBarnIsFull) {
    StartTown(WithStalls(MarketTown(11).With(ItemId::Diamond, 50).With(ItemId::Wheat, 2000),
                         {{ItemId::Wheat, 2, 20}, {}, {kPlank, 2, 3}, {}, {}}));
    // Makes sure that the wheat really fills the barn. With room left for two planks the test
    // would pass without showing anything.
    ASSERT_FALSE(ItemMgr::instance().CanAddItem(kPlank, 2));
    Player().pShowDiamondConfirm(false);
    OpenMarket();
    EXPECT_EQ(Shown(CellPath(2), "DiamondBox/Brand_Price/Text"), GameConfig::GetString("Market.Sale.Tip"));
    Tap(CellPath(2));
    WaitUntilVisible("UIPMarketGift");
    // The list price for the whole batch of two. Halved again below, it gives the price of one
    // plank, which is what SaleValue takes beside the bargain's 3 diamonds and the count.
    const int list = ItemConfigMgr::GetItemConfigUnit(kPlank)->m_BuyPriceDiamondNum * 2;
    EXPECT_EQ(Shown("UIPMarketGift/ImgRoot/Marketer/SaleBox/SrcPrice"), std::to_string(list));
    EXPECT_EQ(Shown("UIPMarketGift/ImgRoot/Marketer/SaleBox/BtnBuy/PriceIcon"), "3");
    // English says what is saved, Chinese how many tenths are paid.
    const bool english = Player().pLanguage() == ELangType::ENG;
    EXPECT_EQ(Shown("UIPMarketGift/ImgRoot/Marketer/SaleBox/Text"),
              GameConfig::GetString("UIPMarketGift.SaleBox.Tips",
                                    english ? fmt::format("{}%", UIPMarketGift::SaleValue(3, list / 2, 2, true))
                                            : fmt::format("{}", UIPMarketGift::SaleValue(3, list / 2, 2, false))));
    Wait(0.5f);
    Look("bargain");
    const int planks = Held(kPlank);
    Tap("UIPMarketGift/ImgRoot/Marketer/SaleBox/BtnBuy");
    WaitUntilGone("UIPMarketGift");
    EXPECT_EQ(Held(kPlank), planks + 2);
    // The bargain's price of 3 is taken from the 50 diamonds that the town started with.
    EXPECT_EQ(Player().pDiamond(), 47u);
    EXPECT_TRUE(Shows(2, "SelledBox"));
}

TEST_F(Market, ABoxIsTheBuyersAtOnceThoughTheGameEndsBeforeItIsOpened) {
    const ItemConfigUnit* kit = nullptr;
    EarlierRun([&] {
        // The goods numbered 1009 to 1011 start at none, so that the counts after the restart are
        // what the box held and nothing else.
        StartTown(WithStalls(MarketTown(11).With(ItemId::Diamond, 50).With(1009, 0).With(1010, 0).With(1011, 0),
                             {{}, {}, {}, {kBarnKit, 1, 9}, {}}));
        kit = ItemConfigMgr::GetItemConfigUnit(kBarnKit);
        OpenMarket();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Shown(CellPath(3), fmt::format("BigBox/BoxBG/Count{}", i + 1)),
                      fmt::format("×{}", kit->m_LuckyHarvestList[i].m_ItemNum));
        }
        Player().pShowDiamondConfirm(false);
        Tap(CellPath(3));
        WaitUntilVisible("UIPMarketGift");
        Wait(0.5f);
        Look("box");
        Tap("UIPMarketGift/ImgRoot/Marketer/BigBox/BtnBuy");
        // The run ends here with the chest's page still up and untapped, so the goods have to be
        // the player's already.
        WaitUntilVisible("UIPItemsInChest");
        EXPECT_EQ(Player().pDiamond(), 41u);
    });
    StartTown();
    // Entries of the list that are not valid hold no goods and are passed over.
    for (const ItemIDAndNumUnit& entry : ItemConfigMgr::GetItemConfigUnit(kBarnKit)->m_LuckyHarvestList) {
        if (entry.IsValid()) EXPECT_EQ(Held(entry.m_ItemId), entry.m_ItemNum) << entry.m_ItemId;
    }
    EXPECT_EQ(Player().pDiamond(), 41u);
    EXPECT_EQ(Slot(3).m_SlotState, MarketSlotState::SELLED);
}

TEST_F(Market, RestockingForDiamondsRedrawsEveryStallAndRestartsTheClock) {
    StartTown(MarketTown(11).With(ItemId::Diamond, 100));
    Player().pShowDiamondConfirm(false);
    OpenMarket();
    // Leaves one stall sold, so that the restock has something visible to undo; the skipped hour
    // does the same for the clock, which would otherwise read nearly the same before and after.
    Tap(CellPath(0));
    Skip(3600);
    Wait(0.5f);
    const int serial = Stalls().pMarketSerialId();
    // Read after the hour has been skipped and right before the tap, so that it is the price in
    // force when the restock is paid.
    const int price = Stalls().pPriceRefreshMarket();
    ASSERT_GT(price, 0);
    Tap("UIPMarket/ImgBan/BtnRefresh");
    Wait(0.5f);
    EXPECT_EQ(Stalls().pMarketSerialId(), serial + 1);
    EXPECT_EQ(Player().pDiamond(), 100u - price);
    EXPECT_EQ(Shown("UIPMarket/ImgBan/Image/TimeText"), Lasting(5 * 3600 + 59 * 60));
    EXPECT_FALSE(Shows(0, "SelledBox"));
    for (int i = 0; i < 5; ++i) {
        // Only a stall that sells for coins has this price tag to compare; what the restock puts
        // into each stall is not fixed.
        if (Slot(i).m_SlotState != MarketSlotState::COIN_ITEM) continue;
        EXPECT_EQ(Shown(CellPath(i), "CoinBox/Brand_Price/PriceCount"), std::to_string(Slot(i).m_SlotItemPrice));
    }
}

TEST_F(Market, ANewStallForDiamondsScrollsTheRowToItsEnd) {
    StartTown(MarketTown(11).With(ItemId::Diamond, 100));
    Player().pShowDiamondConfirm(false);
    OpenMarket();
    const int lock = FirstOf(MarketSlotState::NORMAL_LOCK);
    // The first locked stall has to lie beyond the five at indices 0 to 4, or the drag below would
    // not be what brings it into view.
    ASSERT_GT(lock, 4);
    const Ref<UIPMarket> page = UIRootMgr::PAGE_MARKET;
    Drag({"UIPMarket/ImgRoot/ImgBg/Scroll Rect/Content/#4", "UIPMarket/ImgRoot/ImgBg/Scroll Rect/Content/#0"});
    Wait(1);
    // The cell is asked of the scroll list by the stall's index at the moment of the tap, since
    // the row has been moved by then.
    const Target cell("the lock", [page, lock] { return page->pScrollRect()->CellAt(lock); });
    Tap(cell);
    Wait(0.5f);
    EXPECT_EQ(Player().pDiamond(), 90u);
    EXPECT_EQ(Stalls().pUnlockByDiamondCnt(), 1);
    // Indices start at 0, so with eight stalls the last one shown has to be 7. The size is read
    // after the purchase and counts whatever that added to the row.
    EXPECT_EQ(page->pScrollRect()->LastShownIndex(), std::ssize(Stalls().pOnShowSlotList()) - 1);
    Look("new_stall");
}

TEST_F(Market, TheHiredMerchantFindsRestsAndGoesWhenTheHireEnds) {
    StartTown(MarketTown(11).With(ItemId::Diamond, 200));
    Player().pShowDiamondConfirm(false);
    OpenMarket();
    Tap("UIPMarket/ImgRoot/Marketer");
    WaitUntilVisible("UIPMarketerHire");
    Wait(0.5f);
    Look("hire");
    // The second of the three hires, at index 1. Its price is noted before the tap, because the
    // purse is checked against it afterwards.
    const int price = Merchant().pHireCurrentPriceArr()[1];
    Tap("UIPMarketerHire/Days_2/BtnOK");
    WaitUntilVisible("UIPMarketerItemList");
    EXPECT_EQ(Player().pDiamond(), 200u - price);
    // Masked to the merchant's bit, so that other reasons for the sign do not matter here.
    EXPECT_EQ(MarketMgr::pMarketBuilding()->pTipFlag() & tamwick::Market::FLAG_MERCHANT,
              tamwick::Market::FLAG_MERCHANT);
    for (const ItemConfigUnit* item : UIPMarketerItemList::m_ShowingItemConfigList) {
        // The merchant may only offer goods that a player of level 11 can already have, and of
        // these only the ones with barn label 1.
        EXPECT_LE(item->m_LevelNeed, 11);
        EXPECT_EQ(item->m_BarnLabel, 1);
    }
    Wait(0.5f);
    Look("search");
    const int itemId = UIPMarketerItemList::m_ShowingItemConfigList.at(0)->m_Id;
    Tap("UIPMarketerItemList/ImageBG/ScrollBG/Scroll Rect/Content/#0");
    Tap("UIPMarketerItemList/IconKuang/BtnOk");
    WaitUntilVisible("UIPMarketerBuyItem");
    Wait(1);
    Look("rolling");
    Wait(2.5f);
    // Read once the numbers have stopped rolling, 3.5 seconds after the page came. Batch k of
    // these arrays is Item_k+1 on the page, so the tap on Item_2 below buys batch 1.
    const auto counts = Merchant().pItemCntToBuy();
    const auto prices = Merchant().pItemPriceToBuy();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Shown(fmt::format("UIPMarketerBuyItem/Item_{}/ImgPaizi/Count", k + 1)),
                  fmt::format("×{}", counts[k]));
    }
    Look("batches");
    const uint32_t coins = Player().pCoin();
    const int held = Held(itemId);
    Tap("UIPMarketerBuyItem/Item_2/BtnOK");
    WaitUntilGone("UIPMarketerBuyItem");
    EXPECT_EQ(Player().pCoin(), coins - prices[1]);
    EXPECT_EQ(Held(itemId), held + counts[1]);
    EXPECT_EQ(Merchant().pMarketerState(), EMerchantState::Busy);
    Wait(0.5f);
    // The rest lasts ten minutes, and a moment of it has passed, so nine whole minutes are left.
    // The bubble has more text around the time, hence the search within it.
    EXPECT_THAT(Shown("UIPMarket/ImgRoot/Marketer/SpeakBG/Text"), testing::HasSubstr(Lasting(9 * 60)));
    Tap("UIPMarket/ImgRoot/Marketer");
    WaitUntilVisible("UIPCommonBigDialog");
    Wait(0.5f);
    Look("busy");
    EXPECT_THAT(Shown("UIPCommonBigDialog/Marketer_Busy/TimeText/TimeBG/Time"), testing::HasSubstr(Lasting(9 * 60)));
    // Ten minutes end the rest, and the dialog that tells of it has to close by itself, with no
    // tap.
    Skip(600);
    WaitUntilGone("UIPCommonBigDialog");
    EXPECT_EQ(Merchant().pMarketerState(), EMerchantState::HireAndIdle);
    Tap("UIPMarket/ImgRoot/Marketer");
    WaitUntilVisible("UIPMarketerItemList");
    // Four more hours run past the end of the hire while the item list is open, so the list has to
    // close too and the merchant's sign has to go.
    Skip(14400);
    WaitUntilGone("UIPMarketerItemList");
    EXPECT_EQ(Merchant().pMarketerState(), EMerchantState::NoHire);
    EXPECT_EQ(MarketMgr::pMarketBuilding()->pTipFlag() & tamwick::Market::FLAG_MERCHANT, 0);
}

// The shortest hire is worth its diamonds: the merchant rests between purchases for a small part of it.
TEST_F(Market, AnHoursHireSellsABatchEveryTenMinutes) {
    StartTown(MarketTown(11).With(ItemId::Diamond, 200));
    Player().pShowDiamondConfirm(false);
    OpenMarket();
    Tap("UIPMarket/ImgRoot/Marketer");
    WaitUntilVisible("UIPMarketerHire");
    Tap("UIPMarketerHire/Days_1/BtnOK");
    WaitUntilVisible("UIPMarketerItemList");
    ASSERT_EQ(Merchant().pHireTime(), 3600);

    int bought = 0;
    // Each round either buys a batch or, while the merchant rests, moves the clock on by half a
    // minute. The end of the hire ends the loop, whatever the number of purchases.
    while (Merchant().pMarketerState() != EMerchantState::NoHire) {
        if (Merchant().pMarketerState() != EMerchantState::HireAndIdle) {
            Skip(30);
            Wait(0.5f);
            continue;
        }
        // The list is already open right after hiring; after a rest it may have to be opened again
        // through the merchant.
        if (!Visible("UIPMarketerItemList")) Tap("UIPMarket/ImgRoot/Marketer");
        WaitUntilVisible("UIPMarketerItemList");
        Tap("UIPMarketerItemList/ImageBG/ScrollBG/Scroll Rect/Content/#0");
        Tap("UIPMarketerItemList/IconKuang/BtnOk");
        WaitUntilVisible("UIPMarketerBuyItem");
        Wait(3.5f);
        Tap("UIPMarketerBuyItem/Item_1/BtnOK");
        WaitUntilGone("UIPMarketerBuyItem");
        ASSERT_EQ(Merchant().pMarketerState(), EMerchantState::Busy);
        if (++bought == 1) {
            Wait(0.5f);
            EXPECT_THAT(Shown("UIPMarket/ImgRoot/Marketer/SpeakBG/Text"), testing::HasSubstr(Lasting(9 * 60)));
        }
    }
    // 3600 seconds with a rest of 600 after each purchase leave room for about six. Asking for
    // five allows for the time spent on the pages and for the half-minute steps.
    EXPECT_GE(bought, 5);
}

TEST_F(Market, AHireOfferThatRotatesUnderItsPageShowsAtOnceAndIsNotBoughtAtTheOldPrice) {
    StartTown(MarketTown(11).With(ItemId::Diamond, 200));
    // The question has to be open when the offer changes: it still carries the old price, and a
    // yes to it would buy at that price.
    Player().pShowDiamondConfirm(true);
    OpenMarket();
    Tap("UIPMarket/ImgRoot/Marketer");
    WaitUntilVisible("UIPMarketerHire");
    Tap("UIPMarketerHire/Days_3/BtnOK");
    WaitUntilVisible("UIPConfirmDialog");
    // The time at which the present offer was put up. A different value tells that the offer has
    // rotated, even if the new prices happen to be the same.
    const uint64_t shownSince = Merchant().pLastShowDiscountTi();
    Skip(5 * 3600);
    WaitUntil("another offer", [&] { return Merchant().pLastShowDiscountTi() != shownSince; }, 5);
    WaitUntilGone("UIPConfirmDialog");
    EXPECT_TRUE(Visible("UIPMarketerHire"));
    // Index 2 is the third hire, whose button has to show the new price without the page being
    // opened again.
    EXPECT_EQ(Shown("UIPMarketerHire/Days_3/BtnOK/TxtPrice"), std::to_string(Merchant().pHireCurrentPriceArr()[2]));
    EXPECT_EQ(Player().pDiamond(), 200u);
    EXPECT_EQ(Merchant().pMarketerState(), EMerchantState::NoHire);
}

TEST_F(Market, ATimedRestockUpdatesTheOpenPageAndClosesAnOfferAboutToBeBought) {
    StartTown(MarketTown(11).With(ItemId::Diamond, 50));
    Player().pShowDiamondConfirm(true);
    OpenMarket();
    // Takes the first bargain in the row, or the first box where there is no bargain, since the
    // offers are drawn and either will do.
    const int bargain = FirstOf(MarketSlotState::DIAMOND_ITEM) >= 0 ? FirstOf(MarketSlotState::DIAMOND_ITEM)
                                                                    : FirstOf(MarketSlotState::BIG_BOX_ITEM);
    // Also catches the -1 that stands for neither kind being found.
    ASSERT_GE(bargain, 2);
    Tap(CellPath(bargain));
    WaitUntilVisible("UIPMarketGift");
    Tap(Slot(bargain).m_SlotState == MarketSlotState::DIAMOND_ITEM ? "UIPMarketGift/ImgRoot/Marketer/SaleBox/BtnBuy"
                                                                   : "UIPMarketGift/ImgRoot/Marketer/BigBox/BtnBuy");
    WaitUntilVisible("UIPConfirmDialog");
    const int serial = Stalls().pMarketSerialId();
    // Six hours are a whole turn of the restock clock, so the row is certain to change under the
    // open question.
    Skip(6 * 3600);
    WaitUntil("the restock", [&] { return Stalls().pMarketSerialId() == serial + 1; });
    WaitUntilGone("UIPMarketGift");
    WaitUntilGone("UIPConfirmDialog");
    // Both the offer and its question have closed unanswered, so not one of the 50 diamonds may be
    // gone.
    EXPECT_EQ(Player().pDiamond(), 50u);
    EXPECT_TRUE(Visible("UIPMarket"));
    for (int i = 0; i < 5; ++i) {
        if (Slot(i).m_SlotState != MarketSlotState::COIN_ITEM) continue;
        EXPECT_EQ(Shown(CellPath(i), "CoinBox/Brand_Price/PriceCount"), std::to_string(Slot(i).m_SlotItemPrice));
    }
}

TEST_F(Market, TheTaskOfLevelTwelveCountsEveryKindOfPurchase) {
    StartTown(WithStalls(MarketTown(12).With(ItemId::Diamond, 50),
                         {{ItemId::Wheat, 2, 20}, {}, {kPlank, 2, 3}, {kBarnKit, 1, 9}, {}}));
    ASSERT_TRUE(StoryTaskMgr::instance().SetTaskForTest(31011));
    Player().pShowDiamondConfirm(false);
    OpenMarket();
    Tap(CellPath(0));
    Tap(CellPath(2));
    Tap("UIPMarketGift/ImgRoot/Marketer/SaleBox/BtnBuy");
    WaitUntilGone("UIPMarketGift");
    Tap(CellPath(3));
    Tap("UIPMarketGift/ImgRoot/Marketer/BigBox/BtnBuy");
    WaitUntilVisible("UIPItemsInChest");
    // One for the wheat, one for the planks and one for the box. The task counts purchases and not
    // goods, which would come to two wheat, two planks and a kit, five in all.
    EXPECT_EQ(StoryTaskMgr::instance().pData()->m_NeedItem.m_FinishNum, 3);
}

}  // namespace
}  // namespace tamwick
