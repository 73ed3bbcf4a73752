/*
 * Plays the game through its real pages and managers to check how a visited town asks for help,
 * takes it and gives out its chest. There are two kinds of host: the built-in system friend, whose
 * requests are drawn locally at random, and Quinn, whose town is built here and handed to the
 * visit code as if a server had answered. A test starts the player's own town first, because a
 * visit works on managers that this start sets up. The station, the friend rows and the item
 * counts are reached through singletons at home and on a visit alike, so values to compare are
 * read before the action that changes them.
 */
#include "drive/game_view.h"
#include "engine/platform/screen.h"
#include "engine/scene/scenes.h"
#include "features/expedition/science_station_building.h"
#include "features/orders/train/train_mgr.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/gifts/airballoon.h"
#include "features/social/gifts/gift_mgr.h"
#include "features/social/mail/thank_mail_mgr.h"
#include "features/social/visit/sys_friend_help.h"
#include "features/social/visit/visit_menu.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "protocol/net_message.h"
#include "save/lzma_blob.h"
#include "save/save_codec.h"
#include "support/hud_paths.h"
#include "support/play.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/map/tilemap_mgr.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// The same id goes into the friend row, the visit answer, the town's save and the notices; they
// have to agree for the game to connect them.
constexpr uint32_t kQuinn = 5000;

class VisitHelp : public Play {
protected:
    static VisitMgr& Visits() { return VisitMgr::instance(); }
    static SysFriendHelpMgr& SysFriend() { return SysFriendHelpMgr::instance(); }

    // High enough for three trains, the boat, the station and its moorage; the help boat waits at home.
    static SaveBuilder HelperTown() {
        // The coins matter as well as the level: sending the help boat costs some, and a test
        // checks that the count went down.
        return Town(30).With(ItemId::Coin, 20000).Edit([](PlayerDataFromLocal& data) {
            data.myBoat.emplace().m_State = EXPEDITION_BOAT_STATE::IDLE;
            data.helpBoat.emplace().m_State = EXPEDITION_BOAT_STATE::IDLE;
        });
    }

    // Packs a town the way a visit answer carries it: written out as a save, then compressed. The
    // value() call takes for granted that the save can be written, so a town that SaveCodec
    // refuses ends the test here and not later in the visit.
    static wire::G2C_VisitOther AnswerWith(const PlayerDataFromLocal& town, uint32_t help = 0) {
        wire::G2C_VisitOther answer{.m_OtherPlayerId = kQuinn, .m_HeadIcon = 3, .m_Level = 20, .m_LikeNum = 4};
        answer.m_HelpFlag = help;
        answer.m_GameData = LzmaBlob::Compress(SaveCodec::Write(town, GameDataLocalStorge::Lookups).value());
        return answer;
    }

    // Quinn's town is the built-in friend's, with Quinn's boat out at an island and asking for help.
    static PlayerDataFromLocal QuinnAtSea() {
        // A copy, so that the edits below leave the built-in friend's own data as it was for the
        // other visits.
        PlayerDataFromLocal town = *GameDataLocalStorge::instance().pSysFriendGameData();
        town.playerId = kQuinn;
        town.villageName = "Quinnsby";
        // Island id 1 with serial 3 must match the entry in town.islands below, or the boat would
        // be bound for an island the town lacks. Serial 7 names this voyage, and a notice of help
        // has to carry it to count.
        town.myBoat = ExpeditionBoatUnit{
            .m_State = EXPEDITION_BOAT_STATE::GOING, .m_SerialId = 7, .m_IslandId = 1, .m_IslandSerialId = 3};
        town.islands = {{.m_Id = 1, .m_SerialId = 3, .m_Pos = 2}};
        town.expIsSendHelp = 1;
        return town;
    }

    // Makes Quinn a friend, asks for the visit and delivers the answer by hand, then waits for the
    // page and for the buildings. The friend row comes first because tests later read it back with
    // GetFriendUnit and follow the result without a check.
    void VisitQuinn(const PlayerDataFromLocal& town, uint32_t help = 0) {
        wire::G2C_FriendUnit row;
        row.m_Friend = {.m_FriendId = kQuinn, .m_Lvl = 20, .m_State = FriendUnitData::Friend, .m_VillageName = "Q"};
        FriendMgr::instance().OnRecvFriendUnit({.mMsgId = wire::MSG_ID::FRIEND_UNIT}, row);
        Visits().VisitOther(kQuinn, {});
        Visits().OnRecvVisitOther({.mMsgId = wire::MSG_ID::VISIT_OTHER}, AnswerWith(town, help));
        WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
        // The menu can be up while buildings are still being placed, so a test that looks at
        // buildings or taps them has to wait for this too.
        WaitUntil("the town stands", [] { return !Visits().pBuilding(); });
    }

    // Goes by way of the friend list on the HUD, where the system friend is expected in the first
    // row, so it must be called from home.
    void VisitSystemFriend() {
        Tap(OnHud("BtnFriendEntry"));
        WaitUntilVisible("UIPFriend/ImgClose");
        Tap("UIPFriend/ImgBg/Scroll Rect/Content/#0");
        WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
        WaitUntil("the town stands", [] { return !Visits().pBuilding(); });
    }

    // Works at home and on a visit, since the instance is the station of the town on screen. The
    // pan comes first because a tap needs the station in view.
    void TapStation() {
        const Target station(ScienceStationBuilding::instance->node().Child(0));
        GameView::PanTo(Game(), station);
        Tap(station);
    }

    // The cast to int lets the results be compared with plain literals without a signed and
    // unsigned mismatch.
    static int Count(const std::vector<TrainSeatUnit>& seats, auto test) {
        return static_cast<int>(std::ranges::count_if(seats, test));
    }
};

TEST_F(VisitHelp, TheSystemFriendAsksForOneSeatATrainAndOneBoxAGroupAndKeepsTheDaysRequestsOverARestart) {
    // The first run leaves a save behind; StartTown without a town then starts from it, which is
    // what makes this a restart.
    EarlierRun([this] {
        StartTown(HelperTown());
        Wait(1);
    });
    StartTown();
    // The restart on the same day brought back what the save holds.
    const PlayerDataFromLocal& saved = GameDataLocalStorge::instance().pData();
    SysFriendHelpMgr& sys = SysFriend();
    // Sizes are asserted, not just expected, because the loops index both lists with the same
    // counter.
    ASSERT_EQ(sys.pTrainList().size(), saved.sysFriendTrainList.size());
    for (size_t i = 0; i < saved.sysFriendTrainList.size(); ++i) {
        EXPECT_EQ(sys.pTrainList()[i].m_OrderId, saved.sysFriendTrainList[i].m_OrderId);
        ASSERT_EQ(sys.pTrainList()[i].m_SeatList.size(), saved.sysFriendTrainList[i].m_SeatList.size());
        for (size_t k = 0; k < saved.sysFriendTrainList[i].m_SeatList.size(); ++k) {
            EXPECT_EQ(sys.pTrainList()[i].m_SeatList[k].m_NeedState,
                      saved.sysFriendTrainList[i].m_SeatList[k].m_NeedState);
            EXPECT_EQ(sys.pTrainList()[i].m_SeatList[k].m_IsSendHelp,
                      saved.sysFriendTrainList[i].m_SeatList[k].m_IsSendHelp);
        }
    }
    ASSERT_EQ(sys.pBoatUnit().has_value(), saved.sysFriendBoatUnit.has_value());
    // Without a saved boat the condition is false at once and nothing is dereferenced; the
    // assertion above has made sure that both sides have a boat or neither does.
    for (size_t g = 0; saved.sysFriendBoatUnit && g < saved.sysFriendBoatUnit->m_GroupData.size(); ++g) {
        for (size_t b = 0; b < 3; ++b) {
            const BoatBoxUnit& was = saved.sysFriendBoatUnit->m_GroupData[g].m_BoxUnit[b];
            const BoatBoxUnit& is = sys.pBoatUnit()->m_GroupData[g].m_BoxUnit[b];
            EXPECT_EQ(std::pair(is.m_IsHelp, is.m_IsLoaded), std::pair(was.m_IsHelp, was.m_IsLoaded));
        }
    }

    // Each draw: a train that asks has one help seat, still empty, and some of its other seats loaded; a group
    // that asks has one help box; every train stands on a line the player has.
    const auto& lines = TrainMgr::instance().pTrainList();
    // The list keeps null entries, so its size alone would overstate how many trains the player
    // has.
    const size_t ownLines =
        static_cast<size_t>(std::ranges::count_if(lines, [](const auto& t) { return t != nullptr; }));
    ASSERT_GE(ownLines, 2u);
    int asked = 0;
    // Draws are random, so one alone proves little. The counter adds up the trains that asked over
    // all 40, and the check after the loop fails if the seat checks never ran.
    for (int draw = 0; draw < 40; ++draw) {
        sys.CreateSysFriendHelpUnit();
        ASSERT_LE(sys.pTrainList().size(), ownLines);
        for (const TrainUnit& train : sys.pTrainList()) {
            // Order id 0 marks a train that asks for nothing in this draw, and it must then carry
            // no seats.
            if (train.m_OrderId == 0) {
                EXPECT_TRUE(train.m_SeatList.empty());
                continue;
            }
            ++asked;
            EXPECT_EQ(Count(train.m_SeatList, [](const TrainSeatUnit& s) { return s.m_IsSendHelp; }), 1);
            EXPECT_EQ(Count(train.m_SeatList, [](const TrainSeatUnit& s) { return s.m_IsSendHelp && s.m_NeedState; }),
                      0);
            // A train with a single seat has only the help seat, which stays empty, so a loaded
            // one can be demanded only from two seats up.
            if (train.m_SeatList.size() > 1) {
                EXPECT_GE(Count(train.m_SeatList, [](const TrainSeatUnit& s) { return s.m_NeedState == 1; }), 1);
            }
            // Scene indexes start at 1 and flag bits at 0: scene 1 is tested with mask 1, scene 3
            // with 1 << 2, which is 4.
            EXPECT_NE(sys.pHelpFlag() & (1u << (train.m_SceneIdx - 1)), 0u);
        }
        ASSERT_TRUE(sys.pBoatUnit());
        for (const BoatGroupData& group : sys.pBoatUnit()->m_GroupData) {
            EXPECT_LE(std::ranges::count_if(group.m_BoxUnit, [](const BoatBoxUnit& b) { return b.m_IsHelp; }), 1);
            for (const BoatBoxUnit& box : group.m_BoxUnit) EXPECT_FALSE(box.m_IsHelp && box.m_IsLoaded);
        }
    }
    EXPECT_GT(asked, 0);
}

TEST_F(VisitHelp, HelpingTheSystemFriendsVoyageSendsTheHelpBoatAndBringsAThankMailAtOnce) {
    StartTown(HelperTown());
    // Its voyage comes with odds; draw until there is one today.
    SysFriendHelpMgr& sys = SysFriend();
    // Stops at the first draw that yields a voyage; the limit of 100 keeps bad luck from hanging
    // the test, and the assertion below reports it.
    for (int i = 0; i < 100 && !sys.pMyBoat(); ++i) sys.CreateSysFriendExpHelp(nullptr);
    ASSERT_TRUE(sys.pMyBoat());
    const size_t mails = ThankMailMgr::instance().pThankMailList().size();
    const uint32_t coins = ItemMgr::instance().GetItemCnt(ItemId::Coin);

    VisitSystemFriend();
    // Its growing trees and bushes carry a marker and no fruit yet.
    int growing = 0;
    for (const VisitOtherBuildingDataAndGO& built : Visits().pVisitBuildingList()) {
        const EBuildingConfigType type = built.m_Data.m_Config->m_Type;
        if (!built.m_GOBuilding->Find("tree_help") || !built.m_Data.m_Config->IsTreeGrowTypeBuilding()) continue;
        ++growing;
        const int last = built.m_ModelGO->ChildCount() - 1;
        // A Tree must hide every child from 1 up, other growing types only the last one. With four
        // children, last is 3: a Tree has 1, 2 and 3 checked, a bush just 3.
        for (int i = type == EBuildingConfigType::Tree ? 1 : last; i <= last; ++i) {
            EXPECT_FALSE(built.m_ModelGO->Child(i)->ActiveSelf()) << "tree " << built.m_Data.m_BuildingId;
        }
    }
    Look("system_friend_town");
    // Without this the loop could pass by finding no marked tree at all.
    EXPECT_GT(growing, 0);
    ASSERT_TRUE(Visits().pOtherPlayerData()->GetHelpIsland());
    TapStation();
    WaitUntilVisible("UIPScienceLoad/ImgBg/BtnOK");
    Wait(0.5f);
    Look("visited_load_page");
    Tap("UIPScienceLoad/ImgBg/BtnOK");
    WaitUntilGone("UIPScienceLoad");

    const ExpeditionUnit& exp = *ScienceStationBuilding::instance->pExpeditionData();
    EXPECT_EQ(exp.m_HelpBoat.State(), ExpeditionState::OUT);
    EXPECT_EQ(exp.m_ToHelpPlayerId, 0u);
    EXPECT_LT(ItemMgr::instance().GetItemCnt(ItemId::Coin), coins);
    EXPECT_EQ(ThankMailMgr::instance().pThankMailList().size(), mails + 1);
    EXPECT_EQ(ThankMailMgr::instance().pThankMailList().back().m_MailType, ThankMailMgr::kSysFriendMailType);
    // Its boat is home and its station asks no more, today.
    EXPECT_FALSE(sys.pMyBoat());
    EXPECT_FALSE(Visits().pOtherPlayerData()->GetHelpIsland());
    // Writing into an empty save shows what a restart would bring back: island id 0, so the
    // answered request does not return.
    PlayerDataFromLocal saved;
    sys.WriteTo(saved);
    EXPECT_EQ(saved.sysFriendExpHelpIslandId, 0);

    // A second tap: nothing asks, so a tip says so and no page opens.
    TapStation();
    // Gives a page time to open, so that its absence means something.
    Wait(0.5f);
    EXPECT_FALSE(Visible("UIPScienceLoad"));
}

TEST_F(VisitHelp, AFriendsVoyageShowsWhoHelpedItWhenSomeoneElseGetsThereFirst) {
    StartTown(HelperTown());
    VisitQuinn(QuinnAtSea(), 0x40);
    ASSERT_TRUE(Visits().pOtherPlayerData()->GetHelpIsland());
    EXPECT_TRUE(Visible("UIPVisitOtherMenu/BtnHelp"));

    // Another friend's help is announced: the helper's face is over the station and nothing asks any more.
    const wire::G2C_NotifyOtherExpeditionBeHelp notice{
        .m_NeedHelpPlayerId = kQuinn, .m_ExpBoatSerialId = 7, .m_PlayerId = 7777, .m_HeadIcon = 5};
    // Serial 7 is the voyage set up in QuinnAtSea, so this notice is accepted and its player id
    // becomes the helper.
    ScienceStationBuilding::instance->OnRecvOtherExpeditionBeHelp(notice);
    EXPECT_EQ(Visits().pOtherPlayerData()->m_PlayerData->expHelpMePlayerId, 7777u);
    EXPECT_FALSE(Visits().pOtherPlayerData()->GetHelpIsland());
    EXPECT_TRUE(ScienceStationBuilding::instance->node().Find("exp_help"));
    EXPECT_EQ(FriendMgr::instance().GetFriendUnit(kQuinn)->m_IsHelp, 0);
    Wait(0.5f);
    Look("visited_station_helped");

    // A notice about another voyage changes nothing; home takes the face away.
    ScienceStationBuilding::instance->OnRecvOtherExpeditionBeHelp(
        {.m_NeedHelpPlayerId = kQuinn, .m_ExpBoatSerialId = 8, .m_PlayerId = 8888, .m_NeedHelpIsHelp = 1});
    EXPECT_EQ(Visits().pOtherPlayerData()->m_PlayerData->expHelpMePlayerId, 7777u);
    // The friend row follows m_NeedHelpIsHelp even though serial 8 does not match the voyage: it
    // turns from 0 to 1 while the helper stays 7777.
    EXPECT_EQ(FriendMgr::instance().GetFriendUnit(kQuinn)->m_IsHelp, 1);
    Tap("UIPVisitOtherMenu/BtnHome");
    WaitUntil("home", [] { return !UISystem::GetUIPage<UIPVisitOtherMenu>(); });
    EXPECT_FALSE(ScienceStationBuilding::instance->node().Find("exp_help"));
}

TEST_F(VisitHelp, AVisitedTownsChestOpensForDiamondsOnceAndOnlyWhatTheCameraSeesIsSwitchedOn) {
    StartTown(HelperTown().With(ItemId::Diamond, 50));
    ASSERT_GE(GiftMgr::instance().pLuckyChestAwardList().size(), 2u);
    VisitQuinn(QuinnAtSea());
    const Ref<Airballoon> balloon = GiftMgr::instance().pOthersHomeAirballoon();
    ASSERT_TRUE(balloon);
    // It floats high over a tile: the camera goes there first, and the finger finds it.
    const Vec3 over = balloon->NodeRef()->Position();
    // Only x and z are taken from the balloon; its height is dropped so that the camera aims at
    // the ground below it.
    CameraCtrl::instance().MoveTo(Vec3(over.x, 0, over.z), ECamMoveMethod::Linear, CameraCtrl::kKeepZoom, 0);
    Wait(0.5f);
    const Target chest(balloon->NodeRef()->Child(0));
    GameView::PanTo(Game(), chest);
    Wait(0.5f);
    Look("visited_chest");
    Tap(chest);
    WaitUntilVisible("UIPChestIsLock/BtnOpen");
    Look("visited_chest_locked");
    const uint32_t diamonds = PlayerMgr::instance().pDiamond();
    Tap("UIPChestIsLock/BtnOpen");
    Wait(0.5f);
    // The confirmation may or may not come up, and both ways lead to the opened chest.
    if (Visible("UIPConfirmDialog")) Tap("UIPConfirmDialog/BtnOk");
    WaitUntilVisible("UIPItemsInChest");
    EXPECT_EQ(PlayerMgr::instance().pDiamond(), diamonds - BasicConfigMgr::OPEN_CHEST_NEED);
    Wait(1);
    Look("visited_chest_opened");
    // A tap opens the lid, the next one puts the page away.
    for (int tap = 0; tap < 4 && Visible("UIPItemsInChest"); ++tap) {
        Tap(Vec2(Screen::Size()) / 2.0f);
        Wait(1.5f);
    }
    WaitUntilGone("UIPItemsInChest");

    // Culling: far from the camera the visited town is switched off, near it on.
    CameraCtrl::instance().MoveTo(TilemapMgr::GetWorldPosByIdx(20, 20), ECamMoveMethod::Linear, 0.2f, 0);
    Wait(0.5f);
    int on = 0, off = 0;
    for (const VisitOtherBuildingDataAndGO& built : Visits().pVisitBuildingList()) {
        (built.m_GOBuilding->ActiveSelf() ? on : off) += 1;
    }
    // Both counts are needed: a town left wholly on or wholly off would satisfy one of them.
    EXPECT_GT(on, 0);
    EXPECT_GT(off, 0);

    // Home and back: that town has no chest again until the next town build.
    Tap("UIPVisitOtherMenu/BtnHome");
    WaitUntil("home", [] { return !UISystem::GetUIPage<UIPVisitOtherMenu>(); });
    VisitQuinn(QuinnAtSea());
    Wait(1);
    EXPECT_FALSE(GiftMgr::instance().pOthersHomeAirballoon());
}

}  // namespace
}  // namespace tamwick
