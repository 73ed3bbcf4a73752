/*
 * Plays the house as a player does: walking, sitting, furnishing, paying, visiting and leaving,
 * with the results read from HouseMgr, the player's money and the scene. Most tests start from a
 * save built by Furnished, go in from the town to the view of all rooms and on into one room, then
 * tap pieces, floor tiles or page buttons. The floor lies at y = -1000 and a tile is a quarter of
 * a unit wide, so checks on places mix tiles and world units. Helpers wait after each tap, since
 * the house moves its camera and pages over time.
 */
#include "app/wiring/wiring.h"
#include "engine/canvas/recycling_list.h"
#include "engine/input/input.h"
#include "engine/scene/templates.h"
#include "features/house/house_config.h"
#include "features/house/house_mgr.h"
#include "features/house/page/uip_my_house.h"
#include "foundation/game_config.h"
#include "foundation/layer_idx.h"
#include "guide_state/feature_guides.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "support/play.h"
#include "town/camera/camera_ctrl.h"

namespace tamwick {
namespace {

// These are kinds of furniture, as the lists and records name them; Piece takes the id of one
// placed piece instead.
constexpr int kChair = 101, kSwing = 112, kTable = 201, kBathtub = 305, kShower = 306, kVase = 431, kPicture = 451;
constexpr int kRocket = 113, kToilet = 307;
constexpr int kRoom = 4;

class HousePlay : public Play {
protected:
    // A record reads: piece id, kind, tile x, tile y, quarter turns, room, wall, with wall 0 for a
    // piece on the floor. The save has 1000 coins and no diamonds, which the price checks count
    // from.
    static SaveBuilder Furnished(std::vector<FurnitureUnit> pieces) {
        return Town(9).With(ItemId::Coin, 1000).With(ItemId::Diamond, 0).Edit([=](PlayerDataFromLocal& data) {
            data.houseUnlocked = true;
            data.furnitureList = pieces;
        });
    }

    static Target Floor(float x, float z) { return Target::At(Vec3(x, -1000, z)); }
    static Ref<Furniture> Piece(int id) { return House().GetFurniture(id); }
    static uint32_t Coins() { return PlayerMgr::instance().pCoin(); }
    static Vec3 Avatar() { return House().pPlayer()->Position(); }
    // A dropped wall still exists; only its layer changes.
    static bool Dropped(int wall) {
        return House().GetRoomWall(kRoom, wall)->node().Layer() == LayerIdx::LAYER_INVISIBLE;
    }

    void EnterHouse() {
        Tap("UIPMainGameMenu/*/BtnHouse");
        Wait(2);
    }

    // Taps the middle of the room, which is 5 units wide. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void EnterRoom() {
        Tap(Floor(2.5f, 2.5f));
        Wait(1.2f);
        ASSERT_EQ(House().pState(), EHouseState::SINGLE_ROOM);
    }

    void GoIn(const SaveBuilder& save) {
        StartTown(save);
        EnterHouse();
        EnterRoom();
    }

    void Press(std::string_view button) {
        Tap(fmt::format("UIPMyHouse/{}", button));
        Wait(0.8f);
    }

    void Edit(std::string_view button) { Press(fmt::format("EditorBtnsPanel/BtnGroup/{}", button)); }
    void OpenTab(std::string_view tab) { Press(fmt::format("ImgEditorSelectObjTip/TagBtns/{}", tab)); }
    // Styles count from 0 in the list but from 1 in the records: index 4 is style 5.
    void PickStyle(int index) {
        Press(fmt::format("ImgEditorSelectObjTip/ScrollBG/ScrollRectTile/Content/#{}", index));
    }

    // The kind must be in the open tab, because the search stops only at a match.
    void PickFromList(int configId) {
        const Ref<HouseListPanel> panel = House().pPage()->pImgEditorSelectObjTip()->Get<HouseListPanel>();
        int index = 0;
        while (panel->FurnitureAt(index).m_Id != configId) ++index;
        // A recycling list keeps cells only for what is in view, so the row is brought there
        // before its cell is asked for.
        panel->pScrollRect()->SnapToCell(index);
        Tap(panel->pScrollRect()->CellAt(index));
        Wait(0.8f);
    }

    // Half a tile is added to hit the tile's middle: tile (6, 11) is tapped at x 1.625, z 2.875.
    void TapTile(int x, int y) {
        Tap(Floor((x + 0.5f) / 4, (y + 0.5f) / 4));
        Wait(0.2f);
    }

    // Holds the stick pushed by so many pixels from its middle for the given time; lifting ends
    // the walk.
    void Steer(Vec2 push, float seconds) {
        const Vec2 middle = Target("UIPMyHouse/Joystick/ImgJoystick").Middle();
        Game().Press(middle);
        Game().SlideTo(middle + push, 0.05f);
        Wait(seconds);
        Game().Lift();
        Wait(0.2f);
    }
};

TEST_F(HousePlay, WalkingSlidesAlongATableAndNearWallsDrop) {
    StartTown(Furnished({{1, kTable, 7, 12, 0, kRoom, 0}}));
    EnterHouse();
    Look("house_all_rooms");
    EnterRoom();
    Look("house_room");
    EXPECT_TRUE(Dropped(3));
    EXPECT_FALSE(Dropped(1));

    Steer({20, 70}, 0.7f);
    // The table's near edge is at z = 12 / 4 = 3 and the avatar stops 0.2 before it, while x goes
    // on growing: it slides instead of sticking.
    EXPECT_NEAR(Avatar().z, 2.8f, 0.05f);
    EXPECT_GT(Avatar().x, 2.7f);
    Steer({70, 50}, 6);
    // The same 0.2 keeps it off the walls at 5, and six seconds are enough to reach the corner.
    EXPECT_NEAR(Avatar().x, 4.8f, 0.05f);
    EXPECT_NEAR(Avatar().z, 4.8f, 0.05f);

    // Turning the view brings other walls between camera and room, so the dropped one changes.
    Drag({Vec2(500, 500), Vec2(725, 500)});
    EXPECT_TRUE(Dropped(1));
    EXPECT_FALSE(Dropped(3));

    Press("BtnHome");
    EXPECT_FALSE(House().pHouseGO());
    WaitUntilVisible("UIPMainGameMenu/*/BtnHouse");
    Look("house_left");
}

TEST_F(HousePlay, SittingBathingAndWalkingOff) {
    GoIn(Furnished({{1, kChair, 10, 12, 0, kRoom, 0},
                    {2, kBathtub, 3, 14, 0, kRoom, 0},
                    {3, kShower, 13, 15, 0, kRoom, 0},
                    {4, kSwing, 15, 10, 0, kRoom, 0}}));
    Tap(Piece(1)->pModel());
    Wait(1);
    Look("house_sitting");
    EXPECT_TRUE(Says(HouseConfigMgr::GetFurnitureConfigUnit(kChair)->pName()));
    Press("BtnBack");
    Wait(1);
    EnterRoom();
    // Going out to all rooms and back in must not make the avatar stand up; its height above the
    // floor shows it is still on the seat.
    EXPECT_EQ(House().pCurrSitFurniture(), Piece(1));
    EXPECT_GT(Avatar().y, -999.9f);

    // From the shower straight into the bathtub, without walking between, the bathing figure must
    // stay in place.
    for (const int bath : {3, 2}) {
        Tap(Piece(bath)->pModel());
        Wait(1);
        Look(fmt::format("house_bathing_{}", bath));
        EXPECT_EQ(House().pPlayer()->Name(), "p1");
    }
    // Pushing the stick is what ends a bath: the usual figure is back, on the floor.
    Steer({70, -50}, 0.8f);
    EXPECT_EQ(House().pPlayer()->Name(), "p");
    EXPECT_NEAR(Avatar().y, -1000, 0.002f);

    Tap(Piece(4)->pModel());
    Wait(0.8f);
    Look("house_swing");
    EXPECT_TRUE(Piece(4)->IsDiaoyiSwinging());
    // Leaves in mid-swing, when the avatar is still on the piece.
    Press("BtnHome");
    EXPECT_FALSE(House().pPlayer());
}

TEST_F(HousePlay, ATableAndAVaseAreBoughtTurnedStoredAndKept) {
    EarlierRun([&] {
        GoIn(Furnished({}));
        Press("BtnEditorEntry");
        Look("house_list");
        PickFromList(kTable);
        TapTile(6, 11);
        Edit("BtnOk");
        EXPECT_EQ(Coins(), 760u);

        OpenTab("Btn5");
        PickFromList(kVase);
        // The vase is two tiles wide, so here it covers x 11 and 12 and hangs over the table's
        // end; it is refused and nothing is paid. From x 10 it fits.
        TapTile(11, 12);
        Look("house_half_on_table");
        Edit("BtnOk");
        EXPECT_TRUE(SaysText("myhouse.tip1"));
        EXPECT_EQ(Coins(), 760u);
        TapTile(10, 11);
        Edit("BtnOk");
        EXPECT_EQ(Coins(), 690u);

        Tap(Piece(1)->pModel());
        Edit("BtnRotate");
        Look("house_table_turned");
        Edit("BtnOk");
        // Turning the table carries the vase along: it keeps its table, and its tile and size turn
        // too.
        EXPECT_EQ(Piece(2)->pTable(), Piece(1));
        EXPECT_EQ(Piece(2)->GetTilePosCalRotate(), Vec2i(7, 10));

        Hold(Piece(1)->pModel(), 0.8f);
        Edit("BtnRecycle");
        // With its table put into store the vase sinks to the floor, and rests 0.01 above it.
        EXPECT_NEAR(Piece(2)->node().Position().y, -999.99f, 0.002f);
        Press("BtnEditorEntry");
        OpenTab("BtnRecycle");
        Look("house_stored");
        PickFromList(kTable);
        TapTile(6, 10);
        Edit("BtnOk");
        Wait(2);
    });
    StartTown();
    EnterHouse();
    // Still 690: taking the table out of store costs nothing.
    EXPECT_EQ(Coins(), 690u);
    EXPECT_EQ(House().GetFurnitureRecycleTotalNum(), 0);
    ASSERT_EQ(House().pFurnitureList().size(), 2u);
    // The table comes back as a new piece with the next id, 3, after table 1 and vase 2.
    EXPECT_EQ(Piece(3)->pTile(), Vec2i(6, 10));
    EXPECT_EQ(Piece(2)->GetTilePosCalRotate(), Vec2i(7, 10));
    EXPECT_EQ(Piece(2)->GetSizeCalRotate(), Vec2i(1, 2));
    // The table was put back under the vase, which stands on it again where it stood before.
    EXPECT_EQ(Piece(2)->pTable(), Piece(3));
}

TEST_F(HousePlay, StylesArePreviewedAndPaidForOnce) {
    GoIn(Furnished({}));
    Press("BtnEditorEntry");
    OpenTab("BtnFloor");
    Look("house_floors");
    // Index 3 is style 4, which the floor already has, so there is nothing to preview.
    PickStyle(3);
    EXPECT_FALSE(House().pPage()->IsPreviewing());

    PickStyle(4);
    Look("house_floor_preview");
    EXPECT_EQ(House().GetFloorTileId(), 5);
    Edit("BtnCancel");
    EXPECT_EQ(House().GetFloorTileId(), 4);
    EXPECT_EQ(Coins(), 1000u);

    // Style 5 costs 600 on the first round; style 1 costs nothing, and the third round finds style
    // 5 already owned, so 400 remain each time.
    for (const int style : {4, 0, 4}) {
        PickStyle(style);
        Edit("BtnOk");
        EXPECT_EQ(House().GetRoomUnit(kRoom)->m_FloorResId, style + 1);
        EXPECT_EQ(Coins(), 400u);
    }

    OpenTab("BtnWall");
    Look("house_walls");
    // Style 6 costs more than the player has: it is neither laid nor owned, and the player stays
    // in the room.
    PickStyle(5);
    Edit("BtnOk");
    EXPECT_TRUE(Visible("UIPLackOfCurrency"));
    EXPECT_EQ(House().GetWallTileId(), 4);
    EXPECT_FALSE(House().HasWallId(6));
    EXPECT_EQ(House().pState(), EHouseState::SINGLE_ROOM);
}

TEST_F(HousePlay, APictureIsDraggedRoundACornerAndComesBackOnCancel) {
    GoIn(Furnished({{1, kPicture, 15, 2, 0, kRoom, 1}}));
    Steer({50, 50}, 1);
    Drag({Vec2(500, 300), Vec2(556, 360)});
    Press("BtnEditorEntry");
    // On a narrow screen the list covers the picture: fold it away, as a player would.
    Press("ImgEditorSelectObjTip/BtnHide");
    // Selects the picture first, then drags it to a point on the plane x = 5, which is wall 2, 0.7
    // above the floor.
    const auto dragToEastWall = [&] {
        Tap(Piece(1)->pModel());
        Drag({Piece(1)->pModel(), Target::At(Vec3(5, -999.3f, 4.4f))});
        EXPECT_EQ(Piece(1)->pCurrWall()->m_Id, 2);
    };
    dragToEastWall();
    Look("house_picture");
    Edit("BtnCancel");
    // Cancel must restore the wall as well as the tile, since a tile means nothing without its
    // wall.
    EXPECT_EQ(Piece(1)->pCurrWall()->m_Id, 1);
    EXPECT_EQ(Piece(1)->pTile(), Vec2i(15, 2));
    dragToEastWall();
    Edit("BtnOk");
    // Only after BtnOk is the record itself checked, as it is what the save keeps.
    EXPECT_EQ(House().GetFurnitureUnit(1)->m_WallId, 2);
}

TEST_F(HousePlay, OddRecordsAreKeptAndTurnsStayOnTheGrid) {
    options.locale = "zh_CN";
    GoIn(Furnished(
             {{1, kVase, 10, 10, 2000000001, kRoom, 0}, {9, 7777, 1, 1, 0, kRoom, 0}, {3, kChair, 1, 1, 0, kRoom, 3}})
             .InLanguage(ELangType::CHS));
    // Only the vase can be built; the unknown kind and the chair with a wall number stay in the
    // data, so saving does not lose them.
    EXPECT_EQ(House().pFurnitureList().size(), 1u);
    EXPECT_EQ(House().pDataList().size(), 3u);
    // The highest id counts even though its piece is not built, or a new piece could take the same
    // id.
    EXPECT_EQ(Furniture::ID_SEED, 9);
    // Turns count modulo 4: 2000000001 leaves 1.
    EXPECT_EQ(Piece(1)->pRotateCnt(), 1);
    // Four quarter turns move the pivot round the vase and end on the first tile, so turning never
    // makes it drift.
    for (const Vec2i& pivot : {Vec2i(11, 9), Vec2i(11, 8), Vec2i(9, 8), Vec2i(10, 10)}) {
        Piece(1)->Rotate();
        EXPECT_EQ(Piece(1)->pTile(), pivot);
    }
    Press("BtnEditorEntry");
    Look("house_list_zh");
}

TEST_F(HousePlay, AVisitShowsTheOtherSaveAndEndsBackIndoors) {
    GoIn(Furnished({{1, kChair, 10, 12, 0, kRoom, 0}}));
    House().OnVisitOther(false);
    GameConfig::m_IsVisitingOther = true;
    // A copy, so the visit does not work on the stored save of the system friend.
    House().pVisitedSave = std::make_shared<PlayerDataFromLocal>(*GameDataLocalStorge::instance().pSysFriendGameData());
    Wait(1);
    House().HomeToHouse(false, true);
    Wait(2);
    Look("house_of_the_neighbour");
    // The own house has one piece, so so many can only come from the other save.
    EXPECT_GT(House().pFurnitureList().size(), 40u);
    EnterRoom();
    EXPECT_FALSE(House().EnterEditorState());

    // Out of the friend's house first, then the flag, then OnExitVisitOther, which brings the
    // player back into the own house.
    House().HouseToHome(true);
    GameConfig::m_IsVisitingOther = false;
    House().OnExitVisitOther();
    Wait(1);
    EXPECT_EQ(House().pFurnitureList().size(), 1u);
    Press("BtnHome");
    EXPECT_FALSE(GameConfig::m_IsInHouse);
}

TEST_F(HousePlay, FingersAndWheelZoomButTheWheelOverTheListScrollsIt) {
    const auto zoom = [] { return House().pOrbit().zoomScale; };
    const auto turnWheel = [&](float notches, Vec2 at) {
        Input::FeedWheel(notches, at);
        Wait(1);
    };
    StartTown(Furnished({}));
    EnterHouse();
    Game().Pinch(2);
    Wait(1);
    // A smaller scale is a closer view: spreading the fingers ends at MIN_ZOOM, closing them at
    // MAX_ZOOM.
    EXPECT_FLOAT_EQ(zoom(), HouseMgr::MIN_ZOOM);
    ASSERT_EQ(House().pState(), EHouseState::ALL_HOUSE);
    Look("house_pinched");
    Game().Pinch(0.5f);
    EXPECT_FLOAT_EQ(zoom(), HouseMgr::MAX_ZOOM);

    EnterRoom();
    turnWheel(1, {800, 400});
    EXPECT_LT(zoom(), HouseMgr::MAX_ZOOM);
    EXPECT_GT(zoom(), 0.45f) << "one notch is a step, not the whole way";
    turnWheel(-3, {800, 400});
    EXPECT_FLOAT_EQ(zoom(), HouseMgr::MAX_ZOOM);
    // The wheel must zoom only; the view's angle stays where it was.
    EXPECT_EQ(House().pOrbit().a, 180);

    Press("BtnEditorEntry");
    const Ref<Node> cell = House().pPage()->pScrollRect()->CellAt(0);
    turnWheel(1, Target(cell).Middle());
    EXPECT_FLOAT_EQ(zoom(), HouseMgr::MAX_ZOOM);
}

TEST_F(HousePlay, TheLidOpensAndTheRocketCarriesItsRider) {
    GoIn(Furnished({{1, kToilet, 6, 11, 0, kRoom, 0}, {2, kRocket, 11, 12, 0, kRoom, 0}}));
    const Ref<Node> lid = Piece(1)->pModel()->Find("Lid");
    Tap(Piece(1)->pModel());
    Wait(1);
    Look("house_toilet");
    EXPECT_LT(lid->Up().y, 0.1f);

    Tap(Piece(2)->pModel());
    Wait(1);
    Look("house_rocket");
    // Getting on the rocket closes the lid again: its up vector points up once more, where it lay
    // nearly level while open.
    EXPECT_GT(lid->Up().y, 0.99f);
    const Vec3 ahead = House().pPlayer()->Forward();
    Wait(1);
    // No one steers here, so a changed direction shows that the rocket carries the rider round.
    EXPECT_GT(glm::distance(House().pPlayer()->Forward(), ahead), 0.05f);

    Hold(Piece(2)->pModel(), 0.8f);
    Wait(0.5f);
    Look("house_rocket_selected");
    // Selecting the rocket sets the rider down, upright and back under the house, so deleting the
    // rocket next cannot take the avatar with it.
    EXPECT_EQ(House().pPlayer()->Parent(), House().pHouseGO());
    EXPECT_NEAR(Avatar().y, -1000, 0.002f);
    EXPECT_NEAR(House().pPlayer()->Up().y, 1, 0.001f);
    Edit("BtnDel");
    EXPECT_TRUE(House().pPlayer());
    EXPECT_EQ(House().pState(), EHouseState::SINGLE_ROOM);
}

TEST_F(HousePlay, DiamondsArePaidOnceAndTheGuidesGiftIsFree) {
    const auto diamonds = [] { return static_cast<int>(PlayerMgr::instance().pDiamond()); };
    const auto buy = [&](int piece, int x) {
        PickFromList(piece);
        TapTile(x, 12);
        Look("house_diamond_price");
        Edit("BtnOk");
    };
    // Enough for exactly one swing at 20 and one wall style at 12.
    GoIn(Furnished({}).With(ItemId::Diamond, 32));
    Press("BtnEditorEntry");
    buy(kSwing, 7);
    EXPECT_EQ(diamonds(), 12);

    GuideHouseMgr::m_NextFree = true;
    buy(kRocket, 8);  // refused: the swing is there
    // The refused try did not use up the gift: on a free tile the rocket still costs nothing.
    TapTile(12, 12);
    Edit("BtnOk");
    // The flag is static, so it is put back by hand and what follows is paid for.
    GuideHouseMgr::m_NextFree = false;
    EXPECT_EQ(diamonds(), 12);

    OpenTab("BtnWall");
    Drag({Target("UIPMyHouse/ImgEditorSelectObjTip/ScrollBG/ScrollRectTile").Middle(), Vec2(200, 710)});
    Wait(1);
    Tap(House().pPage()->Child<RecyclingList>("ImgEditorSelectObjTip/ScrollBG/ScrollRectTile")->CellAt(7));
    Wait(0.8f);
    Edit("BtnOk");
    EXPECT_TRUE(House().HasWallId(8));
    EXPECT_EQ(diamonds(), 0);

    OpenTab("Btn1");
    buy(kSwing, 12);
    EXPECT_TRUE(Visible("UIPLackOfCurrency"));
    EXPECT_EQ(House().pDataList().size(), 2u);
    EXPECT_EQ(Coins(), 1000u);
}

TEST_F(HousePlay, AStrangeVisitedSaveCannotHarmTheOwnHouse) {
    StartTown(Furnished({{1, kChair, 1, 1, 0, kRoom, 0}}));
    PlayerDataFromLocal other;
    // The largest possible id, a negative turn, a room 9 and styles that make no sense must all be
    // borne.
    other.furnitureList = {{INT32_MAX, kChair, 10, 12, -7, kRoom, 0}, {2, kPicture, 0, 0, 0, 9, 1}};
    other.roomList = {{kRoom, 999, -1}, {0, 1, 1}};
    House().pVisitedSave = std::make_shared<PlayerDataFromLocal>(other);
    GameConfig::m_IsVisitingOther = true;
    House().HomeToHouse(false, true);
    Wait(2);
    EnterRoom();
    Hold(Piece(INT32_MAX)->pModel(), 0.8f);
    // On a visit even a long press selects nothing.
    EXPECT_FALSE(House().pSelect());
    Press("BtnHome");
    GameConfig::m_IsVisitingOther = false;

    House().HomeToHouse(false, true);
    Wait(2);
    EnterRoom();
    Press("BtnEditorEntry");
    for (const int x : {8, 12}) {
        PickFromList(kChair);
        TapTile(x, 12);
        Edit("BtnOk");
    }
    // One chair from the save and two bought: the visited id must not set the count for new ids
    // here.
    EXPECT_EQ(House().pDataList().size(), 3u);
}

TEST_F(HousePlay, LoggingOutLeavesTheHouseEvenOnTheWayIn) {
    StartTown(Furnished({}));
    const Ref<Camera> camera = CameraCtrl::instance().pCamera();
    const float fieldOfView = camera->fieldOfView;
    // At 0.2 s the way in is still going on, at 2 s it is over; both must give the town camera its
    // field of view back.
    for (const float seconds : {0.2f, 2.0f}) {
        House().HomeToHouse(false, true);
        Wait(seconds);
        GameConfig::ClearAndBackToMainMenu();
        Wait(2);
        EXPECT_FALSE(GameConfig::m_IsInHouse);
        EXPECT_FALSE(House().pHouseGO());
        EXPECT_EQ(camera->fieldOfView, fieldOfView);
    }
}

TEST_F(HousePlay, TheSampleHousesSeatTheStory) {
    // For each sample house, the ids of the pieces that must offer a seat.
    const std::map<int, std::vector<int>> seats{
        {1, {150, 151, 211}}, {2, {133, 140, 23, 45}}, {3, {163, 164, 128, 150, 159, 88, 89, 98, 17}}};
    StartTown(Town(1));
    for (const auto& [house, ids] : seats) {
        House().ReadNPCHouse(house);
        GameConfig::m_IsPlayingInDoorPlot = true;
        House().HomeToHouse(true, false);
        Wait(1);
        Look(fmt::format("house_sample_{}", house));
        const Ref<Node> guest = Templates::Instantiate("Leo", House().pHouseGO());
        // A piece that does not exist gives false instead of a seat.
        EXPECT_FALSE(House().NPCToSit(Piece(9999), guest, 0, {}));
        for (const int id : ids) {
            bool seated = false;
            ASSERT_TRUE(House().NPCToSit(Piece(id), guest, 5, {}, {guest, [&] { seated = true; }})) << id;
            // A seat that is taken refuses a second request, even from the same guest.
            EXPECT_FALSE(House().NPCToSit(Piece(id), guest, 0, {}));
            Wait(0.4f);
            EXPECT_TRUE(seated) << id;
        }
        House().HouseToHome(true);
        Wait(1);
    }
}

}  // namespace
}  // namespace tamwick
