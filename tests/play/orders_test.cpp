/*
 * Plays the orders board as a player would, sending, deleting and buying orders and watching
 * adverts, and also calls the draw of new orders directly. Each test first starts a town, as the
 * helpers read the order centre and the board of the running game; most then open the board,
 * select an order and tap the page's buttons. The outcome is read partly from the managers behind
 * the page and partly from what the screen shows.
 */
#include <set>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "features/orders/board/order_center_building.h"
#include "features/orders/board/order_config.h"
#include "features/orders/board/order_list_mgr.h"
#include "features/orders/board/order_list_page.h"
#include "foundation/basic_config.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "support/play.h"
#include "town/building_mgr.h"

namespace tamwick {
namespace {

class Orders : public Play {
protected:
    static OrderListMgr& Board() { return OrderListMgr::instance(); }
    static PlayerMgr& Player() { return PlayerMgr::instance(); }
    // On a new board the first is a loaf and two eggs.
    static OrderPtr Order(int nth) { return Board().pOrderUnitList().at(nth); }

    // The order centre is tapped through the first child of its node, after the camera has brought
    // it into view. The closing wait gives the page time to open, so that callers can tap its
    // buttons at once.
    void OpenBoard() {
        const Target centre(OrderCenterBuilding::instance->node().Child(0));
        GameView::PanTo(Game(), centre);
        Tap(centre);
        Wait(1);
    }
    // The button is named after the order's m_DstIdx, not its position in the list, so an order
    // held from earlier can still be selected once the list has changed.
    void Select(const OrderPtr& order) { Tap(fmt::format("UIPOrderList/ImgMap/BtnOrder{}", order->m_DstIdx)); }
    // In a run before this one, the town deletes the board's first order; this run starts on that save, with the
    // order still waiting to be replaced.
    void StartAfterADeletion(const SaveBuilder& town) {
        EarlierRun([&] {
            StartTown(town);
            OpenBoard();
            Select(Order(0));
            Tap("UIPOrderList/BtnDelete");
        });
        // Started without a builder, so that the town comes from the save the earlier run left;
        // passing `town` again would bring back a board with nothing deleted.
        StartTown();
    }
};

TEST_F(Orders, SendingPaysAndKeepsTheBoatBusyUntilItIsBack) {
    StartTown(Town(5).With(ItemId::Bread, 1).With(ItemId::Egg, 3));
    const OrderPtr order = Order(0);
    const uint32_t coins = Player().pCoin();
    OpenBoard();
    Select(order);
    Wait(0.5f);
    Look("orders");
    Tap("UIPOrderList/BtnSend");
    WaitUntilGone("UIPOrderList");
    EXPECT_EQ(Player().pCoin(), coins + order->m_AwardItem[0].m_ItemNum);
    // The order takes two of the three eggs, so one is left.
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::Egg), 1u);
    GameView::PanTo(Game(), TileAt(37, 19));
    Wait(1);
    Look("order_boat");

    // The board is opened again while the boat is still out: Send then carries another text, and
    // tapping it only brings up the busy tip.
    OpenBoard();
    EXPECT_EQ(Shown("UIPOrderList/BtnSend/Text"), GameConfig::GetString("UIPOrderList.Text.4"));
    Tap("UIPOrderList/BtnSend");
    Wait(0.3f);
    EXPECT_TRUE(SaysText("order.busy"));
    Look("orders_busy");
    // The tip rises from over Send and is written over none of the rewards on its way.
    for (int frame = 0; frame < 5; ++frame) {
        // Five looks, 0.4 s apart, from 0.3 s to 1.9 s after the tap.
        EXPECT_THAT(CanvasView::OverlayFaults(), testing::IsEmpty()) << "at " << 0.3f + frame * 0.4f << " s";
        Wait(0.4f);
    }
    WaitUntil("the boat is home", [] { return OrderCenterBuilding::instance->pDone(); });
    EXPECT_EQ(Shown("UIPOrderList/BtnSend/Text"), GameConfig::GetString("UIPOrderList.Text.3"));
}

TEST_F(Orders, ADeletedOrderWaitsAcrossARestartAndIsReplacedForDiamonds) {
    StartAfterADeletion(Town(5).With(ItemId::Diamond, 10));
    const OrderPtr waiting = Order(0);
    ASSERT_TRUE(waiting->IsWaiting());
    // With the question about spending diamonds off, the tap on BtnRefreshNow pays straight away;
    // nothing below answers a dialog.
    Player().pShowDiamondConfirm(false);
    OpenBoard();
    Select(waiting);
    Look("orders_waiting");
    Tap("UIPOrderList/BtnRefreshNow");
    // Replacing the order at once costs one diamond of the ten.
    EXPECT_EQ(Player().pDiamond(), 9u);
    EXPECT_THAT(Board().pOrderUnitList(), testing::Not(testing::Contains(waiting)));
}

TEST_F(Orders, AWaitCarriedOverARestartRunsOnTheGamesClock) {
    StartAfterADeletion(Town(5));
    const OrderPtr waiting = Order(0);
    ASSERT_TRUE(waiting->IsWaiting());
    const std::function<bool()> replaced = [&] { return std::ranges::count(Board().pOrderUnitList(), waiting) == 0; };
    // Longer than the first wait, spent in the background: the calendar moves on, the game's clock hardly.
    Skip(45);
    // Had the skipped 45 s counted towards the wait, the order would be replaced already.
    EXPECT_FALSE(replaced());
    WaitUntil("the waiting order is replaced", replaced, 35);
}

TEST_F(Orders, BuyingWhatIsMissingCompletesTheTappedOrderThoughTheSelectionMoved) {
    StartTown(Town(5).With(ItemId::Diamond, 50).With(ItemId::Egg, 1));
    const OrderPtr tapped = Order(0);
    // Deleted before the page opens, so that its replacement arrives later, while the purchase is
    // still being asked about.
    Board().DeleteOrder(Order(1)->m_DstIdx);
    OpenBoard();
    Select(tapped);
    Tap("UIPOrderList/BtnSend");
    Skip(60);
    Wait(1);
    const OrderPtr replacement = Board().pOrderUnitList().back();
    // This is the condition the test rests on: the selection has moved to the newcomer while the
    // dialog still speaks of the tapped order. Without it, the checks below would pass even if the
    // purchase went by the selection.
    ASSERT_EQ(UIPOrderList::m_LastSelectOrder, replacement);
    Tap("UIPConfirmDialog/*/BtnOk");
    WaitUntilGone("UIPOrderList");
    EXPECT_THAT(Board().pOrderUnitList(),
                testing::AllOf(testing::Contains(replacement), testing::Not(testing::Contains(tapped))));
    // The order needs two eggs and the town has one: the bought egg and the town's own both go
    // with it.
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::Egg), 0u);
    EXPECT_LT(Player().pDiamond(), 50u);
}

TEST_F(Orders, HoldingANeedLeadsToItsMaker) {
    StartTown(Town(5));
    OpenBoard();
    Select(Order(0));
    // The finger stays down until the page has gone, so it is the hold that leads away, not the
    // lift. Need #1 is the eggs, which come from the coop.
    Game().Press("UIPOrderList/ImgNeedListBg/NeedList/#1");
    WaitUntilGone("UIPOrderList");
    Game().Lift();
    WaitUntil("the coop is selected",
              [] { return BuildingMgr::instance().pBuildingSelect() == FindBuilding(BuildingId::Chicken); });
}

TEST_F(Orders, HoldingANeedWithoutAMakerOpensTheStoreAtIt) {
    StartTown(Town(5));
    OpenBoard();
    Select(Order(0));
    // Need #0 is the loaf, whose maker this town does not have.
    Game().Press("UIPOrderList/ImgNeedListBg/NeedList/#0");
    WaitUntilGone("UIPOrderList");
    Game().Lift();
    WaitUntilVisible("UIPBuildingStore");
    Wait(1);
    EXPECT_TRUE(Says("Pie Bakery"));
}

TEST_F(Orders, DrawsFavourThePlayersLevelAndEverySixthIsSpecial) {
    using namespace OrderConfigMgr;
    constexpr int kLevel = 10, kDraws = 3000;
    StartTown(Town(kLevel));
    std::map<int, int> byLevel;
    for (int i = 0; i < kDraws; ++i) ++byLevel[GetNewOrder(kLevel, 4, {})->m_NeedLevel];
    // Checked before the loop below, whose lookups with [] would add any level that is missing.
    ASSERT_EQ(byLevel.size(), 5u);
    // The weights fall from 5 to 1 out of 15 as the level drops from 10 to 6, so 3000 draws should
    // give about 1000, 800, 600, 400 and 200. The draws are random; the margin of 100 is almost
    // four standard deviations for the commonest level.
    for (int below = 0; below < 5; ++below) EXPECT_NEAR(byLevel[kLevel - below], kDraws * (5 - below) / 15, 100);

    const std::vector board{std::make_shared<OrderUnit>()};
    const OrderConfigUnit& special = *GetNewOrder(kLevel, 5, {});
    EXPECT_EQ(special.m_Type, ORDER_TYPE_SPECIAL);
    // The same count of 5 is drawn against a board that holds this special order, and a normal one
    // comes instead. A nonzero m_SvrNextOrderTime then marks the held order as deleted, and a
    // special one may come again.
    board[0]->m_OrderId = special.m_Id;
    EXPECT_EQ(GetNewOrder(kLevel, 5, board)->m_Type, ORDER_TYPE_NORMAL);
    board[0]->m_SvrNextOrderTime = 1;
    EXPECT_EQ(GetNewOrder(kLevel, 5, board)->m_Type, ORDER_TYPE_SPECIAL) << "a deleted one is not held";
}

TEST_F(Orders, TheAdvertOrderPaysOnlyWhenWatched) {
    StartTown(Town(30));
    OpenBoard();
    const OrderPtr advert = Board().GetCurrAdOrder();
    // Coins and diamonds are added up because an advert may pay in either.
    const uint32_t wealth = Player().pCoin() + Player().pDiamond();
    Look("orders_advert");
    Tap("UIPOrderList/BtnSend");
    Wait(2);
    Look("advert");
    Tap("UIPAdvert/ImageBG/BtnSkip");
    Wait(6);
    // The wait after skipping is as long as the one that suffices for the pay below, so an
    // unchanged customer means the skip really earned nothing, not that the pay was late.
    EXPECT_EQ(Board().GetCurrAdOrder(), advert);

    Tap("UIPOrderList/BtnSend");
    Wait(6);
    EXPECT_NE(Board().GetCurrAdOrder(), advert);
    // Exactly one award over both attempts: pay for the skipped advert would show here too.
    EXPECT_EQ(Player().pCoin() + Player().pDiamond(), wealth + advert->m_AwardItem[0].m_ItemNum);
}

// The customer who pays for watching an advert brings a present: her box shows coins or diamonds, with no amount,
// and only the diamond kind says how many diamonds. Nothing else of an order's pay shows.
TEST_F(Orders, AnAdvertsBoxShowsThePresentItBrings) {
    StartTown(Town(30));
    OpenBoard();
    std::set<bool> kinds;
    for (int advert = 0; advert < BasicConfigMgr::AD_ORDER_SHOW_NUM; ++advert) {
        const OrderPtr order = Board().GetCurrAdOrder();
        ASSERT_TRUE(order);
        SCOPED_TRACE(advert);
        Select(order);
        Wait(0.5f);
        std::vector<std::string> pictures, words;
        FindNode("UIPOrderList/TxtDetail")->Visit(Search::ActiveOnly, [&](const Node& node) {
            if (!CanvasView::IsVisible(Ref<Node>(const_cast<Node*>(&node)))) return;
            // The picture of TxtDetail itself is the box's background and is left out; only what
            // stands in it counts.
            if (const auto image = node.Get<Image>(); image && image->GetSprite() && node.Name() != "TxtDetail") {
                const Sprite* sprite = image->GetSprite();
                // Icons are told apart by comparing sprite pointers. Anything else becomes
                // "other", which neither list below accepts, so a stray picture fails the test.
                pictures.push_back(sprite == ItemConfigMgr::GetIcon(ItemId::Coin)      ? "coins"
                                   : sprite == ItemConfigMgr::GetIcon(ItemId::Diamond) ? "diamonds"
                                                                                       : "other");
            }
            if (const auto text = node.Get<Text>(); text && !text->GetText().empty()) words.push_back(text->GetText());
        });
        if (order->m_IsAdDiamond) {
            EXPECT_THAT(pictures, testing::ElementsAre("diamonds"));
            EXPECT_THAT(words, testing::ElementsAre(std::to_string(order->m_AwardItem.at(0).m_ItemNum)));
        } else {
            // ElementsAre also fixes the order: coins first, then diamonds, with the word between
            // them as the only text.
            EXPECT_THAT(pictures, testing::ElementsAre("coins", "diamonds"));
            EXPECT_THAT(words, testing::ElementsAre(GameConfig::GetString("UIPOrderList.Or")));
        }
        Look(order->m_IsAdDiamond ? "advert_pays_diamonds" : "advert_pays_coins_or_diamonds");
        kinds.insert(order->m_IsAdDiamond);

        // Watching the advert to its end brings the next customer, whom the next round looks at.
        Tap("UIPOrderList/BtnSend");
        Wait(6);
    }
    // Without a mixed customer the else branch above would never have run. The diamond kind is not
    // demanded.
    EXPECT_TRUE(kinds.contains(false)) << "no mixed kind came";
}

TEST_F(Orders, ThePagesFitInChinese) {
    StartTown(Town(50).InLanguage(ELangType::CHS));
    OpenBoard();
    for (const OrderPtr& order : Board().pOrderUnitList()) {
        Select(order);
        // Stops with the special order still selected, so that its page is the one looked at; if
        // there is none, the last order stays selected.
        if (order->m_IsSpecialOrder) break;
    }
    Wait(0.5f);
    Look("orders_chinese");
    Tap("UIPOrderList/BtnClose");
    Tap("UIPMainGameMenu/BtnPlotTask");
    Wait(1);
    Look("task_chinese");
}

}  // namespace
}  // namespace tamwick
