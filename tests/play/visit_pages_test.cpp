/*
 * Walks a visitor through a made-up friend's town and stops with Look at its pages, once for each
 * language. QuinnsTown makes the save, VisitQuinn feeds it to the friend and visit managers as if
 * a server had answered, and TapPlace and ClosePage open and shut the pages of its buildings. The
 * test keeps the same save at hand to work out which seats and boxes ask for help. The steps share
 * one running game, so their order counts: the buildings' pages need the visit, and the mails and
 * guides come after the way home.
 */
#include "drive/game_view.h"
#include "engine/scene/scenes.h"
#include "features/expedition/science_station_building.h"
#include "features/orders/boat/boat_order_building.h"
#include "features/orders/train/train_station_building.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/mail/thank_mail_mgr.h"
#include "features/social/mail/thank_mail_page.h"
#include "features/social/visit/sys_friend_help.h"
#include "features/social/visit/visit_menu.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "guides/pages/uip_guide_npc.h"
#include "net/net_code_mgr.h"
#include "player/game_data_local_storge.h"
#include "protocol/net_message.h"
#include "save/lzma_blob.h"
#include "save/save_codec.h"
#include "support/languages.h"
#include "support/play.h"
#include "town/building/building_config.h"
#include "ui/events/collider_click.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// The save, the friend row, the request and the answer all carry this id, so that they speak of
// the same player.
constexpr uint32_t kQuinn = 5000;
constexpr const char* kLongName = "Willowmere-under-the-Hill";

// A friend's town that asks for everything, its menu, the visitor's train, boat and voyage pages, the thank mails
// that answer help, and the talk of the guides of helping, thanks and the house: in each language, nothing spills.
class VisitPagesIn : public Play, public testing::WithParamInterface<Language> {
protected:
    static VisitMgr& Visits() { return VisitMgr::instance(); }

    // The built-in friend's town under a long name, with growing trees, a workshop going up, trains and a boat that
    // ask for help, and a voyage waiting at its island.
    static PlayerDataFromLocal QuinnsTown() {
        // The edits below go to this local object, which is then returned by value.
        PlayerDataFromLocal town = *GameDataLocalStorge::instance().pSysFriendGameData();
        town.playerId = kQuinn;
        town.villageName = kLongName;
        const uint64_t now = NetCodeMgr::instance().GetServerTimeByClient(Time::SinceStartup());
        bool site = false;
        for (BuildingUnitData& building : town.buildingList) {
            const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(building.m_Type, building.m_Level);
            // A building without a config row for its type and level stays in the save as it was.
            if (!row) continue;
            // Not harvestable and begun just now, the tree is still growing when the visitor
            // arrives.
            if (row->IsTreeGrowTypeBuilding()) {
                building.m_Harvestable = false;
                building.m_BeginProduceTime = now;
            } else if (!site && row->m_SizeX == 3 && row->m_SizeY == 3 && row->m_Building_Time > 0) {
                // The first 3 by 3 building with a build time becomes the site. Its build starts
                // now, so it can't be complete yet, and the flag leaves later ones of that size
                // standing.
                building.m_IsBuildComplete = false;
                building.m_BeginBuildTime = now;
                site = true;
            }
        }
        SysFriendHelpMgr& asks = SysFriendHelpMgr::instance();
        // Each draw makes the requests anew, and the loop stops once every train has an order.
        // After 50 draws the last result is taken as it is, so the loop can't hang.
        for (int draw = 0; draw < 50; ++draw) {
            asks.CreateSysFriendHelpUnit();
            if (std::ranges::all_of(asks.pTrainList(), [](const TrainUnit& t) { return t.m_OrderId > 0; })) break;
        }
        town.trainList = asks.pTrainList();
        town.boatOrderUnit = asks.pBoatUnit();
        // The boat's island id 1 and island serial 3 match the island entry below; change them
        // together, or the boat points to an island that the save doesn't have.
        town.myBoat = ExpeditionBoatUnit{
            .m_State = EXPEDITION_BOAT_STATE::GOING, .m_SerialId = 7, .m_IslandId = 1, .m_IslandSerialId = 3};
        town.islands = {{.m_Id = 1, .m_SerialId = 3, .m_Pos = 2}};
        town.expIsSendHelp = 1;
        return town;
    }

    void VisitQuinn(const PlayerDataFromLocal& town) {
        wire::G2C_FriendUnit row;
        row.m_Friend = {.m_FriendId = kQuinn, .m_Lvl = 38, .m_State = FriendUnitData::Friend, .m_VillageName = "Q"};
        // The friend row goes in before the visit begins, so that Quinn is already known as a
        // friend when the town is shown.
        FriendMgr::instance().OnRecvFriendUnit({.mMsgId = wire::MSG_ID::FRIEND_UNIT}, row);
        wire::G2C_VisitOther answer{.m_OtherPlayerId = kQuinn, .m_HeadIcon = 3, .m_Level = 38, .m_LikeNum = 1234};
        answer.m_HelpFlag = 0x7F;
        answer.m_GameData = LzmaBlob::Compress(SaveCodec::Write(town, GameDataLocalStorge::Lookups).value());
        // The request must come first: it opens the wait for an answer, and an answer that comes
        // when no visit is waiting is dropped.
        Visits().VisitOther(kQuinn, {});
        Visits().OnRecvVisitOther({.mMsgId = wire::MSG_ID::VISIT_OTHER}, answer);
        WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
        // The menu can be visible while buildings are still being added, so the steps that search
        // the building list wait for the end of the building.
        WaitUntil("the town stands", [] { return !Visits().pBuilding(); });
        Wait(1);
    }

    void TapPlace(const Ref<Node>& place) {
        const Target target(place);
        // Brings the place into view before the tap; the short wait lets the camera settle, and
        // the longer one after the tap gives the page time to open.
        GameView::PanTo(Game(), target);
        Wait(0.3f);
        Tap(target);
        Wait(1);
    }

    void ClosePage(const std::string& close) {
        Tap(close);
        Wait(0.8f);
    }
};

TEST_P(VisitPagesIn, AFriendsTownItsPagesTheMailsAndTheGuidesFit) {
    // The locale is set before StartTown, which launches the game with these options; the town
    // gets its language separately.
    options.locale = GetParam().locale;
    StartTown(Town(30).InLanguage(GetParam().language).With(ItemId::Coupon, 3).Edit([](PlayerDataFromLocal& data) {
        // emplace puts a fresh boat in place of whatever the town held, for the player's own boat
        // and the help boat alike, and both are idle before the game starts.
        data.myBoat.emplace().m_State = EXPEDITION_BOAT_STATE::IDLE;
        data.helpBoat.emplace().m_State = EXPEDITION_BOAT_STATE::IDLE;
    }));
    const PlayerDataFromLocal town = QuinnsTown();
    VisitQuinn(town);
    Look("visit-menu");

    // A growing tree with its marker, and the same tree once helped, with the player's head over it.
    for (const VisitOtherBuildingDataAndGO& built : Visits().pVisitBuildingList()) {
        const Ref<Node> marker = built.m_GOBuilding->Find("tree_help");
        // A marker that takes no taps has no click collider, so such a tree is passed over.
        if (!marker || !marker->Get<Collider3DOnClick>()) continue;
        GameView::PanTo(Game(), Target(built.m_GOBuilding));
        Wait(0.5f);
        Look("tree-to-help");
        Tap(Target(marker));
        Wait(1);
        Look("tree-helped");
        // One tree is enough, and the tap has just changed its marker.
        break;
    }
    for (const VisitOtherBuildingDataAndGO& built : Visits().pVisitBuildingList()) {
        if (!built.m_GOBuilding->Find("site")) continue;
        GameView::PanTo(Game(), Target(built.m_GOBuilding));
        Wait(0.5f);
        Look("building-site");
        break;
    }

    // The visitor's train page, with the load panel of the seat that asks.
    TapPlace(TrainStationBuilding::instance->NodeRef());
    WaitUntilVisible("UIPTrainOther/ImgTitleBg/ImgClose");
    Look("visitor-trains");
    for (size_t line = 0; line < town.trainList.size(); ++line) {
        const auto& seats = town.trainList[line].m_SeatList;
        const auto asks = std::ranges::find_if(seats, [](const TrainSeatUnit& s) { return s.m_IsSendHelp; });
        if (asks == seats.end()) continue;
        // The list counts from 0 and the page's nodes from 1: an asking seat at index 2 of the
        // first train gives k = 3 and the path ImgScene1 with Pos3/Seat3.
        const int k = static_cast<int>(asks - seats.begin()) + 1;
        Tap(fmt::format("UIPTrainOther/ImgBg/ImgScene{}/SeatsMask/Seats/Pos{}/Seat{}/ImgNeed", line + 1, k, k));
        Wait(0.6f);
        Look(fmt::format("visitor-trains-panel-{}", line + 1));
        // One load panel is opened, that of the first train with an asking seat.
        break;
    }
    ClosePage("UIPTrainOther/ImgTitleBg/ImgClose");

    // The visitor's boat page, with the load panel of each row's box that asks.
    TapPlace(BoatOrderBuilding::instance->NodeRef()->Child(0));
    WaitUntilVisible("UIPBoatOrderListOther/ImgTitleBg/ImgClose");
    Look("visitor-boat");
    // A save without a boat order skips the loop, since the condition tests the optional before
    // its groups are read.
    for (int g = 0; g < 3 && town.boatOrderUnit; ++g) {
        const auto& boxes = town.boatOrderUnit->m_GroupData[g].m_BoxUnit;
        // A box has to be both asking and valid. Index 4 in the second row becomes ImgScene2/Box5.
        const auto asks = std::ranges::find_if(boxes, [](const BoatBoxUnit& b) { return b.m_IsHelp && b.m_Valid; });
        if (asks == boxes.end()) continue;
        Tap(fmt::format("UIPBoatOrderListOther/ImgBg/ImgScene{}/Box{}/ImgBox", g + 1, asks - boxes.begin() + 1));
        Wait(0.6f);
        Look(fmt::format("visitor-boat-panel-{}", g + 1));
        break;
    }
    ClosePage("UIPBoatOrderListOther/ImgTitleBg/ImgClose");

    // The help boat's load page for the friend's island.
    TapPlace(ScienceStationBuilding::instance->node().Child(0));
    WaitUntilVisible("UIPScienceLoad/ImgBg/BtnOK");
    Wait(0.5f);
    Look("visitor-voyage");
    Tap("UIPScienceLoad/ImgBg/ImgClose");
    Wait(0.8f);

    Tap("UIPVisitOtherMenu/BtnHome");
    // The visit menu has to be gone before the mails are put up, so that they show over the
    // player's own town.
    WaitUntil("home", [] { return !UISystem::GetUIPage<UIPVisitOtherMenu>(); });

    // Thank mails from the built-in friend and from two long-named friends.
    ThankMailMgr& mails = ThankMailMgr::instance();
    mails.OnRecvSysFriendThankMail(ThankMailMgr::kSysFriendMailType);
    wire::G2C_NotifyThankMail notice;
    notice.m_ThankMailList.push_back(
        {.m_SerialId = 900, .m_FromPlayerId = 501, .m_FromHeadResIcon = 4, .m_FromVillageName = kLongName});
    notice.m_ThankMailList.push_back({.m_SerialId = 901,
                                      .m_FromPlayerId = 502,
                                      .m_FromHeadResIcon = 2,
                                      .m_FromVillageName = "Little Puddleton-on-Sea"});
    // Both mails arrive in a single notice, after the built-in friend's mail, so the page opens
    // with several to go through.
    mails.OnRecvNotifyThankMail(notice);
    UISystem::CreateAndGetUIPage<UIPThankMail>()->AnimationShow();
    WaitUntilVisible("UIPThankMail/ImgRoot/BtnCollect");
    Wait(0.5f);
    Look("thank-mails");
    Tap("UIPThankMail/ImgRoot");
    Wait(1.2f);
    Look("thank-mails-next");
    Tap("UIPThankMail/ImgRoot/BtnCollect");
    Wait(1.5f);
    Look("thank-mails-collected");
    Tap("UIPThankMail/ImgRoot/BtnClose");
    Wait(0.8f);

    // Every line of the guides of friends' help, thank mail and the house, where its guide shows it.
    const Ref<UIPGuideNPC> guide = UIPGuideNPC::BeginShow(false);
    struct Line {
        std::string key;
        DIALOG_TYPE type;
        // Picks both the guide's place and the bubble's: 3 stands for NPCPos3 and TalkPos3.
        int anchor;
    };
    std::vector<Line> lines;
    // The table holds just the end of each key; the loop adds the rest, so "3" becomes
    // GuideFriendsHelp.Text.3.
    for (const auto& [key, type, anchor] : std::vector<Line>{{"1", DIALOG_TYPE::LEFT_BOTTOM, 2},
                                                             {"2", DIALOG_TYPE::LEFT_TOP, 4},
                                                             {"3", DIALOG_TYPE::LEFT_TOP, 3},
                                                             {"4", DIALOG_TYPE::LEFT_TOP, 3},
                                                             {"5", DIALOG_TYPE::LEFT_BOTTOM, 4},
                                                             {"6", DIALOG_TYPE::LEFT_BOTTOM, 3},
                                                             {"7", DIALOG_TYPE::LEFT_BOTTOM, 3}}) {
        lines.push_back({"GuideFriendsHelp.Text." + key, type, anchor});
    }
    for (const auto& [key, type, anchor] : std::vector<Line>{{"1", DIALOG_TYPE::LEFT_BOTTOM, 2},
                                                             {"2", DIALOG_TYPE::LEFT_BOTTOM, 2},
                                                             {"3", DIALOG_TYPE::LEFT_TOP, 3},
                                                             {"4", DIALOG_TYPE::LEFT_BOTTOM, 3},
                                                             {"5", DIALOG_TYPE::RIGHT_TOP, 8},
                                                             {"6", DIALOG_TYPE::RIGHT_TOP, 8}}) {
        lines.push_back({"GuideThankMail.Text." + key, type, anchor});
    }
    for (int key = 1; key <= 12; ++key) {
        const bool right = key >= 7 && key <= 10;
        lines.push_back({fmt::format("guide.house.{}", key),
                         right ? DIALOG_TYPE::RIGHT_BOTTOM : DIALOG_TYPE::LEFT_BOTTOM,
                         right ? 8 : (key == 1 || key >= 11 ? 4 : 2)});
    }
    for (const Line& line : lines) {
        // The one guide page is reused for all 25 lines (7, 6 and 12), each replacing the talk
        // before it. The string is looked up by key here, and the same key names the look below.
        guide->ShowTalk(line.type, fmt::format("NPCPos{}", line.anchor), fmt::format("TalkPos{}", line.anchor),
                        GameConfig::GetString(line.key), DIALOG_TRIANGLE::SHOW, DIALOG_COMPONENT::NPC_DIALOG);
        Wait(0.7f);
        Look(line.key);
    }
}

INSTANTIATE_TEST_SUITE_P(Play, VisitPagesIn, testing::ValuesIn(kLanguages), LanguageName);

}  // namespace
}  // namespace tamwick
