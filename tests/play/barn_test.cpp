/*
 * Plays the barn through its pages: selling from a stack, filtering by tab, and upgrading with
 * goods or diamonds. The tests start a town with known goods, tap their way through by node path,
 * and compare what the page shows with what ItemMgr and BarnMgr hold. Goods and coins are counted
 * at once, while the numbers written on screen follow after an animation, hence the waits before
 * some of the checks.
 */
#include "items/barn/barn.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "items/barn/barn_config.h"
#include "items/barn/barn_mgr.h"
#include "items/item_mgr.h"
#include "save/player_data.h"
#include "support/play.h"
#include "town/building/building.h"

namespace tamwick {
namespace {

using namespace ItemId;

class BarnPlay : public Play {
protected:
    // The item list is emptied so that the goods a test adds are the only ones that fill the barn,
    // and its counts can be exact.
    static SaveBuilder EmptyBarn() {
        return Town(5).Edit([](PlayerDataFromLocal& data) { data.itemList.clear(); });
    }
    static std::string Barn(std::string path) { return "UIPBarn/ImageBG/" + path; }
    // The index is the cell's place in the grid, from 0. It follows the goods shown, so the same
    // path names another item once a stack is sold out or a tab is chosen.
    static std::string Cell(int index) { return Barn(fmt::format("ScrollBG/Scroll Rect/Content/#{}", index)); }
    static std::string Need(int index) { return fmt::format("UIPBarnUnlock/ImageBG/Content/#{}", index); }
    static uint32_t Held(int itemId) { return ItemMgr::instance().GetItemCnt(itemId); }

    void OpenBarn() {
        GameView::PanTo(Game(), BuildingOf(BuildingId::Barn));
        Tap(BuildingOf(BuildingId::Barn));
        WaitUntilVisible(Barn("BtnOk"));
    }
};

TEST_F(BarnPlay, SellingPartOfAStackPaysAndKeepsTheRest) {
    StartTown(EmptyBarn().With(Wheat, 7).With(Egg, 5).With(Coin, 100));
    OpenBarn();
    Tap(Cell(0));
    WaitUntilVisible(Barn("SellObj/BtnSell"));
    EXPECT_EQ(Shown(Barn("SellObj/Number")), "×3");
    // The price is read before the sale, while the panel still shows it.
    const uint32_t total = 100 + std::stoi(Shown(Barn("SellObj/Fitter/Price")));

    Tap(Barn("SellObj/BtnSell"));
    EXPECT_EQ(Held(Coin), total);
    EXPECT_EQ(Shown(Cell(0), "Count"), "4");
    // 7 wheat and 5 eggs less the 3 sold leave 9; the coins take up no room.
    EXPECT_EQ(Shown(Barn("TxtCnt")), "9 / 70");
    Wait(1.2f);
    EXPECT_TRUE(Visible("UIPBarnIconAndFlyItemRoot/TitleUIRoot/UICoinAdd"));
    Look("barn_coins_fly");
    Wait(2);
    EXPECT_TRUE(Says(std::to_string(total)));

    // Holding plus runs up to the whole stack, and selling that closes the gap.
    Tap(Cell(0));
    Hold(Barn("SellObj/BtnJia"), 1.5f);
    EXPECT_EQ(Shown(Barn("SellObj/Number")), "×4");
    Tap(Barn("SellObj/BtnSell"));
    // The last 4 wheat are gone, so the 5 eggs move up into the first cell and the second is
    // empty.
    EXPECT_EQ(Shown(Cell(0), "Count"), "5");
    EXPECT_FALSE(Visible(Cell(1)));
}

TEST_F(BarnPlay, TabsFilterTheGridAndCloseTheSellPanel) {
    StartTown(Town(20).WithPlenty().With(Wheat, 30).With(Egg, 25));
    OpenBarn();
    EXPECT_EQ(Shown(Cell(0), "Count"), "30");
    Wait(0.5f);
    Look("barn");
    Tap(Cell(10));
    Wait(0.5f);
    Look("barn_sell");

    Tap(Barn("TagBtns/Btn5"));
    WaitUntilGone(Barn("SellObj"));
    Tap(Barn("TagBtns/Btn2"));
    // The stacks differ in size, so the first cell's count tells which goods the tab shows: 30
    // would be the wheat, 25 is the eggs.
    EXPECT_EQ(Shown(Cell(0), "Count"), "25");
}

TEST_F(BarnPlay, ThePagesFitInChinese) {
    StartTown(Town(20).WithPlenty().InLanguage(ELangType::CHS));
    OpenBarn();
    Tap(Cell(0));
    Wait(0.5f);
    Look("barn_zh");
    Tap(Barn("BtnOk"));
    Wait(0.5f);
    Look("barn_upgrade_zh");
}

TEST_F(BarnPlay, AFullBarnLeadsToAnUpgradeBoughtWithDiamonds) {
    constexpr int Plank = 1009;
    StartTown(EmptyBarn().With(Wheat, 69).With(Plank, 1).With(Diamond, 100));
    // 69 wheat and 1 plank fill all 70 places, so the eggs are refused.
    ASSERT_FALSE(ItemMgr::instance().AddItemAndPlayUIEffect(Egg, 5));
    BarnMgr::instance().ShowBarnFull();
    Wait(0.5f);
    Look("barn_full");
    Tap("UIPConfirmDialog/BtnOk");
    WaitUntilGone("UIPConfirmDialog");

    // The needs are taken before the upgrade, since CurrentLevel answers for the next level
    // afterwards. Only missing pieces are priced: a need of 3 with 1 held costs twice the piece's
    // price.
    const ItemList needs = BarnMgr::CurrentLevel().m_ItemNeedList;
    int price = 0;
    for (const auto [id, count] : needs) {
        price += (count - Held(id)) * ItemConfigMgr::GetItemConfigUnit(id)->m_BuyPriceDiamondNum;
    }

    // One need by itself, and the rest together.
    Tap(Need(1) + "/BtnBuy");
    Tap("UIPConfirmDialog/BtnOk");
    WaitUntilVisible(Need(1) + "/ImgTick");
    Wait(1);
    Look("barn_upgrade");
    Tap("UIPBarnUnlock/ImageBG/BtnOK");
    Tap("UIPConfirmDialog/BtnOk");
    WaitUntilGone("UIPBarnUnlock");
    Look("barn_upgraded");
    EXPECT_TRUE(Says("69/95"));

    EXPECT_EQ(Held(Diamond), 100u - price);
    // The upgrade uses up its needs, the plank and the bought pieces alike, so only the wheat is
    // left.
    EXPECT_EQ(ItemMgr::instance().GetAllBarnableItemCnt(), 69u);
    EXPECT_TRUE(ItemMgr::instance().AddItemAndPlayUIEffect(Egg, 5));
    Wait(2.1f);
    EXPECT_TRUE(Says("74/95"));
}

// At the last level the upgrade page holds no goods and stands at its narrowest: its ribbon narrows no further than any
// dialog's, the title fits on it, and the words that say so stand inside the frame.
TEST_F(BarnPlay, TheUpgradePageAtTheLastLevelKeepsItsTitleWhole) {
    StartTown(EmptyBarn().Edit([](PlayerDataFromLocal& data) { data.barnLvl = 999; }));
    // The save asks for level 999; this makes sure that the level in force really is one without a
    // further upgrade.
    ASSERT_FALSE(BarnMgr::CurrentLevel().m_UpgradeAble) << "the barn at level " << ItemMgr::instance().pBarnLvl();
    BarnMgr::instance().OnConfirmYes();
    WaitUntilVisible("UIPBarnUnlock/ImageBG/BtnOK");
    Wait(0.5f);
    Look("barn_upgrade_last_level");
    const Rect frame = Canvases::ScreenRect(Target("UIPBarnUnlock/ImageBG").Find());
    const Rect ribbon = Canvases::ScreenRect(Target("UIPBarnUnlock/ImageBG/Ribbon").Find());
    EXPECT_GE(ribbon.width, frame.width) << "the ribbon of a frame " << frame.width << " wide";
    const Rect words = CanvasView::LettersOf(Target("UIPBarnUnlock/ImageBG/TxtGain").Find()->Get<Text>());
    // Both corners are compared on both axes, so words that stick out on any side of the frame
    // fail.
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(words.Min(), frame.Min())) &&
                glm::all(glm::lessThanEqual(words.Max(), frame.Max())))
        << "the words at " << words.x << "," << words.y << ", " << words.width << " wide, in a frame at " << frame.x;
    EXPECT_THAT(CanvasView::SpilledTexts(), testing::Not(testing::Contains(testing::HasSubstr("UIPBarnUnlock"))));
}

TEST_F(BarnPlay, TheBubbleOffersAnUpgradeThatSurvivesARestart) {
    EarlierRun([this] {
        StartTown(EmptyBarn());
        for (const auto [id, count] : BarnMgr::CurrentLevel().m_ItemNeedList)
            ItemMgr::instance().AddItem(id, count + 1);
        // The class needs its namespace here, because the fixture's own Barn(path) hides the name.
        const auto barn = BuildingFunctionCompt::Get<tamwick::Barn>(FindBuilding(BuildingId::Barn));
        GameView::PanTo(Game(), BuildingOf(BuildingId::Barn));
        Wait(1.5f);
        Look("barn_bubble");
        Tap(barn->pUpgradeTip());
        Tap(Barn("BtnOk"));
        Tap("UIPBarnUnlock/ImageBG/BtnOK");
        EXPECT_EQ(Shown(Barn("TxtCnt")), "3 / 95");
        Wait(1.5f);
        EXPECT_FALSE(barn->pUpgradeTip());
    });
    // Without a town of its own, this start goes on from what the earlier run saved.
    StartTown();
    EXPECT_EQ(ItemMgr::instance().pBarnLvl(), 2);
    EXPECT_EQ(ItemMgr::instance().GetAllBarnableItemCnt(), 3u);
}

}  // namespace
}  // namespace tamwick
