/*
 * Plays out rewards in a running town and compares the number held with the icons and counters on
 * the overlay as time passes. The tests start a town from a builder with known amounts, set
 * something going, then step through waits and check in between. The waits within a test add up,
 * so changing one moves the checks after it.
 */
#include "items/barn/barn_mgr.h"
#include "items/fly/collection_panel.h"
#include "items/fly/fly_item_root.h"
#include "items/item_info.h"
#include "items/items_award_page.h"
#include "player/level_config.h"
#include "support/play.h"
#include "town/camera/camera_ctrl.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using namespace ItemId;

class RewardPlay : public Play {
protected:
    static std::string Overlay(std::string path) { return "UIPBarnIconAndFlyItemRoot/" + path; }
    static int NodesOnOverlay() { return FindNode(Overlay("TitleUIRoot"))->ChildCount(); }
    static uint32_t Held(int itemId) { return ItemMgr::instance().GetItemCnt(itemId); }
    // A town built at a level starts with just this much experience, so whatever Held(Exp) shows
    // above it was granted since.
    static uint32_t ExpAtLevel(int level) { return ExpLvlConfigMgr::GetExpLvlConfigUnit(level)->m_Exp; }
    static void Grant(int itemId, int count, Vec2 offset = Vec2(0)) {
        EXPECT_TRUE(ItemMgr::instance().AddItemAndPlayUIEffect(itemId, count, {.from = FlyFrom::Offset(offset)}));
    }
};

TEST_F(RewardPlay, OnlyExperienceWaitsForItsIconAndEveryIconGoes) {
    StartTown(Town(15));
    const int markers = NodesOnOverlay();
    float x = -500;
    // x grows by 140 before it is used, so the six icons start at -360, -220 and so on up to 340.
    // The count has to rise with no wait at all.
    for (const int id : {Coin, Diamond, Wheat, GemRuby, Spade, CopperOre}) {
        const uint32_t before = Held(id);
        Grant(id, 3, {x += 140, -150});
        EXPECT_EQ(Held(id), before + 3) << id;
    }
    Grant(Exp, 5);
    // Six grants of 3 and one of experience add 7 nodes: one for a grant, whatever its count.
    EXPECT_EQ(NodesOnOverlay(), markers + 7);
    Wait(0.35f);
    Look("rewards_appear");
    Wait(0.95f);
    Look("rewards_fly");
    Wait(0.4f);
    // After 1.7 seconds of waiting the 5 are still not counted; after 2.0 they are.
    EXPECT_EQ(Held(Exp), ExpAtLevel(15));
    Wait(0.3f);
    EXPECT_EQ(Held(Exp), ExpAtLevel(15) + 5);
    EXPECT_EQ(UIPBarnIconAndFlyItemRoot::EXP_FLY_EFFECT_COUNT, 0);
    EXPECT_EQ(NodesOnOverlay(), markers);
}

TEST_F(RewardPlay, ACounterStaysForTheLastGrantAndEndsOnTheTrueNumber) {
    StartTown(Town(5).With(Heart, 10));
    EXPECT_FALSE(Visible(Overlay("ImgHeartBg")));
    Grant(Heart, 4);
    Wait(0.9f);
    Grant(Heart, 6);
    // Both grants are made, yet the counter still reads the amount from before the first. It ends
    // on 10 + 4 + 6 = 20.
    EXPECT_EQ(Shown(Overlay("ImgHeartBg/TxtNum")), "10");
    Wait(1.95f);
    EXPECT_EQ(Shown(Overlay("ImgHeartBg/TxtNum")), "20");
    Wait(0.5f);
    EXPECT_FALSE(Visible(Overlay("ImgHeartBg")));
}

TEST_F(RewardPlay, ExperienceInFlightIsKeptOnQuitting) {
    EarlierRun([this] {
        StartTown(Town(15));
        Grant(Exp, 5);
        Wait(1);
        // No wait follows this grant, and the first has had only 1 second, so neither has landed
        // when the run ends. Both must be saved: 5 + 7 = 12.
        Grant(Exp, 7);
    });
    StartTown();
    EXPECT_EQ(Held(Exp), ExpAtLevel(15) + 12);
}

TEST_F(RewardPlay, HeldUpPrizesGoIntoAFullBarnAfterASecond) {
    StartTown(Town(5).With(Wheat, 70).With(Bread, 0));
    UISystem::CreateAndGetUIPage<UIPItemsAwardShow>()->ShowWithData({{Bread, 12}, {GemJade, 1}}, "Well done!", GemJade);
    Wait(0.8f);
    Look("award_show");
    EXPECT_EQ(Held(Bread), 0u);
    EXPECT_TRUE(CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA);
    Wait(0.6f);
    EXPECT_EQ(Held(Bread), 12u);
    EXPECT_TRUE(Says("x 1"));
    EXPECT_FALSE(CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA);
}

TEST_F(RewardPlay, ACollectablesSlotChangesWhenItLands) {
    StartTown(Town(22));
    UICollectionPanel::Collection collection{.id = 1, .kind = 1};
    const auto pieces = ItemConfigMgr::GetItemConfigListByType(EItemType::Collectable);
    for (int i = 0; i < UICollectionPanel::SlotCount; ++i) collection.itemIds[i] = pieces.at(i)->m_Id;
    const int piece = collection.itemIds[3];
    // Both pieces are held before the icon sets off, but the slot reads 1 until it lands. Index 3
    // is ImgBase4, as the node names count from 1.
    ItemMgr::instance().AddItem(piece, 2);

    const Ref<Node> icon = UIRootMgr::PAGE_BARN_ICON->CreateCollectUI(piece, 1, {});
    FindNode(Overlay("ImgCollectableBg"))->Get<UICollectionPanel>()->Receive(icon, collection, {piece, 1}, 0, 1);
    Wait(2);
    Look("collection_panel");
    EXPECT_EQ(Shown(Overlay("ImgCollectableBg/ImgBase4/TxtNum")), "1");
    WaitUntil("the piece has landed", [&] { return !icon; }, 2);
    EXPECT_EQ(Shown(Overlay("ImgCollectableBg/ImgBase4/TxtNum")), "2");
    Wait(0.5f);
    EXPECT_FALSE(Visible(Overlay("ImgCollectableBg")));
}

TEST_F(RewardPlay, ALongPressCallsOnceAndNeverOutlivesItsIcon) {
    StartTown(Town(5));
    BarnMgr::instance().OnConfirmYes();
    const Ref<Node> icon = FindNode("UIPBarnUnlock/ImageBG/Content/#0/ImgIcon");
    int longPresses = 0;
    UIItemInfo::ShowItem(icon, Bread, 40, [&](int) { return ++longPresses > 0; });

    Game().Press(icon);
    Wait(1);
    EXPECT_TRUE(Visible("UIItemInfoCell/TimeObj"));
    Look("item_tip");
    Wait(1.5f);
    EXPECT_EQ(longPresses, 1);
    EXPECT_FALSE(FindNode("UIItemInfoCell"));
    Game().Lift();

    // A press of 1 second is too short to count, and hiding the icon halfway ends the next one, so
    // the number of calls stays at 1.
    Hold(icon, 1);
    Wait(2);
    Game().Press(icon);
    Wait(1);
    icon->SetActive(false);
    Wait(2);
    EXPECT_EQ(longPresses, 1);
    EXPECT_FALSE(FindNode("UIItemInfoCell"));
}

}  // namespace
}  // namespace tamwick
