/*
 * Plays the giving tree in a started town, partly through the manager's own calls and partly by
 * touch. The tests take their fruits from the manager's list and keep a KernelPtr across a tap or
 * a payment, so that the new state can be read through the same pointer. Where time matters, Skip
 * moves the clock on and a Wait after it lets the ticks act on the change. Prices and fruit counts
 * are compared with what the configuration or the manager gives, so a changed table need not break
 * them.
 */
#include "features/social/tree/giving_tree.h"
#include "drive/game_view.h"
#include "features/social/tree/giving_tree_config.h"
#include "features/social/tree/giving_tree_mgr.h"
#include "features/social/tree/giving_tree_pages.h"
#include "foundation/ids.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "support/play.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

class GivingTrees : public Play {
protected:
    static GivingTreeMgr& Tree() { return GivingTreeMgr::instance(); }
    // Goes by the state stored in each fruit's data at the moment of the call, so the count must
    // be taken again after a tap or a wait.
    static int Count(EGivingKernleState state) {
        return static_cast<int>(std::ranges::count_if(
            Tree().pGivingKernelList(), [state](const KernelPtr& kernel) { return kernel->m_Data.m_State == state; }));
    }
};

TEST_F(GivingTrees, TheLevelFollowsTheHeartsAndEndsFull) {
    StartTown(Town(20));
    // Starts at a value that no heart count gives, so the first check of 0 shows that the call
    // really wrote to it.
    int within = -1;
    EXPECT_EQ(GivingTreeConfigMgr::GetLvlConfigByHeartNum(0, within)->m_Level, 1);
    EXPECT_EQ(within, 0);
    const int first = GivingTreeConfigMgr::GetLvlConfigUnit(1)->m_NextLvlPointsNeed;
    // Both sides of the threshold: if level 1 needed 10 hearts, 9 would still be level 1 with 9
    // within it, and 10 would be level 2 with the count back at 0.
    EXPECT_EQ(GivingTreeConfigMgr::GetLvlConfigByHeartNum(first - 1, within)->m_Level, 1);
    EXPECT_EQ(within, first - 1);
    EXPECT_EQ(GivingTreeConfigMgr::GetLvlConfigByHeartNum(first, within)->m_Level, 2);
    EXPECT_EQ(within, 0);
    const GivingTreeLvlConfigUnit* last =
        GivingTreeConfigMgr::GetLvlConfigUnit(GivingTreeConfigMgr::GIVINGTREE_MAX_LEVEL);
    // Far more hearts than the levels can use must give the last row itself, compared by pointer,
    // and a count held at that row's need, so that the progress reads as full and not beyond it.
    EXPECT_EQ(GivingTreeConfigMgr::GetLvlConfigByHeartNum(100'000, within), last);
    EXPECT_EQ(within, last->m_NextLvlPointsNeed);
}

TEST_F(GivingTrees, AnAbsenceCatchesUpAndARipeFruitPaysAtTheTapAndMakesRoom) {
    StartTown(Town(20));
    ASSERT_EQ(Tree().pGivingTreeState(), 1);
    const size_t carried = Tree().pGivingKernelList().size();
    // The current level's row says how many fruits hang at once. In the fresh town they are all
    // growing, which makes the ripe count below a change that the absence brought about.
    EXPECT_EQ(static_cast<int>(carried), GivingTreeConfigMgr::GetLvlConfigUnit(Tree().GetCurrLvl())->m_KernelNum);
    EXPECT_EQ(Count(EGivingKernleState::GROWING), static_cast<int>(carried));

    // A long absence: every fruit steps on at most once a tick until it is ripe.
    Skip(100'000);
    // Ripening can take several ticks, so the fruits are counted after a wait and not straight
    // after the skip.
    Wait(2);
    EXPECT_EQ(Count(EGivingKernleState::RIPE), static_cast<int>(carried));

    const KernelPtr ripe = Tree().pGivingKernelList().front();
    // Copied by value before the tap, because the tap takes this fruit off its hook and another
    // one takes its place.
    const ItemIDAndNumUnit reward = ripe->m_Data.m_Reward;
    ASSERT_GT(reward.m_ItemId, 0);
    const uint32_t coins = PlayerMgr::instance().pCoin(), diamonds = PlayerMgr::instance().pDiamond();
    Tree().ClickKernel(ripe->m_Data.m_Pos);
    // Only a reward in coins or diamonds is checked against a balance. With another item neither
    // line applies, and the checks on the list carry the test.
    if (reward.m_ItemId == ItemId::Coin) EXPECT_EQ(PlayerMgr::instance().pCoin(), coins + reward.m_ItemNum);
    if (reward.m_ItemId == ItemId::Diamond) EXPECT_EQ(PlayerMgr::instance().pDiamond(), diamonds + reward.m_ItemNum);
    EXPECT_EQ(Tree().pGivingKernelList().size(), carried) << "a new fruit took the free hook";
    // The other fruits stay ripe, so the one growing is the newcomer: with three hooks, two are
    // ripe and one grows.
    EXPECT_EQ(Count(EGivingKernleState::GROWING), 1);

    // A second restore starts from the save alone, with one timer.
    PlayerDataFromLocal saved;
    Tree().WriteTo(saved);
    Tree().InitFromData(saved);
    // Restoring again must replace the fruits and not add to them. With three in the save, a
    // restore that appended would leave six.
    Tree().InitFromData(saved);
    EXPECT_EQ(Tree().pGivingKernelList().size(), carried);
}

TEST_F(GivingTrees, ASpeedUpChargesWhatTheTimeLeftIsWorth) {
    StartTown(Town(20));
    const KernelPtr growing = Tree().pGivingKernelList().front();
    // The tap comes first because it chooses the fruit: neither the price nor the finishing call
    // below is told which one is meant.
    Tree().ClickKernel(growing->m_Data.m_Pos);
    const int price = Tree().SpeedUpPrice();
    ASSERT_GT(price, 0);
    PlayerMgr::instance().AddDiamond(price + 10, false);
    // Read after the top-up, so that the difference is the price alone: from an empty purse and a
    // price of 12, the balance goes to 22 and then to 10.
    const uint32_t before = PlayerMgr::instance().pDiamond();
    Tree().FinishSpeedUpKernel();
    EXPECT_EQ(PlayerMgr::instance().pDiamond(), before - price);
    // It ripened, or turned into the next fruit of its kind and grows again.
    EXPECT_TRUE(growing->m_Data.m_State == EGivingKernleState::RIPE || growing->m_Config->m_KernelLevel > 1);
}

TEST_F(GivingTrees, TappingTheTreeOpensItsModeAndTheBackButtonLeavesIt) {
    StartTown(Town(20));
    const Ref<Building> tree = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::GivingTree);
    ASSERT_TRUE(tree);
    // Selects the tree through its manager, so the camera need not show it. The test by touch
    // further down moves the camera first and taps the building itself.
    BuildingMgr::instance().pBuildingSelect(tree);
    WaitUntilVisible("UIPGivingTreeView/BtnExit");
    EXPECT_EQ(BuildingMgr::m_GameUIMode, EGameUIMode::GivingTree);
    // Stops the test here if there is no progress display, since its heart is looked up through
    // this pointer below.
    ASSERT_TRUE(Tree().pTreeProgressUI());
    Wait(0.5f);
    Look("GivingTreeMode");
    Tap(Target(Tree().pTreeProgressUI()->Find("ImgHeart")));
    WaitUntilVisible("UIPGivingTreeInfo/BtnClose");
    Wait(0.5f);
    Look("UIPGivingTreeInfo");
    Tap("UIPGivingTreeInfo/BtnClose");
    WaitUntilGone("UIPGivingTreeInfo/BtnClose");
    Tap("UIPGivingTreeView/BtnExit");
    Wait(1);
    EXPECT_EQ(BuildingMgr::m_GameUIMode, EGameUIMode::MainMenu);
    // Leaving has to remove the progress display as well as bring back the main menu's mode.
    EXPECT_FALSE(Tree().pTreeProgressUI());
}

// The play-through by touches alone: a growing fruit shows its time and price, diamonds finish it, a ripe one opens
// a chest, and a new fruit takes the free hook.
TEST_F(GivingTrees, APlayerPicksFruitByTouch) {
    StartTown(Town(19));
    const size_t carried = Tree().pGivingKernelList().size();
    ASSERT_GT(carried, 0u);
    // As the player drags the town until the tree is in view.
    const Ref<Building> tree = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::GivingTree);
    CameraCtrl::instance().MoveTo(tree->pTransform()->Position(), ECamMoveMethod::Linear, CameraCtrl::kKeepZoom, 0);
    Wait(0.3f);
    Tap(BuildingOf(BuildingId::GivingTree));
    WaitUntilVisible("UIPGivingTreeView/BtnExit");
    Wait(0.5f);

    const KernelPtr fruit = Tree().pGivingKernelList().front();
    Tap(Target(fruit->m_Fruit));
    WaitUntil("the speed-up", [] { return Tree().pSpeedUpUI() != nullptr; });
    Wait(0.3f);
    const Ref<Node> speedUp = Tree().pSpeedUpUI();
    // Looks only for the letter, not for a whole text, because the time left keeps falling while
    // the test waits.
    EXPECT_THAT(Shown(Target(speedUp), "TxtTime"), testing::HasSubstr("m"));
    // The label has to begin with a plain number, as stoi throws on anything else. The price the
    // player reads is then held against the one the manager would charge.
    const int price = std::stoi(Shown(Target(speedUp), "BtnSpeedUp/TxtDiamond"));
    EXPECT_EQ(price, Tree().SpeedUpPrice());
    PlayerMgr::instance().AddDiamond(price + 5, false);
    const uint32_t diamonds = PlayerMgr::instance().pDiamond();
    // Taken before paying, since finishing may turn the fruit into the next one of its kind, and
    // m_Config then gives a higher level.
    const int level = fruit->m_Config->m_KernelLevel;
    Tap(Target(speedUp->Find("BtnSpeedUp")));
    Wait(0.5f);
    // The confirmation does not have to come up, so it is answered only when it is there.
    if (Visible("UIPConfirmDialog/BtnOk")) Tap("UIPConfirmDialog/BtnOk");
    Wait(0.5f);
    EXPECT_EQ(PlayerMgr::instance().pDiamond(), diamonds - price);
    EXPECT_TRUE(fruit->m_Data.m_State == EGivingKernleState::RIPE || fruit->m_Config->m_KernelLevel > level);

    // Left long enough, it ripens; a tap opens its chest and a new fruit hangs.
    if (fruit->m_Data.m_State != EGivingKernleState::RIPE) {
        // Four hours, needed only if the payment led to a further fruit that has to grow in its
        // turn.
        Skip(4 * 3600);
        Wait(1);
    }
    ASSERT_EQ(fruit->m_Data.m_State, EGivingKernleState::RIPE);
    // Counted just before the tap, since the skip may have ripened the other fruits too. The new
    // fruit adds one either way: from 0 to 1 if all were ripe, from 2 to 3 if two still grew.
    const int growingBefore = Count(EGivingKernleState::GROWING);
    Tap(Target(fruit->m_Fruit));
    WaitUntilVisible("UIPItemsInChest");
    EXPECT_EQ(Tree().pGivingKernelList().size(), carried);
    EXPECT_EQ(Count(EGivingKernleState::GROWING), growingBefore + 1);
}

}  // namespace
}  // namespace tamwick
