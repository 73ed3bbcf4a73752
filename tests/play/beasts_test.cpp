#include "drive/game_view.h"
#include "engine/gfx/sprite.h"
#include "engine/platform/screen.h"
#include "engine/world/sprite_renderer.h"
#include "features/fishing/fishing_scene.h"
#include "features/hud/dialogs/big_dialog.h"
#include "features/hud/dialogs/stage_bar.h"
#include "features/npc/beasts/beast.h"
#include "features/npc/beasts/beast_config.h"
#include "features/npc/beasts/beast_mgr.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "foundation/time_helper.h"
#include "guide_state/guide_mgr.h"
#include "items/item_mgr.h"
#include "player/client_settings.h"
#include "player/level_config.h"
#include "player/player_mgr.h"
#include "support/languages.h"
#include "support/play.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"
#include "town/town_helpers.h"
#include "ui/guide_mask.h"
#include "ui/sprites.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr int kBeastLevel = 21;
constexpr int kBoneLodge = 3080;  // its wonder doubles what beasts leave
constexpr int kNail = 1010;

class Beasts : public Play {
protected:
    void LookThroughTheBeastGuide(SaveBuilder town);
    static BeastMgr& Mgr() { return BeastMgr::instance(); }
    // Beasts never came: the first comes at once from the beast level.
    static SaveBuilder NoBeastsYet(int level) {
        return Town(level).Edit([](PlayerDataFromLocal& data) { data.beastSerialId = 0; });
    }
    static const BeastPtr& First() { return Mgr().pBeastList().at(0); }
    static Ref<Beast> Component() { return First()->m_Beast; }

    static Target Sign() {
        return {"the beast's sign", [] { return Mgr().pBeastList().empty() ? nullptr : Component()->pBeastHeadTip(); }};
    }
    static bool SignShows(std::string_view icon) {
        const Ref<Node> tip = Component()->pBeastHeadTip();
        return tip && tip->Child(0)->Get<SpriteRenderer>()->GetSprite() == GameConfig::GetSprite(icon);
    }
    void TapSign() {
        GameView::PanTo(Game(), Sign());
        Wait(0.3f);
        Tap(Sign());
    }
    static void Stock(int orderId, int short_ = 0) {
        for (const auto& [id, count] : BeastConfigMgr::GetOrderConfigUnit(orderId)->m_NeedItem) {
            const int have = static_cast<int>(ItemMgr::instance().GetItemCnt(id));
            ItemMgr::instance().AddItem(id, count - short_ - have, true);
        }
    }
    static std::vector<ItemIDAndNumUnit> Needs(int orderId) {
        return BeastConfigMgr::GetOrderConfigUnit(orderId)->m_NeedItem;
    }
    void Feed() {
        TapSign();
        WaitUntilVisible("UIPCommonBigDialog/BeastFeedOrTame/FeedArr/BtnOK");
        Wait(0.4f);
        Look("beast_choice");
        Tap("UIPCommonBigDialog/BeastFeedOrTame/FeedArr/BtnOK");
        WaitUntilGone("UIPCommonBigDialog");
    }
};

TEST_F(Beasts, ABeastComesAtLevel21IsFedFinishedForDiamondsAndLeavesItsRewards) {
    StartTown(NoBeastsYet(kBeastLevel - 1).With(ItemId::Diamond, 500));
    EXPECT_EQ(Mgr().pSerialId(), 0);
    GameConfig::DONT_SHOW_LEVEL_UP_PAGE = true;
    PlayerMgr::instance().AddExp(static_cast<int>(PlayerLevelRow()->m_ToNextLvlExpNeed) - ExpWithin(*PlayerLevelRow()));
    WaitUntil("a beast", [] { return !Mgr().pBeastList().empty(); });
    EXPECT_EQ(Mgr().pBeastList().size(), 1u);
    EXPECT_EQ(First()->m_State, EBeastState::BEAST_VISITING);
    const Ref<Building> building = Component()->pBuilding();
    EXPECT_EQ(building->pConfig().m_Id, BeastConfigMgr::GetBuildingConfigIdByBeastId(First()->m_BeastId));
    EXPECT_EQ(building->pPosX(), First()->m_PosX);

    // The sign tells, a second after the goods change, whether an order can be paid.
    const int feedOrder = First()->m_FeedOrderId;
    for (const int order : {feedOrder, First()->m_DriveOrderId}) {
        for (const auto& [id, count] : Needs(order))
            ItemMgr::instance().RemoveGoods(id, ItemMgr::instance().GetItemCnt(id));
    }
    Wait(1.2f);
    EXPECT_TRUE(SignShows("tip1"));
    Stock(feedOrder);
    Wait(0.5f);
    EXPECT_TRUE(SignShows("tip1")) << "not before the second has passed";
    Wait(0.8f);
    EXPECT_TRUE(SignShows("dagou2"));

    Feed();
    EXPECT_EQ(First()->m_State, EBeastState::BEAST_FEEDING);
    for (const auto& [id, count] : Needs(feedOrder)) EXPECT_EQ(ItemMgr::instance().GetItemCnt(id), 0u);

    PlayerMgr::instance().pShowDiamondConfirm(false);
    TapSign();
    WaitUntilVisible("*/UISpeedUp/BtnSpeedUp");
    Wait(0.3f);
    Look("beast_feeding");
    EXPECT_TRUE(Component()->pProgressUI());
    const uint32_t diamonds = PlayerMgr::instance().pDiamond();
    const int price = Component()->pCurSelectDiamond();
    EXPECT_GT(price, 0);
    Tap("*/UISpeedUp/BtnSpeedUp");
    Wait(0.2f);
    EXPECT_EQ(PlayerMgr::instance().pDiamond(), diamonds - price);
    EXPECT_EQ(First()->m_State, EBeastState::BEAST_FEEDING_FINISH);
    EXPECT_FALSE(Component()->pProgressUI());
    EXPECT_TRUE(SignShows("BigHappy"));

    const std::vector<ItemIDAndNumUnit> rewards = First()->m_FeedRewardItems;
    ASSERT_FALSE(rewards.empty());
    std::vector<uint32_t> before;
    for (const auto& [id, count] : rewards) before.push_back(ItemMgr::instance().GetItemCnt(id));
    TapSign();
    WaitUntilVisible("UIPCommonBigDialog/FinishBeast/BtnOK");
    Wait(0.4f);
    Look("beast_rewards");
    Tap("UIPCommonBigDialog/FinishBeast/BtnOK");
    WaitUntilGone("UIPCommonBigDialog");
    for (size_t i = 0; i < rewards.size(); ++i) {
        if (rewards[i].m_ItemId == ItemId::Exp) continue;  // counts when its star lands
        if (rewards[i].m_ItemId == ItemId::Diamond) continue;
        EXPECT_EQ(ItemMgr::instance().GetItemCnt(rewards[i].m_ItemId), before[i] + rewards[i].m_ItemNum);
    }
    EXPECT_TRUE(Mgr().pBeastList().empty());
    EXPECT_FALSE(BuildingMgr::instance().IsBuildingExisted(building));
    // The next beast is timed from this departure.
    EXPECT_GE(Mgr().pTimeToNextRefresh(), BasicConfigMgr::BEAST_VISIT_REFRESH_MIN_TIME - 1);
    EXPECT_LE(Mgr().pTimeToNextRefresh(), BasicConfigMgr::BEAST_VISIT_REFRESH_MAX_TIME);
    Wait(1);
    Look("beast_gone");
}

// Short of diamonds, the finish-now button spends nothing and only closes itself; the feeding goes on.
TEST_F(Beasts, FinishingAMealWithTooFewDiamondsOnlyClosesTheButton) {
    StartTown(NoBeastsYet(kBeastLevel));
    Stock(First()->m_FeedOrderId);
    Feed();
    PlayerMgr::instance().AddDiamond(-static_cast<int>(PlayerMgr::instance().pDiamond()), true);
    TapSign();
    WaitUntilVisible("*/UISpeedUp/BtnSpeedUp");
    Wait(0.3f);
    ASSERT_GT(Component()->pCurSelectDiamond(), 0);
    Tap("*/UISpeedUp/BtnSpeedUp");
    Wait(0.5f);
    EXPECT_FALSE(Visible("UIPLackOfCurrency"));
    EXPECT_FALSE(Visible("UIPConfirmDialog"));
    EXPECT_FALSE(Visible("*/UISpeedUp/BtnSpeedUp"));
    EXPECT_EQ(First()->m_State, EBeastState::BEAST_FEEDING);
}

TEST_F(Beasts, AFeedingGoesOnWhileTheGameIsClosedAndABeastIsNeverSavedAmongTheBuildings) {
    float left = 0;
    EarlierRun(
        [this] {
            StartTown(NoBeastsYet(kBeastLevel));
            Stock(First()->m_FeedOrderId);
            Feed();
            const int beastType = Component()->pBuilding()->pConfig().m_Id;
            PlayerDataFromLocal data;
            BuildingMgr::instance().WriteTo(data);
            for (const BuildingUnitData& saved : data.buildingList) EXPECT_NE(saved.m_Type, beastType);
        },
        40);
    StartTown();
    ASSERT_EQ(Mgr().pBeastList().size(), 1u);
    ASSERT_EQ(First()->m_State, EBeastState::BEAST_FEEDING);
    left = First()->m_DealCalcTi + static_cast<float>(First()->m_FeedNeedTime) - Time::SinceStartup();
    // Forty seconds away and the few that the earlier run went on for: not the whole time again.
    EXPECT_LE(left, First()->m_FeedNeedTime - 40);
    EXPECT_GE(left, First()->m_FeedNeedTime - 60);
    EXPECT_TRUE(Component()) << "the building stands again";
    Skip(left + 1);
    Wait(0.2f);
    EXPECT_EQ(First()->m_State, EBeastState::BEAST_FEEDING_FINISH);
}

TEST_F(Beasts, AFullBarnKeepsTheBeastAndCountsTheDoubledRewards) {
    SaveBuilder town = NoBeastsYet(33).WithBuilding(kBoneLodge, 31, 33);
    for (const int gem : {ItemId::GemTopaz, ItemId::GemJade, ItemId::GemRuby, ItemId::GemAmethyst}) town.With(gem, 20);
    StartTown(town);
    ASSERT_EQ(MiracleMgr::instance().EquipMiracle(EffectId::DoubleBeast), MiracleMgr::EQUIPPED);
    ASSERT_TRUE(Beast::AreRewardsDoubled());
    ASSERT_FALSE(Mgr().pBeastList().empty());
    const BeastPtr beast = First();
    beast->m_State = EBeastState::BEAST_DRIVING_FINISH;
    beast->m_DriveRewardItems = {{kNail, 3}};
    // Room for the three nails, but not for the six that the wonder makes of them.
    ItemMgr::instance().SetWareHouseCapacity(ItemMgr::instance().GetAllBarnableItemCnt() + 4);
    const uint32_t nails = ItemMgr::instance().GetItemCnt(kNail);
    Component()->GetAward();
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(kNail), nails);
    EXPECT_EQ(Mgr().pBeastList().size(), 1u);
    EXPECT_EQ(beast->m_State, EBeastState::BEAST_DRIVING_FINISH);
    Wait(0.5f);

    ItemMgr::instance().SetWareHouseCapacity(ItemMgr::instance().GetAllBarnableItemCnt() + 6);
    Component()->GetAward();
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(kNail), nails + 6);
    EXPECT_TRUE(Mgr().pBeastList().empty());
}

// A chapter parks the town out of sight; a beast that comes meanwhile is parked with it and stands on its own tile
// once the town is back, not a thousand units out at sea.
TEST_F(Beasts, ABeastThatComesDuringAStorySceneStandsOnItsTileAfterIt) {
    StartTown(NoBeastsYet(kBeastLevel - 1));
    BuildingMgr& town = BuildingMgr::instance();
    town.HideAllBuildingWhenPlayPlot();
    GameConfig::DONT_SHOW_LEVEL_UP_PAGE = true;
    PlayerMgr::instance().AddExp(static_cast<int>(PlayerLevelRow()->m_ToNextLvlExpNeed) - ExpWithin(*PlayerLevelRow()));
    WaitUntil("a beast", [] { return !Mgr().pBeastList().empty() && First()->m_Beast; }, 10);
    town.ShowAllBuildingWhenFinishPlayPlot();
    const Ref<Building> beast = Component()->pBuilding();
    EXPECT_EQ(beast->node().Position(), TilemapMgr::GetWorldPos(beast->pTilePos()));
}

// A building lifted for a move gives its tiles up until it is set down, and goes back to them unchecked when the
// move is cancelled: a beast that came meanwhile would be saved under it, and moved by the next start.
TEST_F(Beasts, ABeastNeverComesUnderABuildingLiftedForAMove) {
    constexpr int kPicketFence = 3221;
    constexpr TilePos kFence{28, 26};
    constexpr TilePos kHover{30, 27};
    StartTown(NoBeastsYet(kBeastLevel).WithBuilding(kPicketFence, kFence.x, kFence.y));
    BuildingMgr& town = BuildingMgr::instance();
    const Ref<Building> fence = town.GetBuildingOnTile(kFence);
    ASSERT_TRUE(fence && fence->pConfig().m_Id == kPicketFence);
    GameView::PanTo(Game(), TileAt(kFence.x, kFence.y));
    Wait(0.3f);
    Hold(Target(fence->pBuildingGO()), 1);
    ASSERT_EQ(town.pEditingBuilding(), fence);
    town.MoveEditingBuildingTo(kHover);  // as the finger's drag does
    ASSERT_EQ(fence->pTilePos(), kHover);

    // Either tile is one among a few hundred free ones, so a draw that may take them takes them well before this.
    for (int draw = 0; draw < 3000; ++draw) {
        const TileUnit* tile = TilemapMgr::instance().GetRandomUsableTile(1);
        ASSERT_TRUE(tile);
        ASSERT_NE(tile->Index(), kFence) << "where the fence goes back to";
        ASSERT_NE(tile->Index(), kHover) << "where the fence hovers";
    }
    town.CancelBuild();
    EXPECT_EQ(fence->pTilePos(), kFence);
    EXPECT_EQ(TilemapMgr::instance().GetTileUnitByIdx(kFence)->state(), ETileState::Unusable);
}

// On the fishing island the grid reads the island's layer, where nothing of the town stands. A beast that came then was
// drawn a tile there: it stood over whatever the town had on that tile, held none of the town's, and the next start
// moved it. It comes once the player is home, to a tile that the town had free: the next beast when its time comes,
// and the first when the player reaches its level.
class BeastWhileFishing : public Beasts, public testing::WithParamInterface<bool> {};

TEST_P(BeastWhileFishing, ComesOnceThePlayerIsHomeToATileTheTownHadFree) {
    const bool first = GetParam();
    StartTown((first ? NoBeastsYet(kBeastLevel - 1) : Town(kBeastLevel)).Edit([](PlayerDataFromLocal& data) {
        data.beastRefreshLastTime = static_cast<uint64_t>(UnixTime::GetTimestamp());  // the next comes within hours
        data.fishingAreaList = {{.m_Id = 4981, .m_Lock = false}};
    }));
    ASSERT_TRUE(Mgr().pBeastList().empty());
    std::vector<TilePos> free;
    for (const TileUnit* tile : TilemapMgr::instance().GetAllTiles()) {
        if (tile->state() == ETileState::Usable && !BuildingMgr::instance().GetRoadUnit(tile)) {
            free.push_back(tile->Index());
        }
    }
    const Target hut("the fishing hut", [] {
        return FishingHunterBuilding::instance ? FishingHunterBuilding::instance->NodeRef() : nullptr;
    });
    GameView::PanTo(Game(), hut);
    Tap(hut);
    WaitUntilVisible("UIPFishHunterMainMenu");
    Wait(1);
    if (first) {
        GameConfig::DONT_SHOW_LEVEL_UP_PAGE = true;
        PlayerMgr::instance().AddExp(static_cast<int>(PlayerLevelRow()->m_ToNextLvlExpNeed) -
                                     ExpWithin(*PlayerLevelRow()));
    } else {
        Skip(Mgr().pTimeToNextRefresh() + 1);
    }
    Wait(0.5f);
    EXPECT_TRUE(Mgr().pBeastList().empty()) << "none comes to the town while the player is on the island";

    Tap("UIPFishHunterMainMenu/BtnHome");
    WaitUntilGone("UIPFishHunterMainMenu");
    WaitUntil("a beast", [] { return !Mgr().pBeastList().empty() && First()->m_Beast; }, 5);
    const Ref<Building> beast = Component()->pBuilding();
    EXPECT_TRUE(std::ranges::find(free, beast->pTilePos()) != free.end())
        << "it stands on " << beast->pTilePos().x << ", " << beast->pTilePos().y << ", which the town had taken";
    EXPECT_EQ(TilemapMgr::instance().GetTileUnitByIdx(beast->pTilePos())->state(), ETileState::Unusable)
        << "and holds it";
    GameView::PanTo(Game(), Sign());
    Wait(0.5f);
    Look("beast_after_the_island");
}

INSTANTIATE_TEST_SUITE_P(Beasts, BeastWhileFishing, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "TheFirstAtItsLevel" : "TheNextInItsTime";
});

// A save from before that may hold a beast that came on the island over a road of the town. Roads leave their tiles'
// state alone, so the start let the beast stand on the road again; it moves to free land instead, as from a building.
TEST_F(Beasts, ASavedBeastOnARoadMovesToFreeLand) {
    SaveBuilder town = Town(kBeastLevel);
    const std::vector<RoadDataUnit> roads = town.Build().roadDataList;
    ASSERT_FALSE(roads.empty());
    const RoadDataUnit road = roads.front();
    StartTown(town.Edit([&](PlayerDataFromLocal& data) {
        data.beasts = {{.m_SerialId = 1,
                        .m_State = EBeastState::BEAST_VISITING,
                        .m_BeastId = 64001,
                        .m_FeedOrderId = 81002,
                        .m_DriveOrderId = 82002,
                        .m_PosX = road.m_PosX,
                        .m_PosY = road.m_PosY,
                        .m_64VisitCalcTi = static_cast<uint64_t>(UnixTime::GetTimestamp())}};
    }));
    ASSERT_EQ(Mgr().pBeastList().size(), 1u);
    const TilePos tile = Component()->pBuilding()->pTilePos();
    EXPECT_NE(tile, (TilePos{road.m_PosX, road.m_PosY}));
    EXPECT_FALSE(BuildingMgr::instance().GetRoadUnit(TilemapMgr::instance().GetTileUnitByIdx(tile)))
        << "it stands on a road at " << tile.x << ", " << tile.y;
    EXPECT_EQ(First()->m_PosX, tile.x);
    EXPECT_EQ(First()->m_PosY, tile.y);
}

// The guide from the level that brings the first beast, through the beast's dialog, until her last line is read.
void Beasts::LookThroughTheBeastGuide(SaveBuilder town) {
    StartTown(town.Edit([](PlayerDataFromLocal& data) {
        data.settings &= ~ClientSettings::SettingBit(EClintSwitchSettings::FINISH_GUIDE_BEAST);
    }));
    GameConfig::DONT_SHOW_LEVEL_UP_PAGE = true;
    PlayerMgr::instance().AddExp(static_cast<int>(PlayerLevelRow()->m_ToNextLvlExpNeed) - ExpWithin(*PlayerLevelRow()));
    WaitUntil("the game to be idle", [] { return GameConfig::IsGameIdle(); });
    GameConfig::CheckIfGameIdle();  // as the closing level-up page does
    ReadLineAndTap("GuideBeast.NpcTalk.0", "guide_beast_0");
    WaitUntilVisible("UIPGuideNPC/BtnClick", 8);
    Wait(1);
    Look("guide_beast_arrow");
    EXPECT_TRUE(PlayerMgr::instance().pFinishGuideBeastStep());
    Tap("UIPGuideNPC/BtnClick");
    WaitUntilVisible("UIPCommonBigDialog/BeastFeedOrTame");
    ReadLineAndTap("GuideBeast.NpcTalk.2", "guide_beast_2");
    ReadLineAndTap("GuideBeast.NpcTalk.3", "guide_beast_3");
    WaitUntilGone("UIPGuideNPC");
}

TEST_F(Beasts, TheBeastGuideComesOnceABeastVisitsAndLeavesItsDialogOpen) {
    LookThroughTheBeastGuide(NoBeastsYet(kBeastLevel - 1));
    EXPECT_FALSE(GuideMgr::pWasBeginGuide);
    EXPECT_FALSE(UISystem::pUIMask());
    EXPECT_TRUE(Visible("UIPCommonBigDialog/BeastFeedOrTame/FeedArr/BtnOK"));
}

// Her talk over the beast's dialog keeps off every word of it in each language: in Chinese, a single character under
// her figure is a word lost.
class BeastGuideIn : public Beasts, public testing::WithParamInterface<Language> {};

TEST_P(BeastGuideIn, LeavesEveryWordOfTheBeastsDialogToBeRead) {
    LookThroughTheBeastGuide(NoBeastsYet(kBeastLevel - 1).InLanguage(GetParam().language));
    EXPECT_TRUE(Visible("UIPCommonBigDialog/BeastFeedOrTame/FeedArr/BtnOK"));
}

INSTANTIATE_TEST_SUITE_P(Languages, BeastGuideIn, testing::ValuesIn(kLanguages), LanguageName);

TEST_F(Beasts, AfterTheDailySignInTheCameraShowsTheBeastOnce) {
    StartTown(NoBeastsYet(kBeastLevel));
    ASSERT_FALSE(Mgr().pBeastList().empty());
    // As the sign-in page's OK does, with the beast already standing under its sign.
    PlayerMgr::instance().m_IfFirstShowBeast = true;
    ReadLineAndTap("Beast.firstShow.Text.1", "beast_hint");
    WaitUntilGone("UIPGuideNPC");
    EXPECT_FALSE(PlayerMgr::instance().m_IfFirstShowBeast);
    EXPECT_FALSE(GuideMgr::pWasBeginSoftGuide);
    EXPECT_FALSE(UISystem::pUIMask());
}

}  // namespace
}  // namespace tamwick
