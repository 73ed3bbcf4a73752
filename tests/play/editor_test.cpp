/*
 * Plays the town's editors: moving the view, buying and placing, storing, building roads and
 * finishing a construction. PickInStore leaves the chosen building lifted, Carry brings it to a
 * tile, and a tap on kOk or kCancel settles it. Results are read both from BuildingMgr and
 * PlayerMgr and from the hud's texts, so the two must agree. Tests about a restart play their
 * first part inside EarlierRun and then call StartTown without a save, to go on from what was
 * kept.
 */
#include "engine/base/time.h"
#include "engine/platform/screen.h"
#include "engine/scene/scenes.h"
#include "features/hud/uip_main_game_menu.h"
#include "items/item_mgr.h"
#include "net/game_session.h"
#include "player/player_mgr.h"
#include "support/hud_paths.h"
#include "support/play.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/store/store_config.h"
#include "town/store/store_page.h"
#include "town/town_helpers.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// Buildings are refused on this tile, which the tests use for an OK that must cost nothing.
constexpr TilePos kWater{29, 19};
// Free grass beside the first fields.
constexpr TilePos kMeadow{36, 28};

const std::string kOk = OnHud("EditorBtnsPanel/BtnGroup/BtnOk");
const std::string kCancel = OnHud("EditorBtnsPanel/BtnGroup/BtnCancel");
const std::string kStoreButton = OnHud("BtnBuildingEntry");
const std::string kStoreFrame = "UIPBuildingStore/ImgBuildingStore";

BuildingMgr& town() { return BuildingMgr::instance(); }
PlayerMgr& player() { return PlayerMgr::instance(); }
Target At(TilePos tile) { return TileAt(tile.x, tile.y); }
// The config id must have a row in the store, since the result is dereferenced without a check.
StoreConfigUnit& Goods(int configId) { return *StoreConfigMgr::GetStoreConfigUnitByBuildConfId(configId); }

// The first goods that can be bought at this level and pass the test.
int FirstForSale(const std::function<bool(const StoreConfigUnit&, const BuildingConfigUnit&)>& test) {
    for (const StoreConfigUnit* row : StoreConfigMgr::GetAllStoreConfigUnit()) {
        const BuildingConfigUnit& building = *BuildingConfigMgr::GetBuildingConfigUnit(row->m_RelevantBuildingId, 1);
        // Locked rows are passed over before the test sees them, so this has to be called with the
        // town already started. What comes back is the building's config id, the kind that Goods
        // and PickInStore take.
        if (!row->IsLocked() && test(*row, building)) return building.m_Id;
    }
    // Throwing ends the test here, instead of letting it go on with an id that matches nothing.
    throw DriveFailure("The store has nothing of the kind");
}

class PlayEditor : public Play {
protected:
    void OpenStoreAt(int label) {
        Tap(kStoreButton);
        Tap(fmt::format("{}/RootLabelsMask/AllContents/Btn{}", kStoreFrame, label));
    }

    // Opens the store at the label of the goods, scrolls to their cell and taps it. The scrolling
    // is needed because the cell may lie outside the view, and the cell is looked up by the
    // target's function. On return the store is gone and the building is lifted, ready for Carry.
    void PickInStore(int configId) {
        OpenStoreAt(Goods(configId).m_Label);
        Wait(0.5f);
        const Ref<UIPBuildingStore> store = UISystem::GetUIPage<UIPBuildingStore>();
        store->ScrollToStoreItemByBuildingId(configId);
        Tap(Target("the goods", [=] { return store->GetStoreCellByBuildingId(configId); }));
        WaitUntilGone("UIPBuildingStore");
        Wait(1);
    }

    // Tiles are aimed at through their place on the screen, so the camera must have arrived before
    // the caller taps; the short wait sees to that.
    void LookAt(TilePos tile) {
        CameraCtrl::instance().MoveTo(tile, ECamMoveMethod::Linear, CameraCtrl::kKeepZoom, 0);
        Wait(0.1f);
    }

    // A tap on the ground brings the lifted building there.
    void Carry(TilePos tile) {
        LookAt(tile);
        Tap(At(tile));
        // A building must be lifted by now. Checking its tile here keeps a tap that missed from
        // being taken for a refusal later on.
        ASSERT_EQ(town().pEditingBuilding()->pTilePos(), tile);
    }

    static Vec3 GroundUnder(Vec2 screenPos) { return GameConfig::GetWorldGroundPosByClickPosition(screenPos, 0); }
};

TEST_F(PlayEditor, TheGroundFollowsTheFingerGlidesAndStopsAtTheEdge) {
    StartTown(Town(5));
    const CameraCtrl& camera = CameraCtrl::instance();
    const Vec2 from(500, 250), to(800, 450);
    Game().Press(from);
    Game().SlideTo(from + Vec2(30, 20));
    // The ground is noted after the first short slide, at (530, 270), so that the start of the
    // drag does not count. From there to (800, 450) the same spot must stay within 0.2 of the
    // finger.
    const Vec3 held = GroundUnder(from + Vec2(30, 20));
    Game().SlideTo(to);
    EXPECT_LT(glm::distance(GroundUnder(to), held), 0.2f);

    // A quick slide just before lifting gives the view speed, so the camera must glide on by more
    // than 0.5 after the release.
    Game().SlideTo(to + Vec2(200, 100), 0.08f);
    Game().Lift();
    const Vec3 released = camera.GetCurrPos();
    Wait(2);
    EXPECT_GT(glm::distance(camera.GetCurrPos(), released), 0.5f);

    // The same drag is repeated often enough to run the view against the town's edge, whatever
    // place it started from.
    for (int i = 0; i < 25; ++i) Drag({Vec2(300, 200), Vec2(1000, 550)});
    Wait(2);
    const Vec2 screen(Screen::Size());
    // The view is slanted, so either left corner of the screen may show the smallest x. That
    // smaller value must come to rest at 0, the edge.
    const float nearestX = std::min(GroundUnder({0, 0}).x, GroundUnder({0, screen.y}).x);
    EXPECT_NEAR(nearestX, 0, 0.1f);

    // Repeated pinches take the zoom to its end, and after the wait its factor must have settled
    // at 0.
    for (int i = 0; i < 4; ++i) Game().Pinch(3);
    Wait(2);
    EXPECT_NEAR(camera.GetCurrZoomFactor(), 0, 0.01f);
}

TEST_F(PlayEditor, AFieldIsRefusedOnWaterAndPaidOnceOnLand) {
    StartTown(Town(8).With(ItemId::Coin, 5000));
    const int fields = town().GetBuildingCount(BuildingId::Farmland);
    const int price = Goods(BuildingId::Farmland).m_CurrPrice;
    PickInStore(BuildingId::Farmland);
    EXPECT_EQ(Shown(OnHud("EditorBtnsPanel/PriceGroup/Price")), std::to_string(price));

    Carry(kWater);
    // A grey OK still takes taps: it answers with a tip on the hud and leaves the coins alone.
    EXPECT_TRUE(Hud().pBtnEditorOk->Get<Image>()->IsGrey());
    Tap(kOk);
    Wait(0.3f);
    EXPECT_TRUE(FindNode(OnHud("TitleUIRoot/UIPTipsText")));
    Look("editor-refused");
    EXPECT_EQ(player().pCoin(), 5000u);
    // The lifted field is not part of the count, which rises only when an OK goes through.
    EXPECT_EQ(town().GetBuildingCount(BuildingId::Farmland), fields);

    Carry(kMeadow);
    Tap(kOk);
    EXPECT_TRUE(FindNode("yan1x1"));
    Wait(1.5f);
    EXPECT_EQ(town().GetBuildingCount(BuildingId::Farmland), fields + 1);
    EXPECT_EQ(Shown(OnHud("BtnCoin/TxtNum")), std::to_string(5000 - price));
    ASSERT_TRUE(town().pEditingBuilding()) << "the next field is offered";
    Look("editor-next");

    Tap(kCancel);
    WaitUntilVisible(kStoreButton);
    // The second field was offered but not paid for, so after cancelling, the purse is down by a
    // single price.
    EXPECT_EQ(player().pCoin(), 5000u - price);
    EXPECT_FALSE(Visible(OnHud("ImgEditorTipTitle")));
}

TEST_F(PlayEditor, ADecorationCountsOnlyOnceItStandsAndIsPaid) {
    StartTown(Town(8).With(ItemId::Coin, 0));
    // The picked decoration costs coins, so the empty purse must stop it, and is one tile wide, so
    // it fits on the meadow.
    const int decoration = FirstForSale([](const StoreConfigUnit& row, const BuildingConfigUnit& building) {
        return building.IsDecorationBuilding() && row.m_CurrPriceType == ItemId::Coin && building.m_SizeX == 1;
    });
    const int price = Goods(decoration).m_CurrPrice;
    PickInStore(decoration);
    Carry(kMeadow);
    Tap(kOk);
    WaitUntilVisible("UIPLackOfCurrency");
    Tap("UIPLackOfCurrency/*/BtnOk");
    WaitUntilGone("UIPLackOfCurrency");
    EXPECT_FALSE(Visible(kStoreButton)) << "the editor is still open";

    // Exactly one price is added, so the 0 coins at the end show that the refused tries took
    // nothing and the accepted one paid once.
    player().AddCoin(price, true);
    Carry(kWater);
    Tap(kOk);
    Tap(kOk);
    EXPECT_EQ(player().GetRecordsValue(ERecordsType::BuyDecCount), 0);
    Carry(kMeadow);
    Tap(kOk);
    EXPECT_EQ(player().GetRecordsValue(ERecordsType::BuyDecCount), 1);
    EXPECT_EQ(player().GetRecordsValue(ERecordsType::SpendCoinCount_ByDecorate), price);
    EXPECT_EQ(player().pCoin(), 0u);
}

TEST_F(PlayEditor, AMissingBlueprintIsBoughtAndTheNextOkBuilds) {
    StartTown(Town(30).With(ItemId::Diamond, 5000));
    // Looks for goods that are paid for with a blueprint; the price type is then itself the id of
    // the item needed.
    const int wonder = FirstForSale([](const StoreConfigUnit& row, const BuildingConfigUnit&) {
        return ItemConfigMgr::IsItemType(row.m_CurrPriceType, EItemType::BuildingBluePrint);
    });
    const int blueprint = Goods(wonder).m_CurrPriceType;
    PickInStore(wonder);
    Carry(kMeadow);
    Tap(kOk);
    Tap("UIPConfirmDialog/*/BtnOk");
    WaitUntilGone("UIPConfirmDialog");
    EXPECT_LT(player().pDiamond(), 5000u);
    // Confirming buys the blueprint but does not build. The next OK spends it, which brings the
    // building count to 1 and the blueprint count back to 0.
    EXPECT_EQ(town().GetBuildingCount(wonder), 0);

    Tap(kOk);
    EXPECT_EQ(town().GetBuildingCount(wonder), 1);
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(blueprint), 0u);
}

TEST_F(PlayEditor, AHeldBuildingIsMovedStoredAndPlacedAgainFree) {
    StartTown(Town(8));
    const uint32_t coins = player().pCoin();
    const Ref<Building> scarecrow = town().GetBuildingOnTile({30, 30});
    const int kind = scarecrow->pConfig().m_Id;
    Game().Press(BuildingOf(kind));
    // Holding the finger still for this long lifts the building, and sliding on with the same
    // finger carries it.
    Wait(0.8f);
    Game().SlideTo(At(kMeadow));
    Game().Lift();
    Wait(0.5f);
    Look("editor-moving");
    // Moving something the player already owns has no price, so the price group must stay hidden.
    EXPECT_FALSE(Visible(OnHud("EditorBtnsPanel/PriceGroup")));
    Tap(kOk);
    WaitUntilVisible(kStoreButton);
    EXPECT_EQ(scarecrow->pTilePos(), kMeadow);

    // From the full editor, storing leads back to the editor.
    Tap(OnHud("BtnEditorEntry"));
    Wait(0.5f);
    Look("editor");
    // The button's effect shows in the layer of the building's object. The first tap must change
    // it and the second bring back the very same layer.
    const int layer = scarecrow->pBuildingGO()->Layer();
    Tap(OnHud("BtnInvisionBuilding"));
    EXPECT_NE(scarecrow->pBuildingGO()->Layer(), layer);
    Wait(0.3f);
    Look("editor-markers");
    Tap(OnHud("BtnInvisionBuilding"));
    EXPECT_EQ(scarecrow->pBuildingGO()->Layer(), layer);
    Tap(BuildingOf(kind));
    Tap(OnHud("EditorBtnsPanel/BtnGroup/BtnRecycle"));
    Tap(OnHud("ImgEditorSelectObjTip/BtnBack"));
    EXPECT_EQ(town().GetBuildingCount(kind), 0);

    OpenStoreAt(StoreLabel::Decoration);
    // What was put into storage is listed under this tag. Nothing else has been stored in this
    // test, so the scarecrow is in the first cell.
    Tap(kStoreFrame + "/TagMask/TagBtns/#1");
    Wait(0.5f);
    Tap(kStoreFrame + "/ImgBg/Scroll Rect/Content/#0");
    WaitUntilGone("UIPBuildingStore");
    Wait(1);
    EXPECT_EQ(Shown(OnHud("EditorBtnsPanel/TxtTip")), GameConfig::GetString("RecycleBuilding.Text2"));
    Carry(kMeadow + TilePos{1, 1});
    Look("editor-from-storage");
    Tap(kOk);
    WaitUntilVisible(kStoreButton);
    EXPECT_EQ(town().GetBuildingCount(kind), 1);
    EXPECT_EQ(town().GetRecycleBuildingCnt(kind), 0);
    // The move, the storing and the new placement together must not have cost a single coin.
    EXPECT_EQ(player().pCoin(), coins);
}

TEST_F(PlayEditor, ALoginClosesTheEditors) {
    StartTown(Town(8));
    Tap(OnHud("BtnEditorEntry"));
    Tap(OnHud("BtnRoadEntry"));
    Tap(OnHud("RoadPickBtnsPanel/BtnGroup/ImgRoad1"));
    // The login's answer is raised by hand while both editors are open and a road is picked, so
    // closing has to undo the whole stack at once.
    GameSession::instance().LoginAnswered.Raise(false);
    Wait(0.5f);
    EXPECT_FALSE(town().pIsBuildingEditorState() || town().pIsRoadEditorState());
    EXPECT_FALSE(Visible(OnHud("RoadEditorBtnsPanel")) || Visible(OnHud("BtnInvisionBuilding")));
    EXPECT_TRUE(Visible(kStoreButton));
}

TEST_F(PlayEditor, ConstructionGoesOnOverARestartAndIsFinishedForDiamonds) {
    const auto slowWorkshop = [] {
        return FirstForSale([](const StoreConfigUnit&, const BuildingConfigUnit& building) {
            // At least 300 seconds of building time make sure that the site is still under
            // construction after the pause between the two runs.
            return building.IsMultiLineSlotBuilding() && building.m_SizeX == 2 && building.m_Building_Time >= 300;
        });
    };
    EarlierRun(
        [&] {
            StartTown(Town(12).With(ItemId::Coin, 100000).With(ItemId::Diamond, 100));
            PickInStore(slowWorkshop());
            Carry(kMeadow);
            Tap(kOk);
            Wait(2);
        },
        60);
    StartTown();
    const Ref<Building> site = town().GetBuildingOnTile(kMeadow);
    ASSERT_TRUE(site && site->pScaffoldGO());
    const float left = site->pBuildFinishTime() - Time::SinceStartup();
    // The 60 passed to EarlierRun and some ten seconds of play are gone by now. For a building
    // time of 300 that leaves 230, and 220 to 240 passes.
    EXPECT_NEAR(left, site->pConfig().m_Building_Time - 70, 10);
    LookAt(kMeadow);
    Wait(1);
    EXPECT_TRUE(Visible(OnHud("TitleUIRoot/UIScheduleLabel/Time")));
    Look("construction");

    Tap(At(kMeadow + TilePos{1, 1}));
    Wait(0.5f);
    Look("construction-speed-up");
    EXPECT_TRUE(Visible(OnHud("TitleUIRoot/UISpeedUp/Clock")));
    const std::string speedUp = OnHud("TitleUIRoot/UISpeedUp/BtnSpeedUp");
    // The price is read off the button right before it is tapped, so the check of the purse holds
    // whatever it came to.
    const int price = std::stoi(Shown(speedUp, "TxtDiamond"));
    Tap(speedUp);
    Tap("UIPConfirmDialog/*/BtnOk");
    Wait(2);
    EXPECT_EQ(Shown(OnHud("BtnCash/TxtNum")), std::to_string(100 - price));
    Look("construction-done");

    // Read after the diamonds are paid but before the sign is tapped, because the experience must
    // come with the opening.
    const uint32_t exp = player().pExp();
    // The market's sign for its new offers stands in the town too.
    Tap(Target("the finished building's sign", [site] {
        // The signs are scene roots that share one name, so nearness to the site, under 6 units,
        // tells this one from the others.
        for (const Ref<Node>& root : Scenes::Roots()) {
            if (root->Name() == "CommonTip" && glm::distance(root->Position(), site->NodeRef()->Position()) < 6)
                return root;
        }
        return Ref<Node>();
    }));
    Wait(0.4f);
    Look("construction-opened");
    WaitUntil("the celebration", [] { return !!FindNode("ParticlePlay/balloon"); }, 3);
    Wait(5);
    EXPECT_TRUE(site->pIsBuildCompleteCheck);
    EXPECT_EQ(player().pExp(), exp + site->pConfig().m_Collect_Exp);
}

TEST_F(PlayEditor, ARoadWithABendAndAGapSurvivesARestart) {
    const std::string roadOk = OnHud("RoadEditorBtnsPanel/BtnGroup/BtnOk");
    EarlierRun([&] {
        StartTown(Town(8));
        LookAt(kMeadow);
        Tap(OnHud("BtnEditorEntry"));
        Tap(OnHud("BtnRoadEntry"));
        Wait(0.5f);
        Look("roads");
        Tap(OnHud("RoadPickBtnsPanel/BtnGroup/ImgRoad3"));
        // The path bends at (38, 27), and its last step goes back from (38, 30) to (38, 29), which
        // takes the piece at (38, 30) away again.
        Drag({TileAt(36, 27), TileAt(37, 27), TileAt(38, 27), TileAt(38, 28), TileAt(38, 29), TileAt(38, 30),
              TileAt(38, 29)});
        Look("roads-drawing");
        Tap(roadOk);

        // What is cancelled leaves no trace.
        Tap(OnHud("RoadPickBtnsPanel/BtnGroup/ImgRoad2"));
        Drag({TileAt(36, 29), TileAt(36, 30)});
        Tap(OnHud("RoadEditorBtnsPanel/BtnGroup/BtnCancel"));

        Tap(OnHud("RoadPickBtnsPanel/ImgDelRoad/Image"));
        // Erasing the middle of the top row leaves (36, 27) standing alone and opens the gap that
        // the restart must keep.
        Tap(TileAt(37, 27));
        Wait(0.5f);
        Look("roads-erasing");
        Tap(roadOk);
        Tap(OnHud("BtnRoadExit"));
        Tap(OnHud("ImgEditorSelectObjTip/BtnBack"));
        Wait(0.5f);
        EXPECT_TRUE(Visible(kStoreButton));
        EXPECT_FALSE(Visible(OnHud("BtnInvisionBuilding")));
    });
    StartTown();
    LookAt(kMeadow);
    const auto pieceAt = [](int x, int y) {
        const RoadPtr road = town().GetRoadUnit(x, y);
        return road ? road->m_RoadGO->Name() : "none";
    };
    using GameConfig::GetRoadPrefabName;
    // The flags tell which neighbours a piece joins. (36, 27) has lost its only one, so none is
    // set. (38, 27) joins the piece at y + 1 and sets the first, (38, 29) joins the one at y - 1
    // and sets the third, and (38, 28) between them sets both. The 3 is the road picked with
    // ImgRoad3.
    EXPECT_EQ(pieceAt(36, 27), GetRoadPrefabName(false, false, false, false, 3));
    EXPECT_EQ(pieceAt(38, 27), GetRoadPrefabName(true, false, false, false, 3));
    EXPECT_EQ(pieceAt(38, 28), GetRoadPrefabName(true, false, true, false, 3));
    EXPECT_EQ(pieceAt(38, 29), GetRoadPrefabName(false, false, true, false, 3));
    // These three were lost in different ways: erased, drawn back over and cancelled.
    for (const TilePos gone : {TilePos{37, 27}, {38, 30}, {36, 29}}) EXPECT_EQ(pieceAt(gone.x, gone.y), "none");
}

}  // namespace
}  // namespace tamwick
