/*
 * Plays fields, trees, pens, hives and flower beds by tap and drag in a running town, then checks
 * stock, balances and building state. Farm supplies the common gestures: Visit pans to a building
 * and taps it, and DragOverFields draws one entry of the strip across all six fields. Part and the
 * readers beside it go to the live town, so they need StartTown first, and a reference taken from
 * Part belongs to that town alone. FarmLesson puts recording handlers on the tutorial's signals,
 * so that its tests can compare the order in which the farm raises them.
 */
#include "engine/canvas/canvas.h"
#include "engine/frame.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/world/camera.h"
#include "engine/world/renderer.h"
#include "features/production/animals/bee_factory.h"
#include "features/production/animals/feeding_factory.h"
#include "features/production/collect_tip.h"
#include "features/production/plants/farmland.h"
#include "features/production/plants/flowers.h"
#include "features/production/plants/fruit_tree.h"
#include "features/production/strip/ui_item_list.h"
#include "fx/effects/sprite_motion.h"
#include "guide_state/tutorial.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "support/play.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/store/store_page.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr int kFields = 6;
// Long enough for anything to finish, without reaching the next day's sign-in.
constexpr double kHalfDay = 43200;
const char* const kConfirm = "UIPConfirmDialog/BtnOk";

template <class T>
T& Part(int configId, int nth = 0) {
    // Neither lookup is checked, so the building must exist and carry a T; nth counts buildings of
    // the same kind from 0.
    return *BuildingFunctionCompt::Get<T>(FindBuilding(configId, nth));
}

Farmland& Field(int nth) { return Part<Farmland>(BuildingId::Farmland, nth); }
Target FieldAt(int nth) { return BuildingOf(BuildingId::Farmland, nth); }
Target Entry(int itemId) { return fmt::format("*/Item_{}", itemId); }
Target Stall(int slot) { return fmt::format("UIPBreedMenu/*/UIBreedUnit_{}", slot); }
int Stock(int itemId) { return static_cast<int>(ItemMgr::instance().GetItemCnt(itemId)); }
const PlayerMgr& Player() { return PlayerMgr::instance(); }
const ItemConfigUnit& Item(int itemId) { return *ItemConfigMgr::GetItemConfigUnit(itemId); }

// Whether any of the box's corners, or the box between them, is on the screen.
bool ShowsOnScreen(const Bounds& box) {
    const Mat4 toClip = Camera::Main()->ProjectionMatrix() * Camera::Main()->ViewMatrix();
    // The range starts inside out, so the first corner sets both ends.
    Vec2 low(INFINITY), high(-INFINITY);
    // The three bits of corner choose min or max for x, y and z: 5 is binary 101 and gives max.x,
    // min.y, max.z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                         corner & 4 ? box.max.z : box.min.z};
        const Vec4 clip = toClip * Vec4(point, 1);
        // Dividing by w gives coordinates in which the view runs from -1 to 1. This holds for
        // corners in front of the camera, where w is positive.
        low = glm::min(low, Vec2(clip) / clip.w);
        high = glm::max(high, Vec2(clip) / clip.w);
    }
    // Tests the rectangle around all corners, so a box that covers the whole view counts even with
    // no corner inside. It can also say yes for a tilted box that just misses; depth is not
    // considered.
    return low.x < 1 && high.x > -1 && low.y < 1 && high.y > -1;
}

Ref<SpriteSwing> CropSwing(int nth) {
    const auto swings = FindBuilding(BuildingId::Farmland, nth)->node().GetAllInChildren<SpriteSwing>();
    // Null means that nothing under the field sways, as when no crop stands on it.
    return swings.empty() ? nullptr : swings.front();
}

void RipenFields(PlayerDataFromLocal& save) {
    for (BuildingUnitData& building : save.buildingList) {
        // Runs as an edit of the save, so the wheat is ripe from the town's first frame.
        if (building.m_Type == BuildingId::Farmland) building.SetCrop(ItemId::Wheat, true, 0);
    }
}

class Farm : public Play {
protected:
    void Visit(const Target& building) {
        // The pan has to come first, since a tap needs the building on the screen.
        GameView::PanTo(Game(), building);
        Tap(building);
    }

    void DragOverFields(int itemId) {
        // With the strip already showing, the pan and the tap are skipped, so the view and the
        // selection stay as the last gesture left them.
        if (!UIItemList::pListVisible()) Visit(FieldAt(0));
        std::vector way{Entry(itemId)};
        // The finger stays down from field 0 to field 5, so tests can rely on the order in which
        // the fields are reached.
        for (int nth = 0; nth < kFields; ++nth) way.push_back(FieldAt(nth));
        Drag(way);
    }
};

TEST_F(Farm, SixFieldsAreSownWithOneDragAndHarvestedAfterARestart) {
    EarlierRun(
        [this] {
            StartTown(Town(5).With(ItemId::Coin, 100).With(ItemId::Wheat, 0));
            DragOverFields(ItemId::Corn);
            for (int nth = 0; nth < kFields; ++nth) EXPECT_TRUE(Field(nth).IsGrowing()) << nth;
            EXPECT_EQ(Player().pCoin(), 100u - kFields * Item(ItemId::Corn).m_SowCoinPrice);
            // Lifting the finger must close the strip, drop the selection and give the camera back
            // to the player.
            EXPECT_FALSE(UIItemList::pListVisible());
            EXPECT_FALSE(BuildingMgr::instance().pBuildingSelect());
            EXPECT_FALSE(CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA);
            Look("sown");
        },
        kHalfDay);

    StartTown();
    // Read after the restart, so that the difference below holds the harvest alone.
    const uint32_t exp = Player().pExp();
    DragOverFields(ItemId::Harvest);
    Look("harvesting");
    EXPECT_EQ(Stock(ItemId::Corn), kFields);
    // The corn is in stock before this wait, while the experience is compared only after it.
    Wait(4);
    EXPECT_EQ(Player().pExp(), exp + kFields * Item(ItemId::Corn).m_Exp);
    EXPECT_EQ(Field(kFields - 1).pCropId(), 0);
}

TEST_F(Farm, TheSickleStartsOnTheSelectedFieldAndStopsAtAFullBarn) {
    StartTown(Town(5).Edit(RipenFields));
    Visit(FieldAt(0));
    WaitUntilVisible(Entry(ItemId::Harvest));
    // Fills the barn to one below its capacity. If 30 places were free, 29 corn would go in and a
    // single harvest would still fit.
    const int room =
        static_cast<int>(ItemMgr::instance().pBarnCapacity() - ItemMgr::instance().GetAllBarnableItemCnt());
    ItemMgr::instance().AddItem(ItemId::Corn, room - 1);

    // Field 0 is selected, but the sickle goes by way of open ground to field 5. A drag that
    // begins on another field must harvest nothing and leave the strip open.
    Game().Press(Entry(ItemId::Harvest));
    Game().SlideTo(Vec2(1000, 600));
    Game().SlideTo(FieldAt(kFields - 1).Middle());
    Game().Lift();
    EXPECT_TRUE(Field(kFields - 1).pHarvestable());
    EXPECT_TRUE(UIItemList::pListVisible());

    DragOverFields(ItemId::Harvest);
    int ripe = 0;
    for (int nth = 0; nth < kFields; ++nth) ripe += Field(nth).pHarvestable();
    // Field 0 takes the last place in the barn and the sweep stops there, so 5 of the 6 fields
    // stay ripe.
    EXPECT_EQ(ripe, kFields - 1);
    EXPECT_FALSE(Field(0).pHarvestable());
    WaitUntilVisible("UIPConfirmDialog");
    EXPECT_FALSE(UIItemList::pBeginDragItem());
}

// A hidden field's crop can stand over the screen's edge, so it stays up; the field is hidden only once the crop is out
// of sight too, and its sway then keeps time without moving the stalks.
TEST_F(Farm, ARipeCropSwaysUnseenOnlyOutOfSightAndComesBackInStep) {
    StartTown(Town(5).Edit(RipenFields));
    const Ref<Building> field = FindBuilding(BuildingId::Farmland, 0);
    const Ref<SpriteSwing> away = CropSwing(0);
    const Ref<SpriteSwing> near = CropSwing(1);
    // CropSwing can return null, so both are checked before they are used.
    ASSERT_TRUE(away && near && field->pVisible());
    Wait(0.2f);
    EXPECT_EQ(away->node().LocalRotation(), near->node().LocalRotation()) << "ripe since the start, they sway as one";
    field->Hide();
    const Quat still = away->node().LocalRotation();
    Wait(1.3f);
    EXPECT_EQ(away->node().LocalRotation(), still);
    EXPECT_NE(near->node().LocalRotation(), still);
    field->Show();
    // No frame runs between Show and this check, so the crop has to catch up at once and may not
    // go on from the angle it was frozen at.
    EXPECT_EQ(away->node().LocalRotation(), near->node().LocalRotation());

    // The view goes up the screen in steps, and the fields pass under its bottom edge.
    int hidden = 0;
    // Checks after each frame of the pans, not just at their end, so a field hidden a few frames
    // too early is caught.
    Game().SetStep([&] {
        Frame::Step(Frame::Draw::No);
        for (int nth = 0; nth < kFields; ++nth) {
            if (FindBuilding(BuildingId::Farmland, nth)->pVisible()) continue;
            ++hidden;
            for (const Ref<Renderer>& crop : CropSwing(nth)->node().GetAllInChildren<Renderer>()) {
                EXPECT_FALSE(ShowsOnScreen(crop->WorldBounds())) << nth;
            }
        }
    });
    for (int step = 0; step <= 16; step += 2) {
        GameView::PanTo(Game(), TileAt(field->pTilePos().x + step, field->pTilePos().y + step));
    }
    // The step refers to locals of this test, so it is taken off before they go out of scope.
    Game().SetStep({});
    // If no field had been hidden, the checks inside the step would have passed without looking at
    // anything.
    EXPECT_GT(hidden, 0);
}

TEST_F(Farm, ASecondFingerCancelsTheDrag) {
    StartTown(Town(5));
    Visit(FieldAt(0));
    Game().Press(Entry(ItemId::Wheat));
    Game().SlideTo(Vec2(1000, 600));
    // A second finger touches down while the first still holds the seed. From then on the first
    // finger's slide over the field must sow nothing, and the icon and the camera lock must be
    // gone.
    Input::FeedDown(7, {100, 400});
    // Lets frames run between down and up, so that the touch is seen as held.
    Wait(0.1f);
    Input::FeedUp(7, {100, 400});
    Game().SlideTo(FieldAt(0).Middle());
    Game().Lift();
    EXPECT_EQ(Field(0).pCropId(), 0);
    EXPECT_FALSE(Visible("*/DragIcon"));
    EXPECT_FALSE(CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA);
}

TEST_F(Farm, EveryPenShowsItsAnimalsWithAllStallsBought) {
    const auto allBought = [](BuildingUnitData& pen) {
        // Six open stalls and then the locked marker, in both lists, which leaves no stall to
        // sell.
        pen.SetProducing(std::array{0, 0, 0, 0, 0, 0, kLockedSlot});
        pen.SetGoodsDone(std::array{0, 0, 0, 0, 0, 0, kLockedSlot});
    };
    SaveBuilder save = Town(40).WithPlenty();
    const std::array pens{BuildingId::PigFarm, BuildingId::Sheep, BuildingId::Goat, BuildingId::Rabbit};
    // Sets the pens two by two: i = 0 to 3 gives (35, 26), (37, 26), (35, 29) and (37, 29).
    for (int i = 0; i < std::ssize(pens); ++i) save.WithBuilding(pens[i], 35 + i % 2 * 2, 26 + i / 2 * 3, allBought);
    StartTown(save);
    for (const int pen : pens) {
        Visit(BuildingOf(pen));
        // Stall 5 is the last of the six, so feeding it shows that the bought stalls work to the
        // end of the row.
        Drag({Entry(FindBuilding(pen)->pConfig().m_Animal_Food), Stall(5)});
        Wait(0.5f);
        EXPECT_EQ(Part<FeedingFactory>(pen).StateOf(5), ESlotState::Producing);
        EXPECT_FALSE(Visible("*/UIBtnUnlock_Cow"));
        Look(std::to_string(pen));
        Tap("UIPBreedMenu/*/BtnClose");
        WaitUntilGone("UIPBreedMenu");
    }
}

TEST_F(Farm, ALongStripScrollsAndALockedSeedOnlyTellsItsLevel) {
    StartTown(Town(21));
    Visit(FieldAt(0));
    Game().Press(Entry(ItemId::Carrot));
    Wait(0.4f);
    EXPECT_EQ(Shown("*/Farm_ItemTips/ObjArry/TextName"), Item(ItemId::Carrot).pName());
    Look("seed_card");
    // The press that brought up the card goes on as a sideways slide, which scrolls the strip; the
    // arrow then shows that entries lie to the left.
    Game().SlideTo(Entry(ItemId::Carrot).Middle() - Vec2(400, 0));
    Game().Lift();
    Wait(1);
    EXPECT_TRUE(Visible("*/LeftArrow"));

    const auto crops = ItemConfigMgr::GetItemConfigListByType(EItemType::Crops);
    // Finds the first crop above the town's level 21. The result is dereferenced unchecked, so the
    // items must include such a crop.
    const auto locked = std::ranges::find_if(crops, [](auto* crop) { return crop->m_LevelNeed > 21; });
    Game().Press(Entry((*locked)->m_Id));
    Wait(0.4f);
    EXPECT_TRUE(Visible("*/Lock_ItemTips"));
    Look("locked_seed");
    Game().SlideTo(FieldAt(0));
    Game().Lift();
    EXPECT_EQ(Field(0).pCropId(), 0);
}

// At level 2 the strip offers corn greyed. A tap or a drag that does nothing says when it opens, in words that stay
// after the finger has gone, clear of the strip.
TEST_F(Farm, ALockedSeedSaysWhenItOpensAfterATapOrADrag) {
    StartTown(Town(2));
    Visit(FieldAt(0));
    for (const bool drag : {false, true}) {
        if (drag) {
            Drag({Entry(ItemId::Corn), FieldAt(0)});
        } else {
            Tap(Entry(ItemId::Corn));
        }
        Wait(0.3f);
        EXPECT_TRUE(SaysText("UIItemList.Locked", Item(ItemId::Corn).pName(), Item(ItemId::Corn).m_LevelNeed))
            << (drag ? "drag" : "tap");
        Look(drag ? "locked_seed_dragged" : "locked_seed_tapped");
        EXPECT_EQ(Field(0).pCropId(), 0);
        // Climbs from the entry to the scroll view around it, so that the words are compared with
        // the whole strip and not with one entry. Without such a parent the loop ends on null,
        // which the assert catches.
        Ref<Node> strip = FindNode(fmt::format("*/Item_{}", ItemId::Corn));
        while (strip && strip->Name() != "Scroll View") strip = strip->Parent();
        ASSERT_TRUE(strip);
        const Rect said = Canvases::ScreenRect(FindNode("*/UIPTipsText/HArry"));
        EXPECT_FALSE(said.Overlaps(Canvases::ScreenRect(strip))) << "the words cover the strip";
        // Gives the words from the tap time to go, so that the second round looks at those from
        // the drag. The strip is opened again if it has closed meanwhile.
        Wait(3);
        if (!UIItemList::pListVisible()) Visit(FieldAt(0));
    }
}

TEST_F(Farm, FinishingAFieldChargesDiamondsAndMovesOnToTheNext) {
    StartTown(Town(5).With(ItemId::Diamond, 10));
    DragOverFields(ItemId::Carrot);
    Tap(FieldAt(0));
    Wait(0.5f);
    Look("growing");
    // Read from the button before it is tapped, to compare later with what was charged.
    const int price = std::stoi(Shown("*/BtnSpeedUp/TxtDiamond"));
    Tap("*/BtnSpeedUp");
    Tap(kConfirm);
    Wait(1);
    EXPECT_TRUE(Field(0).pHarvestable());
    EXPECT_EQ(Player().pDiamond(), 10u - price);
    // Nothing has been tapped since the confirmation, so the game itself must have moved the
    // selection to a field that is still growing.
    EXPECT_TRUE(BuildingFunctionCompt::Get<Farmland>(BuildingMgr::instance().pBuildingSelect())->IsGrowing());
}

// The finish-now button over a growing field near the top of the view is moved down onto the screen: it is drawn
// there too, not above the window while a tap finds it lower down.
TEST_F(Farm, AFinishNowButtonNearTheTopIsDrawnWhereATapFindsIt) {
    StartTown(Town(5).With(ItemId::Diamond, 10));
    DragOverFields(ItemId::Carrot);
    const Vec2 field = FieldAt(0).Middle();
    // Dragging from the field moves the view along, which brings field 0 to about 40 below the top
    // edge, where a button above it would not fit.
    Game().Press(field);
    Game().SlideTo(Vec2(field.x, Screen::Size().y - 40.0f));
    Wait(0.2f);
    Game().Lift();
    Wait(0.5f);
    // The crop's name, over the field, steps below the bubble brought down over it, in every frame as it is drawn,
    // from the one after the tap, while both pop in.
    const Target bubble("*/UISpeedUp/BG"), name("*/UIBuildingName/TxtName");
    const auto expectNameClear = [&](int field) {
        Tap(FieldAt(field));
        for (int frame = 0; frame < 30; ++frame) {
            AtTheDraw([&] {
                // In the first frames one of the two may not be there yet, and then there is
                // nothing to compare.
                if (!bubble.Find() || !name.Find()) return;
                EXPECT_FALSE(Canvases::ScreenRect(name.Find()).Overlaps(Canvases::ScreenRect(bubble.Find())))
                    << "field " << field << ", frame " << frame;
            });
        }
    };
    expectNameClear(1);
    // Field 0 comes last so that it is the selected one when its button is checked below.
    expectNameClear(0);
    const Target button("*/UISpeedUp/BtnSpeedUp");
    Vec2 seen(0);
    AtTheDraw([&] { seen = Canvases::ScreenRect(button.Find()).Center(); });
    // The place taken during the draw must match the one found outside it to within 1, or a tap
    // would land beside what is seen.
    EXPECT_LT(glm::distance(seen, Canvases::ScreenRect(button.Find()).Center()), 1.0f);
    ExpectOnScreen(button);
    Look("growing_at_the_top");
    Tap(button);
    EXPECT_TRUE(Visible(kConfirm));
}

TEST_F(Farm, ATreeIsPickedWithTheBasketOrASecondTap) {
    StartTown(Town(5));
    const Target tree = BuildingOf(BuildingId::AppleTree);
    const int yield = FindBuilding(BuildingId::AppleTree)->pConfig().m_HarvestItem.m_ItemNum;
    Visit(tree);
    Wait(0.5f);
    Look("ripe_tree");
    Drag({Entry(ItemId::Basket), tree});
    EXPECT_EQ(Stock(ItemId::Apple), yield);
    // Picking starts the next growth at once, which is what makes the second harvest below
    // possible.
    EXPECT_TRUE(Part<FruitTree>(BuildingId::AppleTree).IsGrowing());

    Skip(kHalfDay);
    Tap(tree);
    // The first tap selects the tree and the second one picks it, without the basket.
    Tap(tree);
    EXPECT_EQ(Stock(ItemId::Apple), 2 * yield);
    WaitUntilGone(Entry(ItemId::Basket));
}

TEST_F(Farm, AFriendsHelpShortensATreesGrowthOnceTaken) {
    StartTown(Town(5));
    FruitTree& tree = Part<FruitTree>(BuildingId::AppleTree);
    // Picked directly, so that the tree is growing when the help arrives.
    tree.Collect();
    const int fullTime = tree.pFruitUnit().m_ProduceTime;
    const auto help = std::make_shared<TreeHelpInfo>();
    tree.OnFromHelp(help);
    // Help that has arrived does not count yet; the visit below takes it, sets the flag on the
    // shared object and shortens the time.
    EXPECT_EQ(tree.pFruitUnit().m_ProduceTime, fullTime);

    Visit(BuildingOf(BuildingId::AppleTree));
    Wait(0.2f);
    EXPECT_TRUE(help->m_Collect);
    EXPECT_LT(tree.pFruitUnit().m_ProduceTime, fullTime);
}

TEST_F(Farm, HensAreFedFinishedCollectedAndGivenRoom) {
    StartTown(Town(5).With(ItemId::ChickenFeed, 3).With(ItemId::Diamond, 10).With(ItemId::Coin, 500));
    const FeedingFactory& coop = Part<FeedingFactory>(BuildingId::Chicken);
    Visit(BuildingOf(BuildingId::Chicken));
    Drag({Entry(ItemId::ChickenFeed), Stall(0), Stall(1), Stall(2)});
    EXPECT_EQ(coop.CountOf(ESlotState::Producing), 3);
    // Three hens take one feed each, and the save held exactly 3.
    EXPECT_EQ(Stock(ItemId::ChickenFeed), 0);

    Tap(Stall(1));
    Tap("UIPBreedMenu/*/BtnSpeedUp");
    // Asked while the question is open and stall 1 is still producing, then compared with the
    // diamonds spent.
    const int price = coop.FinishNowPrice(1);
    Tap(kConfirm);
    Wait(1);
    EXPECT_EQ(coop.StateOf(1), ESlotState::Ready);
    EXPECT_EQ(Player().pDiamond(), 10u - price);
    Look("pen");

    Skip(kHalfDay);
    Wait(0.1f);
    EXPECT_TRUE(Part<CollectTip>(BuildingId::Chicken).pTipVisible());
    const uint32_t exp = Player().pExp();
    // The sweep crosses stall 1 on its way, so all three eggs come in, and the tip over the coop
    // has to go with them.
    Drag({Stall(0), Stall(2)});
    EXPECT_EQ(Stock(ItemId::Egg), 3);
    EXPECT_FALSE(Part<CollectTip>(BuildingId::Chicken).pTipVisible());
    Wait(4);
    EXPECT_EQ(Player().pExp(), exp + 3 * Item(ItemId::Egg).m_Exp);

    const int cost = std::stoi(Shown("*/UIBtnUnlock_Cow/Text"));
    Tap("*/UIBtnUnlock_Cow");
    // The coop started with three stalls, so the bought one is number 3.
    WaitUntilVisible(Stall(3));
    EXPECT_EQ(Player().pCoin(), 500u - cost);
    Tap("UIPBreedMenu/*/BtnClose");
    WaitUntilGone("UIPBreedMenu");
    Wait(0.1f);
    EXPECT_FALSE(FindNode("animal_1"));
}

TEST_F(Farm, APenKeepsItsStallsAndTimersOverARestart) {
    constexpr int kAway = 30;
    EarlierRun(
        [this] {
            StartTown(Town(5).With(ItemId::ChickenFeed, 1).With(ItemId::Coin, 500));
            Visit(BuildingOf(BuildingId::Chicken));
            Drag({Entry(ItemId::ChickenFeed), Stall(1)});
            Tap("*/UIBtnUnlock_Cow");
        },
        kAway);

    StartTown();
    const FeedingFactory& coop = Part<FeedingFactory>(BuildingId::Chicken);
    // Three stalls from the start and the one bought in the first session.
    EXPECT_EQ(coop.OpenSlotCount(), 4);
    EXPECT_EQ(coop.CountOf(ESlotState::Producing), 1);
    const int fullTime = coop.pBuilding()->pConfig().m_Animal_Grow_Time;
    // The time away counts, and so do the moments played after feeding, so strictly less than the
    // full time minus 30 is left.
    EXPECT_LT(coop.GetLeftProduceTime(*coop.FirstSlot(ESlotState::Producing)), fullTime - kAway);
}

TEST_F(Farm, FoodThatRunsOutStopsTheDragAndIsOfferedAtTheNext) {
    options.locale = "zh_CN";
    // Milk already waits in the third stall, so there is something to collect when the town opens.
    const auto oneReady = [](BuildingUnitData& pen) { pen.m_GoodsDoneList[2] = ItemId::Milk; };
    StartTown(Town(8)
                  .InLanguage(ELangType::CHS)
                  .WithBuilding(BuildingId::CowFarm, 35, 28, oneReady)
                  .With(ItemId::Diamond, 50));
    const FeedingFactory& shed = Part<FeedingFactory>(BuildingId::CowFarm);
    const int food = shed.pBuilding()->pConfig().m_Animal_Food;
    // The food's id comes from the running shed's configuration, so it is added here and not in
    // the save.
    ItemMgr::instance().AddItem(food, 1);
    GameView::PanTo(Game(), BuildingOf(BuildingId::CowFarm));
    Look("collect_bubble");
    Tap(BuildingOf(BuildingId::CowFarm));
    Drag({Entry(food), Stall(0), Stall(1)});
    // The single portion went to stall 0. The drag then leaves stall 1 hungry and must not
    // interrupt the player with a question.
    EXPECT_EQ(shed.StateOf(1), ESlotState::Hungry);
    EXPECT_FALSE(Visible("UIPConfirmDialog"));
    Tap(Stall(1));
    Wait(0.5f);
    Look("cows_zh");

    // A new drag with nothing in stock does raise the question, and confirming buys one portion
    // and feeds the stall.
    Drag({Entry(food), Stall(1)});
    Tap(kConfirm);
    EXPECT_EQ(shed.StateOf(1), ESlotState::Producing);
    EXPECT_EQ(Player().pDiamond(), 50u - Item(food).m_BuyPriceDiamondNum);
}

TEST_F(Farm, AHiveWithoutFlowersLeadsToTheStoreAndStartsOnTheNewBed) {
    StartTown(Town(10).WithPlenty());
    Visit(BuildingOf(BuildingId::Hive));
    Wait(0.6f);
    Look("hive_without_flowers");
    Tap("UIPHiveMenu/*/GoToPlant");
    WaitUntilGone("UIPHiveMenu");
    WaitUntilVisible("UIPBuildingStore");

    const auto store = UISystem::GetVisibleUIPage<UIPBuildingStore>();
    // The cell is found by building id through the page, so the target takes a lookup function in
    // place of a path.
    Tap({"the bed's cell", [store] { return store->GetStoreCellByBuildingId(BuildingId::Flowers); }});
    WaitUntilGone("UIPBuildingStore");
    Wait(1);
    GameView::PanTo(Game(), TileAt(36, 28));
    // Puts the new bed on this tile; the OK button then confirms it, and only afterwards are the
    // bees counted.
    Tap(TileAt(36, 28));
    Tap("UIPMainGameMenu/*/EditorBtnsPanel/BtnGroup/BtnOk");
    const Flowers& bed = Part<Flowers>(BuildingId::Flowers);
    EXPECT_EQ(Part<BeeFactory>(BuildingId::Hive).BeeCount(), 3);
    // Each of the three bees takes one flower as it sets out, so the new bed is 3 short of its
    // full number.
    EXPECT_EQ(bed.pFlowerCnt(), bed.pBuilding()->pConfig().m_HarvestItem.m_ItemNum - 3);
}

TEST_F(Farm, BeesTurnABedIntoHoneyAndTheBareBedIsCleared) {
    const auto fourFlowers = [](BuildingUnitData& bed) { bed.m_FlowerGatherNum = 4; };
    StartTown(Town(5).WithBuilding(BuildingId::Flowers, 36, 30, fourFlowers));
    const BeeFactory& hive = Part<BeeFactory>(BuildingId::Hive);
    EXPECT_EQ(hive.BeeCount(), 3);
    // The hive sends out its three bees as soon as the town starts: 4 - 3 = 1 flower is left.
    EXPECT_EQ(Part<Flowers>(BuildingId::Flowers).pFlowerCnt(), 1);
    Visit(BuildingOf(BuildingId::Flowers));
    Wait(6);
    Look("bees");
    EXPECT_FALSE(UIItemList::pListVisible());

    Skip(kHalfDay);
    Wait(0.1f);
    // The last flower is used up during the half day, so no bee is out any more.
    EXPECT_EQ(hive.BeeCount(), 0);
    Visit(BuildingOf(BuildingId::Hive));
    Tap("*/UIHiveUnit_0");
    Tap("*/UIHiveUnit_1");
    EXPECT_EQ(Stock(ItemId::Honey), 2);
    // Both slots gave honey, but what was gathered is enough to keep only the first one working.
    EXPECT_EQ(hive.StateOf(0), ESlotState::Producing);
    EXPECT_EQ(hive.StateOf(1), ESlotState::Hungry);
    Wait(3);
    Look("hive");
    Tap("UIPHiveMenu/*/BtnClose");
    WaitUntilGone("UIPHiveMenu");

    Visit(BuildingOf(BuildingId::Flowers));
    Wait(0.5f);
    Look("bare_bed");
    // Middle() fixes the point before the drag begins, because the axe removes the bed that the
    // target would look for.
    Drag({Entry(ItemId::Axe), BuildingOf(BuildingId::Flowers).Middle()});
    EXPECT_FALSE(FindBuilding(BuildingId::Flowers));
    EXPECT_FALSE(UIItemList::pListVisible());
}

TEST_F(Farm, ABedSavedBeforeItWasConfirmedKeepsItsFlowers) {
    // Without the hive no bee takes a flower at the start; three bees would leave 7 - 3 = 4 and
    // hide what was loaded.
    StartTown(Town(5).Without(BuildingId::Hive).WithBuilding(BuildingId::Flowers, 36, 30, [](BuildingUnitData& bed) {
        bed.m_IsBuildComplete = false;
        bed.m_FlowerGatherNum = 7;
    }));
    EXPECT_EQ(Part<Flowers>(BuildingId::Flowers).pFlowerCnt(), 7);
}

// Stands in for the first session's script, and notes what the farm tells it.
class FarmLesson : public Farm {
protected:
    void Begin(const SaveBuilder& save) {
        StartTown(save);
        // The flags are set once the town is up, so the start itself runs without them.
        PlayerMgr::instance().pIsNewbiePlayer = GuideMgr::pWasBeginGuide = true;
    }

    void Note(Signal<>& signal, const std::string& name, const std::function<void()>& then = [] {}) {
        // Drops the other listeners, so that the tutorial's own reaction does not run beside the
        // recording.
        signal.Clear();
        signal.Connect(Forever, [this, name, then] {
            // Written before then() runs, so signals raised from inside it appear after this name.
            // The space after each name is why expected strings end in one.
            m_Heard += name + " ";
            then();
        });
    }

    // Empties the record as it returns it, so the next comparison starts afresh.
    std::string Heard() { return std::exchange(m_Heard, ""); }

private:
    std::string m_Heard;
};

TEST_F(FarmLesson, SixFieldsAreCountedOverSeveralDrags) {
    using namespace GuideMgrPart1;
    Begin(Town(5));
    Note(GuideNpcTalk5, "selected");
    Note(RefreshFarmArrow, "next");
    Note(GuideNpcTalk6, "done");
    pGuideProgress = PART_1_4;
    Visit(FieldAt(0));
    // During this step the strip leaves out corn, which it offers at other times.
    EXPECT_FALSE(Visible(Entry(ItemId::Corn)));
    Drag({Entry(ItemId::Wheat), FieldAt(0)});
    Tap(FieldAt(0));
    EXPECT_FALSE(Visible("*/BtnSpeedUp"));
    Tap(FieldAt(1));
    DragOverFields(ItemId::Wheat);
    // Field 0 gives the first "next", and tapping it while it grows gives nothing. The long drag
    // skips it: fields 1 to 4 each say "next" and field 5, the sixth sown, says "done".
    EXPECT_EQ(Heard(), "selected next selected next next next next done ");
    EXPECT_EQ(pGuideProgress, PART_1_5);

    pGuideProgress = PART_1_0;
    // Ripens the fields directly, after part one's progress is set back, so that the harvest
    // lesson can follow in the same town.
    for (int nth = 0; nth < kFields; ++nth) Field(nth).OnConfirmGrowSpeedUp();
    Note(GuideMgrPart2::GuideNpcTalk5, "selected");
    Note(GuideMgrPart2::RefreshFarmArrow, "next");
    Note(GuideMgrPart2::GuideNpcTalk6, "done");
    GuideMgrPart2::pGuideProgress = PART_2_4;
    Tap(FieldAt(0));
    Tap(FieldAt(0));
    // Two taps only report two selections; in this lesson a ripe field waits for the sickle.
    EXPECT_TRUE(Field(0).pHarvestable());
    DragOverFields(ItemId::Harvest);
    EXPECT_EQ(Heard(), "selected selected next next next next next done ");
    EXPECT_EQ(GuideMgrPart2::pGuideProgress, PART_2_5);
}

TEST_F(FarmLesson, ThreeHensAreFedFinishedForFreeAndCollected) {
    using namespace GuideMgrPart1;
    Begin(Town(5).With(ItemId::ChickenFeed, 3).With(ItemId::Diamond, 0));
    // Some handlers also set the progress, which the farm needs to reach the next step.
    Note(GuideNpcTalk8, "selected", [] { pGuideProgress = PART_1_8; });
    Note(GuideHints::ShowFeedPlayPage, "demo");
    Note(GuideNpcTalk10, "fed", [] { pGuideProgress = PART_1_10; });
    Note(GuideNpcTalk10_1, "one");
    Note(GuideNpcTalk10_2, "two");
    Note(GuideNpcTalk11, "three", [] { pGuideProgress = PART_1_11; });
    Note(GuideNpcTalk12, "collected", [] { pGuideProgress = PART_1_12; });
    Vec3 pointedAt{0};
    RefreshArrowAndMask.Clear();
    RefreshArrowAndMask.Connect(Forever,
                                [&](Ref<Node> button, ARROW_GUIDE_POS, float) { pointedAt = button->Position(); });

    pGuideProgress = PART_1_7;
    Visit(BuildingOf(BuildingId::Chicken));
    Wait(1);
    // At this step the visit just reports "selected" and opens no page.
    EXPECT_FALSE(Visible("UIPBreedMenu"));

    pGuideProgress = PART_1_9;
    BuildingMgr::instance().pBuildingSelect(FindBuilding(BuildingId::Chicken));
    // Looping keeps the hens from finishing by themselves, so after half a day there is still
    // something for the finish button to do.
    for (int slot = 0; slot < 3; ++slot) Part<FeedingFactory>(BuildingId::Chicken).SetProduceLoop(slot, true);
    Wait(1);
    EXPECT_FALSE(Visible("UIPBreedMenu/*/BtnClose") || Visible("*/UIBtnUnlock_Cow"));
    Game().Press(Entry(ItemId::ChickenFeed).Middle());
    for (int slot = 0; slot < 3; ++slot) Game().SlideTo(Stall(slot));
    Game().Lift();
    Skip(kHalfDay);

    const Target finishNow = "UIPBreedMenu/*/BtnSpeedUp";
    Tap(Stall(0));
    Wait(1);
    // The lesson's arrow must point at the button that is really on the page.
    EXPECT_LT(glm::distance(pointedAt, finishNow.Find()->Position()), 0.01f);
    Look("lesson");
    for (int slot = 0; slot < 3; ++slot) {
        // The button's middle is asked for anew each round, so it may move from hen to hen. With 0
        // diamonds in the save, each finish has to be free.
        Game().Tap(finishNow.Middle());
        Wait(0.4f);
    }
    Drag({Stall(0), Stall(2)});
    EXPECT_EQ(Heard(), "selected demo fed one two three collected ");
    EXPECT_EQ(Stock(ItemId::Egg), 3);
}

TEST_F(FarmLesson, TheApplesAreOnlyPickedWithTheBasket) {
    Begin(Town(5));
    GuideHarvestApple::pWasBeginGuide = true;
    const Target tree = BuildingOf(BuildingId::AppleTree);
    Visit(tree);
    // Outside the lesson a second tap picks the tree; here it must not.
    Tap(tree);
    // Dropping the selection from code must not close the strip either, so the player still has
    // the basket at hand.
    BuildingMgr::instance().pBuildingSelect(nullptr);
    Wait(1);
    EXPECT_FALSE(GuideHarvestApple::m_HarvestAppleItemListConfirm);
    EXPECT_TRUE(UIItemList::pListVisible());

    Tap(tree);
    Drag({Entry(ItemId::Basket), tree});
    // Only the drag with the basket sets this flag, and the strip closes with it.
    EXPECT_TRUE(GuideHarvestApple::m_HarvestAppleItemListConfirm);
    EXPECT_FALSE(UIItemList::pListVisible());
}

}  // namespace
}  // namespace tamwick
