#include "drive/save_builder.h"
#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/platform/screen.h"
#include "features/expedition/science_station_building.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/boat/boat_order_building.h"
#include "features/orders/train/train_station_building.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/friends/friend_page.h"
#include "features/social/visit/visit_menu.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/game_constants.h"
#include "foundation/ids.h"
#include "net/net_code_mgr.h"
#include "player/client_settings.h"
#include "protocol/net_message.h"
#include "save/player_data.h"
#include "support/languages.h"
#include "support/play.h"
#include "support/visited_town.h"
#include "town/building/building_config.h"
#include "town/camera/clear_view.h"
#include "town/map/tilemap_mgr.h"
#include "ui/tips/clear_spot.h"
#include "ui/ui_system.h"

// The views that a visit puts the camera on, where it opens and where its help button goes: the visited town's name
// board is never under the visit's card or its buttons.
namespace tamwick {
namespace {

constexpr uint32_t kRook = 6100;
// Where the view goes from a tree that asks for help, as the visit has it.
const Vec3 kTreeCameraOffset{0.6f, 0, 0.6f}, kStationCameraOffset{3.5f, 0, 3.5f};
// The help word's bit of a voyage that asks for help.
constexpr uint32_t kVoyageHelp = 0x40;

class VisitViewIn : public Play, public testing::WithParamInterface<std::tuple<Language, Vec2i>> {
protected:
    void SetUp() override {
        Play::SetUp();
        const auto& [language, window] = GetParam();
        OpenIn(language, window);
    }

    // A town grown as a player grows one, named as a player names it: its name board stands where a visit's view
    // opens, unlike the built-in friend's.
    static PlayerDataFromLocal RooksideWith(const std::function<void(PlayerDataFromLocal&)>& edit = {}) {
        return SaveBuilder()
            .AtLevel(10)
            .WithPlenty()
            .Grown()
            .Edit([&edit](PlayerDataFromLocal& town) {
                town.playerId = kRook;
                town.villageName = "rookside";
                if (edit) edit(town);
            })
            .Build();
    }

    // Its trees all ripe, so that none asks for help and the visit opens where a town begins. The tables are read once
    // the own town has started.
    static void AllRipe(PlayerDataFromLocal& town) {
        for (BuildingUnitData& building : town.buildingList) {
            const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(building.m_Type, building.m_Level);
            if (!row || !row->IsTreeGrowTypeBuilding()) continue;
            building.m_Harvestable = true;
            building.m_BeginProduceTime = 0;
        }
    }

    // A tree that asks for help stands where the view would open, with the board in the corner that the card takes.
    static void TreeByTheBoard(PlayerDataFromLocal& town) {
        AllRipe(town);
        const TilePos middle = TilemapMgr::GetTilePos(GameConfig::CAMERA_LOOK_DEFAULT_POS - kTreeCameraOffset);
        const auto tree = std::ranges::find_if(town.buildingList, [](const BuildingUnitData& building) {
            const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(building.m_Type, building.m_Level);
            return row && row->IsFruitTreeBuilding();
        });
        ASSERT_NE(tree, town.buildingList.end());
        tree->m_PosX = middle.x;
        tree->m_PosY = middle.y;
        tree->m_Harvestable = false;
        tree->m_BeginProduceTime = NetCodeMgr::instance().GetServerTimeByClient(Time::SinceStartup());
        const uint32_t id = tree->m_Id;
        std::erase_if(town.buildingList, [&](const BuildingUnitData& building) {
            const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(building.m_Type, building.m_Level);
            return building.m_Id != id && row && middle.x >= building.m_PosX &&
                   middle.x < building.m_PosX + row->m_SizeX && middle.y >= building.m_PosY &&
                   middle.y < building.m_PosY + row->m_SizeY;
        });
    }

    // A friend's visit to rookside, as the server answers it, once the town stands and the page has slid in.
    // With `firstVisit`, the player has not yet been shown how to help a friend's tree.
    void VisitAsAFriend(const std::function<void(PlayerDataFromLocal&)>& edit = {}, uint32_t help = 0,
                        bool firstVisit = false) {
        StartTown(Town(12).InLanguage(std::get<0>(GetParam()).language).Edit([firstVisit](PlayerDataFromLocal& own) {
            if (firstVisit) own.settings &= ~ClientSettings::SettingBit(EClintSwitchSettings::FINISH_GUIDE_SPEED_HEART);
        }));
        const PlayerDataFromLocal town = RooksideWith(edit);
        wire::G2C_FriendUnit row;
        row.m_Friend = {
            .m_FriendId = kRook, .m_Lvl = 10, .m_State = FriendUnitData::Friend, .m_VillageName = "rookside"};
        FriendMgr::instance().OnRecvFriendUnit({.mMsgId = wire::MSG_ID::FRIEND_UNIT}, row);
        VisitMgr::instance().VisitOther(kRook, {});
        wire::G2C_VisitOther answer = VisitAnswerWith(town);
        answer.m_HelpFlag = help;
        VisitMgr::instance().OnRecvVisitOther({.mMsgId = wire::MSG_ID::VISIT_OTHER}, answer);
        WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
        WaitUntil("the town stands", [] { return !VisitMgr::instance().pBuilding(); });
        Wait(1);
    }

    // The visited town's name board, as drawn, and what the visit's page keeps over the town: its card, and the
    // buttons and words on it and below.
    struct Seen {
        std::optional<Rect> board;
        std::vector<Rect> page;
    };
    Seen AsDrawn() {
        Seen seen;
        AtTheDraw([&seen] {
            seen.board = ClearView::ScreenBoxOf(VisitMgr::instance().pNameBoard());
            const Ref<Node> page = Target("UIPVisitOtherMenu").Find();
            seen.page = ClearSpot::Taken(page, ClearSpot::Keep::ButtonsAndWords);
            seen.page.push_back(Canvases::ScreenRect(Target("UIPVisitOtherMenu/Image").Find()));
        });
        return seen;
    }

    static void ExpectClear(const Seen& seen) {
        ASSERT_TRUE(seen.board) << "the name board is not drawn";
        const Rect window = Rect::FromCorners(Vec2(0), Vec2(Screen::Size()));
        EXPECT_TRUE(seen.board->Overlaps(window)) << "the name board at " << Where(*seen.board) << " is out of view";
        for (const Rect& piece : seen.page) {
            EXPECT_FALSE(seen.board->Overlaps(piece))
                << "the visit's page at " << Where(piece) << " lies on the name board at " << Where(*seen.board);
        }
    }
};

TEST_P(VisitViewIn, APlayersTownOpensWithItsNameBoardClearOfTheCard) {
    VisitAsAFriend(AllRipe);
    Look("visit_opens_on_the_name_board");
    ExpectClear(AsDrawn());
}

// The view opens on a tree that asks for help, beside the board: the view moves off the board, and the tree's marker
// stays in it, clear of the page.
TEST_P(VisitViewIn, ATreeThatAsksForHelpByTheNameBoardStaysInViewAsTheBoardClearsTheCard) {
    VisitAsAFriend(TreeByTheBoard);
    Look("visit_opens_on_a_tree_by_the_name_board");
    const Seen seen = AsDrawn();
    ExpectClear(seen);
    std::optional<Rect> marker;
    AtTheDraw([&marker] {
        for (const VisitOtherBuildingDataAndGO& built : VisitMgr::instance().pVisitBuildingList()) {
            const Ref<Node> over = built.m_GOBuilding ? built.m_GOBuilding->Find("tree_help") : nullptr;
            if (over) marker = ClearView::ScreenBoxOf(over);
        }
    });
    ASSERT_TRUE(marker) << "no tree asks for help";
    const Rect window = Rect::FromCorners(Vec2(0), Vec2(Screen::Size()));
    EXPECT_TRUE(window.Contains(marker->Min()) && window.Contains(marker->Max()))
        << "the tree's marker at " << Where(*marker) << " is not whole in view";
    for (const Rect& piece : seen.page) {
        EXPECT_FALSE(marker->Overlaps(piece))
            << "the visit's page at " << Where(piece) << " lies on the tree's marker at " << Where(*marker);
    }
}

// On a first visit, the guide to helping trees takes the view nearer that tree: the board stays clear of the card there
// too.
TEST_P(VisitViewIn, TheFirstVisitsGuideToTheTreeKeepsTheNameBoardClearOfTheCard) {
    VisitAsAFriend(TreeByTheBoard, 0, true);
    ReadLineAndTap("GuideSpeedHeart.Text.1", "visit_guide_speaks_of_helping_trees");
    WaitUntil("the guide's word on the tree", [] { return SaysText("GuideSpeedHeart.Text.2"); });
    Wait(0.7f);
    Look("visit_guide_shows_the_tree_by_the_name_board");
    ExpectClear(AsDrawn());
}

// The help button takes the view to the science station, beside which rookside has set its name board where the card
// would stand over it: the glide ends with the board clear of the card and the buttons.
TEST_P(VisitViewIn, TheHelpButtonsGlideEndsWithTheNameBoardClearOfTheCard) {
    VisitAsAFriend(
        [](PlayerDataFromLocal& town) {
            AllRipe(town);
            town.myBoat = ExpeditionBoatUnit{
                .m_State = EXPEDITION_BOAT_STATE::GOING, .m_SerialId = 7, .m_IslandId = 1, .m_IslandSerialId = 3};
            town.islands = {{.m_Id = 1, .m_SerialId = 3, .m_Pos = 2}};
            town.expIsSendHelp = 1;
            // The board stands to the station's view as it stands to the view where a town begins.
            const auto sign = std::ranges::find_if(town.buildingList, [](const BuildingUnitData& building) {
                const BuildingConfigUnit* row =
                    BuildingConfigMgr::GetBuildingConfigUnit(building.m_Type, building.m_Level);
                return row && row->IsSignboardBuilding();
            });
            ASSERT_NE(sign, town.buildingList.end());
            const Vec3 station = ScienceStationBuilding::instance->node().Position() + kStationCameraOffset;
            const TilePos moved =
                TilemapMgr::GetTilePos(station + TilemapMgr::GetWorldPosByIdx(sign->m_PosX, sign->m_PosY) -
                                       GameConfig::CAMERA_LOOK_DEFAULT_POS);
            sign->m_PosX = moved.x;
            sign->m_PosY = moved.y;
        },
        kVoyageHelp);
    ASSERT_TRUE(Visible("UIPVisitOtherMenu/BtnHelp"));
    Tap("UIPVisitOtherMenu/BtnHelp");
    Wait(1.5f);
    Look("visit_help_glides_to_the_station_by_the_name_board");
    ExpectClear(AsDrawn());
}

// The built-in friend asks for help at its train station, its boat dock and its science station, and each tap of the
// help button glides the view on to the next. Each one ends on its building, in view and clear of the page, with the
// town's name board not under the card, which the science station's view had it at 4:3.
TEST_P(VisitViewIn, EachGlideToWhatTheBuiltInFriendAsksForShowsItWithTheNameBoardClear) {
    StartTown(Town(30).InLanguage(std::get<0>(GetParam()).language));
    Tap(Target(Hud().pBtnFriendEntry()));
    WaitUntilVisible("UIPFriend/ImgClose");
    Wait(1);
    Tap(Target(UISystem::GetUIPage<UIPFriend>()->GetFriendCellByFriendId(wire::kSystemFriendId)));
    WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
    WaitUntil("the town stands", [] { return !VisitMgr::instance().pBuilding(); });
    Wait(1);
    const std::array<std::pair<std::string_view, Ref<Node>>, 3> asked{{
        {"train_station", TrainStationBuilding::instance->NodeRef()},
        {"boat_dock", BoatOrderBuilding::instance->NodeRef()},
        {"science_station", ScienceStationBuilding::instance->NodeRef()},
    }};
    ASSERT_EQ(UISystem::GetUIPage<UIPVisitOtherMenu>()->pIsHelp(), 7) << "the built-in friend does not ask for all";
    const Rect window = Rect::FromCorners(Vec2(0), Vec2(Screen::Size()));
    for (const auto& [name, building] : asked) {
        Tap("UIPVisitOtherMenu/BtnHelp");
        Wait(1.5f);
        Look(fmt::format("visit_help_glides_to_the_{}", name));
        const Seen seen = AsDrawn();
        std::optional<Rect> place;
        AtTheDraw([&place, &building] { place = ClearView::ScreenBoxOf(building); });
        ASSERT_TRUE(place) << name;
        const Rect inView =
            Rect::FromCorners(glm::max(place->Min(), window.Min()), glm::min(place->Max(), window.Max()));
        EXPECT_TRUE(window.Contains(place->Center()) &&
                    inView.width * inView.height >= 0.75f * place->width * place->height)
            << "the " << name << " at " << Where(*place) << " is not in view";
        for (const Rect& piece : seen.page) {
            EXPECT_FALSE(piece.Contains(place->Center()))
                << "the visit's page at " << Where(piece) << " lies over the middle of the " << name;
            if (seen.board) {
                EXPECT_FALSE(seen.board->Overlaps(piece))
                    << "at the " << name << " the visit's page at " << Where(piece) << " lies on the name board at "
                    << Where(*seen.board);
            }
        }
    }
}

const auto kLanguagesAndShapes = testing::Combine(
    testing::ValuesIn(kLanguages), testing::Values(Vec2i{1024, 768}, Vec2i{1280, 720}, Vec2i{1680, 720}));
std::string LanguageAndShape(const testing::TestParamInfo<std::tuple<Language, Vec2i>>& info) {
    const Vec2i window = std::get<1>(info.param);
    return fmt::format("{}{}x{}", std::get<0>(info.param).name, window.x, window.y);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndShapes, VisitViewIn, kLanguagesAndShapes, LanguageAndShape);

}  // namespace
}  // namespace tamwick
