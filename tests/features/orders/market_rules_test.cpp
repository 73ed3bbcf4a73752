/*
 * Drives the market and its merchant through opening, refreshing, selling, hiring, resting and
 * restoring, against tables whose minimum and maximum are equal so that counts and prices are
 * known in advance. The fixture loads the tables and sets the player's level, and the tests then
 * call the managers directly. Time is moved in two ways: RunSeconds lets frames and countdowns
 * run, while advancing the test clock stands for time that passed with the game closed. Saving and
 * restoring go through player data written by both managers. The last test checks the sale texts
 * and figures of the pages.
 */
#include <gmock/gmock.h>

#include "engine/base/random.h"
#include "features/orders/market/market_config.h"
#include "features/orders/market/market_gift_page.h"
#include "features/orders/market/market_mgr.h"
#include "features/orders/market/market_page.h"
#include "features/orders/market/marketer_mgr.h"
#include "features/orders/market/marketer_pages.h"
#include "foundation/basic_config.h"
#include "foundation/speedup_config.h"
#include "items/item_config.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "support/fake_tables.h"
#include "support/frames.h"
#include "support/logged.h"
#include "town/building/building_config.h"

namespace tamwick {
namespace {

using testing::ElementsAre;
using State = MarketSlotState;

// Other can be neither shown nor bought by its table row. It serves as an item that does not match
// what a stall holds.
constexpr int Plain = 1048, Bargain = 1049, Other = 1050;
// Both are in seconds and are written into the basic settings below, so the waits in the tests
// follow the same values as the managers.
constexpr int kRefreshTime = 600, kRest = 100;

// A plain item that costs 10 coins a piece and comes in twos, and a bargain for diamonds that only a special draw
// gives. The merchant sells the plain one at 2.5 coins a piece.
constexpr const char* kItems =
    R"(<r id="1001" type="1"/> <r id="1002" type="2"/>)"
    R"(<r id="1048" type="15" storage_type="1" level_need="1" market_show_able="1" show_price_type="1001" show_weight="10")"
    R"( min_show_num="2" max_show_num="2" min_show_price_num="10" max_show_price_num="10" market_buy_able="1")"
    R"( min_buy_num_1="3" max_buy_num_1="3" min_buy_num_2="5" max_buy_num_2="5" min_buy_num_3="10" max_buy_num_3="10")"
    R"( min_buy_price_num="2.5" max_buy_price_num="2.5"/>)"
    R"(<r id="1049" type="15" storage_type="1" level_need="1" market_special_show_able="1" show_price_type="1002")"
    R"( show_weight="10" min_show_num="1" max_show_num="1" min_show_price_num="3" max_show_price_num="3")"
    R"( buy_price_diamond_num="5"/>)"
    R"(<r id="1050" type="15" storage_type="1" level_need="1" show_price_type="1001"/>)";

// The second row of option 7 is dropped, option 8 has no weight and option 0 is no key. Option 7
// with weight 5 is therefore the only offer a draw can give.
constexpr const char* kOffers =
    R"(<r option="7" weight="5" option_duration="50" hire_hours_1="300" hire_hours_2="60" hire_hours_3="900")"
    R"( current_price_1="8" discount_1="0.8"/> <r option="7" weight="100" option_duration="1"/>)"
    R"(<r option="8" weight="0" option_duration="50"/> <r option="0" weight="9"/>)";

// Starting rows before and after a priced one, a row of an unknown type, and one friend slot.
constexpr const char* kSlots = R"(<r unlock_type="1" item_need_num="0"/> <r unlock_type="1" item_need_num="0"/>)"
                               R"(<r unlock_type="1" item_need_id="1002" item_need_num="10"/>)"
                               R"(<r unlock_type="1" item_need_num="0"/> <r unlock_type="1" item_need_num="0"/>)"
                               R"(<r unlock_type="2" friend_need_num="5"/> <r unlock_type="3" item_need_num="7"/>)"
                               R"(<r unlock_type="1" item_need_num="0"/>)";

class MarketRules : public testing::Test {
protected:
    // Managers read their tables in DoInit, so UseTables comes first. Level 11 is the level_need
    // of building 3011, which leaves the market allowed but not yet opened when a test begins.
    void SetUp() override {
        UseTables(
            {{"all_items", kItems},
             {"all_buildings", R"(<r id="3011" type="9" level_need="11"/>)"},
             {"basic_settings", fmt::format(R"(<r market_goods_refresh_time="{}" market_merchant_cool_down="{}"/>)",
                                            kRefreshTime, kRest)},
             {"speedup", R"(<r serial_num="1" min_time="0" max_time="99999" diamond_num="4"/>)"},
             {"market_businessman", kOffers},
             {"market_slot_settings", kSlots}});
        BasicConfigMgr::DoInit();
        SpeedupConfigMgr::DoInit();
        ItemConfigMgr::DoInit();
        BuildingConfigMgr::DoInit();
        MarketConfigMgr::DoInit();
        AtLevel(11);
    }

    // Replaces the whole player state with a fresh one that has nothing but the level set.
    static void AtLevel(int level) {
        PlayerDataFromLocal data;
        data.level = level;
        PlayerMgr::instance().InitByDataNew(data);
    }
    // Both managers write into the same data, so the result can be handed back to either
    // InitFromData as one save.
    PlayerDataFromLocal Saved() const {
        PlayerDataFromLocal data;
        market.WriteTo(data);
        merchant.WriteTo(data);
        return data;
    }
    std::vector<State> States() const {
        std::vector<State> states;
        for (const MarketSlot& slot : market.pOnShowSlotList()) states.push_back(slot.m_SlotState);
        return states;
    }

    MarketMgr& market = MarketMgr::instance();
    MarketerMgr& merchant = MarketerMgr::instance();
};

TEST_F(MarketRules, TheTablesKeepTheirFirstRowsAndCountEveryStartingSlot) {
    // Rows 1, 2, 4, 5 and 8 are of type 1 and cost nothing, which makes 5. The count must not stop
    // at the priced row in between.
    EXPECT_EQ(MarketConfigMgr::FIRST_SLOT_NUM, 5);
    // The second argument is how many stalls of that type are already unlocked, so 0 asks for the
    // first one that has a price.
    EXPECT_EQ(MarketConfigMgr::GetUnlockSlotConfigUnit(1, 0)->m_UnlockNeedNum, 10);
    EXPECT_EQ(MarketConfigMgr::GetUnlockSlotConfigUnit(2, 0)->m_UnlockNeedNum, 5);
    // Each type has one priced row, so a count of 1 is past the end. Type 3 is unknown and -1 is
    // below the range, and both must give null.
    for (const auto [type, count] : {std::pair{1, 1}, {2, 1}, {3, 0}, {1, -1}}) {
        EXPECT_FALSE(MarketConfigMgr::GetUnlockSlotConfigUnit(type, count)) << type << ", " << count;
    }
    const MerchantConfigUnit* offer = MarketConfigMgr::GetMerchantConfigUnit(7);
    EXPECT_EQ(offer->m_ShowWeight, 5);
    EXPECT_EQ(offer->m_HireTime, (std::array<int, 3>{300, 60, 900}));
    EXPECT_FALSE(MarketConfigMgr::GetMerchantConfigUnit(0));
    for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(MarketConfigMgr::GetMerchantConfigByWeight(), offer);
}

TEST(MarketTables, AnOfferTableWithoutWeightDrawsNothing) {
    UseTables({{"market_businessman", R"(<r option="3" weight="0"/> <r option="4"/>)"}, {"market_slot_settings", ""}});
    MarketConfigMgr::DoInit();
    EXPECT_FALSE(MarketConfigMgr::GetMerchantConfigByWeight());
    // An offer without weight can still be looked up by its key; it is only left out of the draw.
    EXPECT_TRUE(MarketConfigMgr::GetMerchantConfigUnit(4));
    EXPECT_EQ(MarketConfigMgr::FIRST_SLOT_NUM, 0);
}

TEST_F(MarketRules, TheMarketOpensAtItsLevelWithABargainInOneOfTheMiddleStalls) {
    AtLevel(10);
    EXPECT_FALSE(market.CheckMarketUnlock());
    EXPECT_EQ(market.pMarketSerialId(), 0);
    AtLevel(11);
    ASSERT_TRUE(market.CheckMarketUnlock());
    // The call returns true at the moment of opening alone. Asking again changes nothing, so the
    // serial stays at 1.
    EXPECT_FALSE(market.CheckMarketUnlock());
    EXPECT_EQ(market.pMarketSerialId(), 1);
    const auto states = States();
    // Five starting stalls, then one lock for the next diamond stall and one for the next friend
    // stall, in that order.
    ASSERT_EQ(states.size(), 7u);
    EXPECT_EQ(market.GetValidSlotCnt(), 5);
    EXPECT_EQ(states[5], State::NORMAL_LOCK);
    EXPECT_EQ(states[6], State::FRIENDS_LOCK);
    EXPECT_EQ(std::ranges::count(states, State::DIAMOND_ITEM), 1);
    const auto bargain = std::ranges::find(states, State::DIAMOND_ITEM) - states.begin();
    // Indexes 2 to 4 are the middle stalls. The first two starting stalls never hold the bargain.
    EXPECT_THAT(bargain, testing::AllOf(testing::Ge(2), testing::Le(4)));
    EXPECT_EQ(market.pOnShowSlotList()[bargain], (MarketSlot{State::DIAMOND_ITEM, Bargain, 1, 3}));
    // The last figure is the price of the whole stall: 2 pieces at 10 coins make 20.
    EXPECT_EQ(market.pOnShowSlotList()[0], (MarketSlot{State::COIN_ITEM, Plain, 2, 20}));
}

TEST_F(MarketRules, ARefreshRedrawsSoldStallsKeepsLocksAndRaisesTheSerial) {
    // The serial goes up by one with each refresh, 7 to 8, but a negative saved value starts again
    // at 1.
    for (const auto [saved, next] : {std::pair{7, 8}, {-1, 1}}) {
        PlayerDataFromLocal data;
        data.marketSerialId = saved;
        data.marketLastRefreshTi = 0;
        // An empty entry in the save comes back as a sold stall, so four of these five are sold
        // before the refresh.
        data.marketSlotInfoArray = {{}, {Plain, 2, 20}, {}, {}, {}};
        market.InitFromData(data);
        EXPECT_EQ(States()[0], State::SELLED);
        market.RefreshMarket();
        EXPECT_EQ(market.pMarketSerialId(), next);
        const std::vector<State> states = States();
        EXPECT_EQ(std::ranges::count(states, State::SELLED), 0);
        // The redraw covers the open stalls and leaves the two locks at the end as they were.
        EXPECT_THAT(std::vector(states.end() - 2, states.end()), ElementsAre(State::NORMAL_LOCK, State::FRIENDS_LOCK));
    }
}

TEST_F(MarketRules, ASoldStallIsSavedEmptyAndLocksComeBackFromTheCounts) {
    market.CheckMarketUnlock();
    ASSERT_TRUE(market.SellSlot(0, market.pOnShowSlotList()[0]));
    // The caller passes the stall as it saw it, and a sale is refused when that is not what the
    // stall holds now. Here it is already sold, and the item differs as well.
    EXPECT_FALSE(market.SellSlot(0, MarketSlot{State::COIN_ITEM, Other, 2, 20}));
    market.UnlockSlot(MarketSlotConfigUnit::BY_DIAMONDS);
    const PlayerDataFromLocal data = Saved();
    // Five starting stalls and the one just unlocked are saved. Locks are not; they are rebuilt
    // from the unlock counts.
    ASSERT_EQ(data.marketSlotInfoArray.size(), 6u);
    EXPECT_EQ(data.marketSlotInfoArray[0], MarketSlotUnit{});
    EXPECT_EQ(data.unlockByDiamondCnt, 1);

    // Copied after the unlock, so the comparison also covers the contents of the stall that was
    // just opened.
    const std::vector<MarketSlot> before = market.pOnShowSlotList();
    market.InitFromData(data);
    EXPECT_EQ(market.pOnShowSlotList()[0], MarketSlot{});
    EXPECT_EQ(std::vector(market.pOnShowSlotList().begin() + 1, market.pOnShowSlotList().end()),
              std::vector(before.begin() + 1, before.end()));
    // No more stalls for diamonds: only the friends' lock is left at the end.
    EXPECT_EQ(States().back(), State::FRIENDS_LOCK);
    EXPECT_EQ(std::ranges::count(States(), State::NORMAL_LOCK), 0);
}

TEST_F(MarketRules, ARestoreWhoseRefreshIsDueRefreshesOnceAndRunsOneCountdown) {
    PlayerDataFromLocal data;
    data.marketSerialId = 3;
    data.marketLastRefreshTi = 0;
    data.marketSlotInfoArray = {{}, {}, {}, {}, {}};
    // 650 seconds have passed since the last refresh and 600 are needed, so exactly one is due
    // when the save is restored.
    TestClock().Advance(kRefreshTime + 50);
    market.InitFromData(data);
    RunFrames(2);
    EXPECT_EQ(market.pMarketSerialId(), 4);
    EXPECT_EQ(std::ranges::count(States(), State::SELLED), 0);
    // The new countdown starts at the restore, not at a multiple of 600 since the old refresh,
    // which would have come 550 seconds later. After 595 seconds the serial is therefore still 4.
    RunSeconds(kRefreshTime - 5);
    EXPECT_EQ(market.pMarketSerialId(), 4);
    RunSeconds(10);
    EXPECT_EQ(market.pMarketSerialId(), 5);
    // 605 seconds have run and the refresh came at 600, so 5 of the next countdown are used up. A
    // second countdown running beside it would have raised the serial twice.
    EXPECT_NEAR(market.pRemainMarketRefreshTi(), kRefreshTime - 5, 0.5f);
}

TEST_F(MarketRules, AnotherAccountsMarketAndMerchantAreForgotten) {
    market.CheckMarketUnlock();
    merchant.CheckMerchantUnlock();
    ASSERT_TRUE(merchant.Hire(1));
    // Level 3 is too low for the market, so nothing may open again after the empty save is read.
    AtLevel(3);
    market.InitFromData(PlayerDataFromLocal{});
    merchant.InitFromData(PlayerDataFromLocal{});
    EXPECT_EQ(market.pMarketSerialId(), 0);
    EXPECT_TRUE(market.pOnShowSlotList().empty());
    EXPECT_EQ(merchant.pSerialMerchantId(), 0);
    EXPECT_EQ(merchant.pMarketerState(), EMerchantState::NoHire);
    // Gives any countdown left from the earlier account time to act. The serial must stay at 0.
    RunSeconds(5);
    EXPECT_EQ(market.pMarketSerialId(), 0);
}

TEST_F(MarketRules, OnlyAnUnhiredMerchantCanBeHiredForOneOfThreeLengths) {
    // Before the unlock check there is no offer to hire on, so even a valid choice is refused.
    EXPECT_FALSE(merchant.Hire(1));
    merchant.CheckMerchantUnlock();
    ASSERT_EQ(merchant.pShowDiscountId(), 7);
    // Choices run from 1 to 3. A refused one must leave the state untouched.
    for (const int choice : {0, 4}) EXPECT_FALSE(merchant.Hire(choice));
    EXPECT_EQ(merchant.pMarketerState(), EMerchantState::NoHire);
    ASSERT_TRUE(merchant.Hire(2));
    // Choice 2 is the second hire time of the offer, 60 seconds. The shortest stands in the
    // middle, so an index that is off by one gives 300 or 900 instead.
    EXPECT_EQ(merchant.pHireTime(), 60);
    EXPECT_FALSE(merchant.Hire(1));
    EXPECT_EQ(merchant.pMarketerState(), EMerchantState::HireAndIdle);
}

TEST_F(MarketRules, BatchesShareAUnitPriceRoundedUp) {
    merchant.CheckMerchantUnlock();
    // A merchant who is not hired has nothing to sell, so the request is refused.
    EXPECT_FALSE(merchant.CreateItemToBuy(Plain));
    merchant.Hire(3);
    ASSERT_TRUE(merchant.CreateItemToBuy(Plain));
    EXPECT_EQ(merchant.pItemCntToBuy(), (std::array<int, 3>{3, 5, 10}));
    // At 2.5 coins a piece the batches cost 7.5, 12.5 and 25, rounded up to 8, 13 and 25. Rounding
    // the unit price first would give 9, 15 and 30.
    EXPECT_EQ(merchant.pItemPriceToBuy(), (std::array<int, 3>{8, 13, 25}));
    // Asking again while a batch is on show is allowed and leaves the merchant in the same state.
    ASSERT_TRUE(merchant.CreateItemToBuy(Plain));
    EXPECT_EQ(merchant.pMarketerState(), EMerchantState::ItemShowing);
}

TEST_F(MarketRules, TheHireEndsBeforeTheRestAndTheOfferWaitsForIt) {
    merchant.CheckMerchantUnlock();
    merchant.Hire(2);  // 60 seconds
    merchant.CreateItemToBuy(Plain);
    merchant.OnBuyItemFinish();
    EXPECT_EQ(merchant.pMarketerState(), EMerchantState::Busy);
    RunSeconds(30);
    EXPECT_EQ(merchant.pMarketerState(), EMerchantState::Busy);
    EXPECT_EQ(merchant.pShowDiscountId(), 7);
    // 61 seconds have passed: the hire of 60 is over, while the rest of 100 is not. The end of the
    // hire wins, so the merchant goes to NoHire and not back to waiting.
    RunSeconds(31);
    EXPECT_EQ(merchant.pMarketerState(), EMerchantState::NoHire);
    EXPECT_EQ(merchant.StateName(), "idle");
}

TEST_F(MarketRules, AfterTheRestTheMerchantWaitsAgain) {
    merchant.CheckMerchantUnlock();
    merchant.Hire(3);  // 900 seconds
    merchant.CreateItemToBuy(Plain);
    merchant.OnBuyItemFinish();
    EXPECT_EQ(merchant.StateName(), "resting");
    // Here the hire of 900 seconds outlasts the rest of 100, so the merchant is still hired when
    // the rest ends.
    RunSeconds(kRest + 1);
    EXPECT_EQ(merchant.pMarketerState(), EMerchantState::HireAndIdle);
}

TEST_F(MarketRules, AHireThatEndedWhileClosedEndsAtTheFirstPassAndTheBatchesComeBack) {
    merchant.CheckMerchantUnlock();
    merchant.Hire(1);
    merchant.CreateItemToBuy(Plain);
    // One save is restored twice: at once, to show that the batches return with the same prices,
    // and then again after the hire has run out.
    const PlayerDataFromLocal showing = Saved();
    merchant.InitFromData(showing);
    EXPECT_EQ(merchant.pMarketerState(), EMerchantState::ItemShowing);
    EXPECT_EQ(merchant.pItemPriceToBuy(), (std::array<int, 3>{8, 13, 25}));

    // Only the clock moves and no frames run, as when the game is closed. 400 seconds is past the
    // hire of 300, and the first frame after the restore must end it and clear the item.
    TestClock().Advance(400);
    merchant.InitFromData(showing);
    RunFrames(1);
    EXPECT_EQ(merchant.pMarketerState(), EMerchantState::NoHire);
    EXPECT_EQ(Saved().merchantItemId, 0);
}

// The Chinese forms give the tenths still to be paid and the English one the percentage taken off,
// so a factor of 0.85 reads as 8.5 in one and as 15 in the other.
TEST_F(MarketRules, SaleFiguresReadInEachLanguagesOwnForm) {
    const struct {
        float factor;
        const char *chinese, *english;
    } hires[] = {{0.8f, "8折", "-20%"}, {0.85f, "8.5折", "-15%"}, {0.5f, "5折", "-50%"}};
    for (const auto& c : hires) {
        EXPECT_EQ(UIPMarketerHire::SaleText(c.factor, ELangType::CHS), c.chinese);
        EXPECT_EQ(UIPMarketerHire::SaleText(c.factor, ELangType::ZHT), c.chinese);
        EXPECT_EQ(UIPMarketerHire::SaleText(c.factor, ELangType::ENG), c.english);
    }
    const struct {
        int price, perPiece, count;
        float tenths, saved;
    } bargains[] = {
        {30, 5, 10, 6, 40}, {3, 5, 1, 6, 40}, {15, 2, 10, 7.5f, 25}, {73, 10, 10, 7.3f, 27}, {29, 10, 10, 2.9f, 71}};
    // The full price is the price per piece times the count. 30 against 5 x 10 = 50 is 6 tenths to
    // pay, or 40 percent saved; 15 against 2 x 10 = 20 is 7.5 tenths, or 25 percent.
    for (const auto& b : bargains) {
        EXPECT_FLOAT_EQ(UIPMarketGift::SaleValue(b.price, b.perPiece, b.count, false), b.tenths) << b.price;
        EXPECT_FLOAT_EQ(UIPMarketGift::SaleValue(b.price, b.perPiece, b.count, true), b.saved) << b.price;
    }
    // The float comparison above allows a tiny error, but the formatted text would show it as
    // extra digits.
    EXPECT_EQ(fmt::format("{}", UIPMarketGift::SaleValue(15, 2, 10, false)), "7.5");
}

}  // namespace
}  // namespace tamwick
