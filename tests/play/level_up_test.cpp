/*
 * Plays experience gains through to what they bring: the level page, the chests of the stages
 * passed on the way, and the tip that tells what lies ahead. The tests bring the player near a
 * threshold, cross it, and compare the pages with the level's row in the table. Rewards are
 * checked by counting what the player holds before and after. The quitting test spreads this over
 * two runs, to see that a reward left on an open page is paid once.
 */
#include "app/wiring/wiring.h"
#include "engine/canvas/scroll_view.h"
#include "engine/world/particle_system.h"
#include "features/hud/dialogs/stage_bar.h"
#include "foundation/game_config.h"
#include "guide_state/pending_guides.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "player/level_config.h"
#include "player/player_mgr.h"
#include "support/play.h"
#include "town/store/store_stock.h"

namespace tamwick {
namespace {

// A level with several chests.
constexpr int kLevel = 12;

// Everything that a reward may hold, added up.
uint64_t Wealth() {
    // Experience is left out, so that the sum moves with what a chest pays and not with the points
    // a test adds to open it.
    uint64_t sum = 0;
    for (const ItemConfigUnit* item : ItemConfigMgr::GetAllItemConfigUnit()) {
        if (item->m_Id != ItemId::Exp) sum += ItemMgr::instance().GetItemCnt(item->m_Id);
    }
    return sum;
}

// What the level needs, less what is already gained within it: with 30 of 100 points this gives
// 70, and adding exactly that reaches the next level.
int ExpToNextLevel() { return static_cast<int>(PlayerLevelRow()->m_ToNextLvlExpNeed) - ExpWithin(*PlayerLevelRow()); }

class LevelUp : public Play {
protected:
    // Passes the level's stages without their pages, and stops one point short of the next.
    static void ComeCloseToNextLevel() {
        // With 70 points to go this adds 69, so that the single point a test adds next is the one
        // that crosses the level.
        GameConfig::DONT_SHOW_LEVEL_UP_PAGE = true;
        PlayerMgr::instance().AddExp(ExpToNextLevel() - 1);
    }
    void ClaimChest() {
        WaitUntilVisible("UIPItemsInChest/Items");
        Wait(0.5f);
        Look("stage_chest");
        // Counted with the page still up and again straight after the tap: the chest has to pay at
        // the tap, not once its page has gone.
        const uint64_t before = Wealth();
        Tap(Vec2(30, 400));
        EXPECT_GT(Wealth(), before);
        WaitUntilGone("UIPItemsInChest");
    }
};

TEST_F(LevelUp, ThePageComesWithTheStarListsWhatIsNewAndPays) {
    StartTown(Town(kLevel));
    ComeCloseToNextLevel();
    ItemMgr::instance().AddItemAndPlayUIEffect(ItemId::Exp, 1);
    EXPECT_FALSE(Visible("UIPLevelUp"));
    WaitUntilVisible("UIPLevelUp");
    const auto [awardId, awardNum] = PlayerLevelRow()->m_StageRewardItemList[0];
    const uint32_t before = ItemMgr::instance().GetItemCnt(awardId);

    Tap("UIPLevelUp/BtnOk");
    Tap(Vec2(30, 400));
    Wait(1.3f);
    Look("level_up");
    ASSERT_TRUE(Visible("UIPLevelUp")) << "nothing closes it while the star flies";
    // The confetti flies round the panel, behind its cards and its button: the page draws them first.
    std::vector<Ref<Node>> drawn{FindNode("UIPLevelUp")};
    // Lists the page's nodes in drawing order, parents before children: P with children A and B
    // becomes P, A, B, and a child C of A then makes it P, A, C, B. The walk goes by index because
    // each insertion invalidates iterators.
    for (size_t at = 0; at < drawn.size(); ++at) {
        const auto children = drawn[at]->Children();
        drawn.insert(drawn.begin() + static_cast<std::ptrdiff_t>(at) + 1, children.begin(), children.end());
    }
    // A node that is not in the list gets the list's size, a place behind the panel's, so confetti
    // from outside the page fails the comparison below.
    const auto place = [&](const Ref<Node>& node) { return std::ranges::find(drawn, node) - drawn.begin(); };
    const Ref<Node> panel = FindNode("UIPLevelUp/Panel");
    int pieces = 0;
    for (const char* thrower : {"Cannon0", "Cannon1", "Rain0", "Rain1"}) {
        for (const Ref<ParticleSystem>& confetti :
             FindNode("UIPLevelUp")->FindDeep(thrower)->GetAllInChildren<ParticleSystem>()) {
            ++pieces;
            EXPECT_LT(place(confetti->NodeRef()), place(panel)) << thrower << " throws its confetti over the panel";
        }
    }
    EXPECT_EQ(pieces, 4) << "both cannons and both showers";
    EXPECT_EQ(Shown("UIPLevelUp/ImgStar/Text"), std::to_string(kLevel + 1));
    ASSERT_FALSE(StoreStock::instance().pItemIdListWhenLevelUp.empty());
    for (const int id : StoreStock::instance().pItemIdListWhenLevelUp) {
        EXPECT_TRUE(Says(ItemConfigMgr::GetItemConfigUnit(id)->pName())) << id;
    }

    // The button that did nothing during the star's flight has to work after this second, and the
    // reward is counted from before those first taps.
    Wait(1);
    Tap("UIPLevelUp/BtnOk");
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(awardId), before + awardNum);
    EXPECT_TRUE(GameConfig::ToTechGuideWhenGameIdle);
    EXPECT_FALSE(GameConfig::ToMineGuideWhenGameIdle);
    WaitUntilGone("UIPLevelUp");
}

// Level 14 brings more than both lists show at once: they say so until the last card is in view.
TEST_F(LevelUp, AListThatGoesOnShowsItUntilItsEnd) {
    const auto scrollToEnd = [](const char* page) {
        const Ref<ScrollView> list = Target(fmt::format("{}/*/Scroll View", page)).Find()->Get<ScrollView>();
        list->SetNormalizedPosition(AxisY, 0);
    };
    // Starting from 13, the tip lists what level 14 will bring, and the page later lists the same
    // level once it is reached.
    StartTown(Town(13));
    Tap("UIPMainGameMenu/*/BtnExpLvl");
    WaitUntilVisible("UIPLevelNextTip/*/Scroll View/More");
    Wait(0.5f);
    Look("next_level_more");
    scrollToEnd("UIPLevelNextTip");
    Wait(0.3f);
    EXPECT_FALSE(Visible("UIPLevelNextTip/*/Scroll View/More"));
    Tap("UIPLevelNextTip/ImgClose");
    WaitUntilGone("UIPLevelNextTip");

    ComeCloseToNextLevel();
    ItemMgr::instance().AddItemAndPlayUIEffect(ItemId::Exp, 1);
    WaitUntilVisible("UIPLevelUp/*/Scroll View/More");
    Wait(2.5f);
    Look("level_up_more");
    scrollToEnd("UIPLevelUp");
    Wait(0.3f);
    EXPECT_FALSE(Visible("UIPLevelUp/*/Scroll View/More"));
    Look("level_up_end");
}

TEST_F(LevelUp, TwoStagesInOneGainOpenTwoChests) {
    StartTown(Town(kLevel));
    // The gain below reads entry 2 of the stage list. Entry 0 goes with the level itself, so
    // reaching entry 2 from the level's start passes entries 1 and 2: two chests.
    ASSERT_GE(PlayerLevelRow()->m_RewardStageNum, 3);
    PlayerMgr::instance().AddExp(PlayerLevelRow()->m_StageExpList[2]);
    Wait(0.6f);
    Look("stage");
    ClaimChest();
    ClaimChest();
    WaitUntilGone("UIPExpStageAward");
}

TEST_F(LevelUp, AChestOnTheWayToALevelIsOpenedToo) {
    StartTown(Town(kLevel));
    GameConfig::DONT_SHOW_LEVEL_UP_PAGE = true;
    // Stops one point before the last stage, so that the next gain passes that stage and the level
    // together. With the stage at 80 of 100 points the gains are 79 and 21.
    PlayerMgr::instance().AddExp(PlayerLevelRow()->m_StageExpList[PlayerLevelRow()->m_RewardStageNum - 1] - 1);
    PlayerMgr::instance().AddExp(ExpToNextLevel());
    ClaimChest();
    WaitUntilGone("UIPExpStageAward");
    Tap("UIPLevelUp/BtnOk");
    WaitUntilGone("UIPLevelUp");
}

TEST_F(LevelUp, TheTipShowsTheWayAheadAndWhenAChestOpens) {
    StartTown(Town(kLevel).With(ItemId::Exp, 20));
    Tap("UIPMainGameMenu/*/BtnExpLvl");
    Game().Press("UIPLevelNextTip/ExpLvl/#4/ImgChest");
    Wait(0.3f);
    Look("next_level");
    EXPECT_EQ(Shown("UIPLevelNextTip/ExpLvl/TxtExp"), fmt::format("20/{}", PlayerLevelRow()->m_ToNextLvlExpNeed));
    EXPECT_TRUE(SaysText("UIPLevelNextTip.StageExpTip", PlayerLevelRow()->m_StageExpList[1]));
    Game().Lift();
    Wait(0.1f);
    EXPECT_FALSE(Says("Opens at"));
}

// At the last level nothing is coming: the tip says so over the page, with no empty list under it.
TEST_F(LevelUp, AtTheTopTheTipSaysSoWithNoEmptyList) {
    constexpr int kTopLevel = 50;
    StartTown(Town(kTopLevel));
    // Guards the constant above: if the table grows beyond this level, the test stops here instead
    // of failing on the texts.
    ASSERT_FALSE(PlayerLevelRow()->m_CanLevelUp);
    Tap("UIPMainGameMenu/*/BtnExpLvl");
    WaitUntilVisible("UIPLevelNextTip/TxtNextUnlockTip");
    Wait(0.5f);
    Look("next_level_top");
    EXPECT_TRUE(SaysText("UIPLevelNextTip.MaxLvlTip"));
    EXPECT_FALSE(Visible("UIPLevelNextTip/Scroll View")) << "an empty list of what the next level brings";
    EXPECT_TRUE(Visible("UIPLevelNextTip/Top"));
    Tap("UIPLevelNextTip/ImgClose");
    WaitUntilGone("UIPLevelNextTip");
}

TEST_F(LevelUp, QuittingWithThePagesOpenKeepsEachRewardOnce) {
    constexpr int kShortLevel = 4;
    EarlierRun([&] {
        StartTown(Town(kShortLevel).InLanguage(ELangType::CHS).With(ItemId::Diamond, 0));
        ComeCloseToNextLevel();
        // Empties the purse just before the level is crossed, so that the diamonds found by the
        // next run can only be the level's reward.
        PlayerMgr::instance().AddDiamond(-static_cast<int>(PlayerMgr::instance().pDiamond()), true);
        PlayerMgr::instance().AddExp(1);
        Wait(3);
        Look("level_up_chinese");
    });
    StartTown();
    ASSERT_EQ(PlayerLevelRow()->m_StageRewardItemList[0].m_ItemId, ItemId::Diamond);
    EXPECT_EQ(PlayerMgr::instance().pDiamond(), PlayerLevelRow()->m_StageRewardItemList[0].m_ItemNum);

    PlayerMgr::instance().AddExp(PlayerLevelRow()->m_StageExpList[1]);
    WaitUntilVisible("UIPItemsInChest/Items");
    const uint64_t unpaid = Wealth();
    // Settling pays the chest while its page is still open. The tap and the second settling must
    // then add nothing, or the reward would be paid twice.
    Wiring::SettleBeforeQuit();
    const uint64_t paid = Wealth();
    EXPECT_GT(paid, unpaid);
    Wait(1);
    Tap(Vec2(30, 400));
    Wiring::SettleBeforeQuit();
    EXPECT_EQ(Wealth(), paid);
}

}  // namespace
}  // namespace tamwick
