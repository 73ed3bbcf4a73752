/*
 * Plays the guild's pages from the outside: a test starts a town, feeds it server messages through
 * HiddenServer::Answer, taps through the hall or the chat, then checks nodes by path and state in
 * the managers. The fixture's helpers build on each other: StartShown lifts the static lock and
 * starts the town, FeedOwnGuild supplies the guild, and OpenOwnGuild or OpenChatInGuild ends on
 * the page under test. That order matters, because the feeds read the player's id or the server's
 * clock and the pages show what was last fed. The last suite repeats one long walk through the
 * pages for each display.
 */
#include "drive/game_view.h"
#include "drive/monkey.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/pages/ui_coop_ctrl_cell.h"
#include "features/guild/pages/uip_coop_message_bar.h"
#include "features/guild/pages/uip_coop_state.h"
#include "features/guild/pages/uip_cooperative.h"
#include "features/guild/pages/uip_request_item_coop_chat.h"
#include "features/guild/tasks/cooperative_task_building.h"
#include "features/hud/dialogs/lock_page.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "protocol/net_message.h"
#include "protocol/records/guild_requests.h"
#include "support/hidden_server.h"
#include "support/hud_paths.h"
#include "support/languages.h"
#include "support/play.h"
#include "ui/page/modal_page.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using wire::COOPERATIVE_MSG;
using wire::MSG_CODE;

// Ends in a slash so that a child path can be appended directly. The callers wrap it in
// std::string first, since two C strings cannot be joined with +.
constexpr const char* kPage = "UIPCooperative/ImgRoot/";

class GuildPlay : public Play {
protected:
    void TearDown() override {
        // LOCK is static and outlives a test. Setting it again here gives the next test a hidden
        // guild, which the AsShipped tests rely on because they never set it themselves.
        CooperativeBuilding::LOCK = true;
        Play::TearDown();
    }

    // Dereferences the static instance without a check, so it may only be used once a town has put
    // the building in place.
    static CooperativeBuilding& Hall() { return *CooperativeBuilding::instance; }

    void TapHall() {
        const Target hall(Hall().node().Child(0));
        // The pan comes first so that the tap falls on a hall that is in view; both use the same
        // target, the first child of the building's node.
        GameView::PanTo(Game(), hall);
        Tap(hall);
    }

    // The server's word on the player's guild: none, or one with the player as president and two members more.
    static void FeedOwnGuild(bool inGuild) {
        // These figures come back in the tests: founding costs 1000 coins, a request cools down
        // for 10800 seconds, and the 120 guild coins are read back from both the building and the
        // item manager.
        wire::G2C_NotifyMyCooperative notice{
            .m_CreateCooNeedCoinNum = 1000, .m_OpenNeedLevel = 18, .m_ItemRequestCD = 10800, .m_CooCoin = 120};
        if (inGuild) {
            // The unit is optional. emplace() creates it and returns a reference, so the lines
            // below fill the notice in place; without this step the notice goes out with no unit,
            // which means no guild.
            wire::CooperativeUnit& guild = notice.m_MyCooperativeUnit.emplace();
            guild.m_Id = 41;
            guild.m_Name = "Harbour Hands";
            guild.m_Desc = "Early risers welcome";
            guild.m_Code = "HH41";
            guild.m_MaxMemberNum = 30;
            guild.m_MainLanguage = 3;
            guild.m_NeedLvl = 20;
            guild.m_Badge = {.m_BadgeSymbol = 4, .m_BadgeImage = 2, .m_BadgeFrame = 2, .m_BadgeColor = 5};
            // Read at run time so that the president's entry is the player of this very town,
            // which must therefore have been started before the feed.
            const uint32_t me = PlayerMgr::instance().pPlayerId;
            // The list is not in rank order: the rights run 3, 0, 1, where 0 is the president.
            // Sorted by right, the rows become the player, Cobble End and Reedby, so row 2 in the
            // tests below is Reedby, player 900. Changing a right here moves the rows those tests
            // tap.
            guild.m_Members = {{.m_PlayerId = 900, .m_Lvl = 22, .m_VillageName = "Reedby", .m_MemberRight = 3},
                               {.m_PlayerId = me, .m_Lvl = 50, .m_VillageName = "Mine", .m_MemberRight = 0},
                               {.m_PlayerId = 901, .m_Lvl = 31, .m_VillageName = "Cobble End", .m_MemberRight = 1}};
        }
        HiddenServer::Answer(notice);
    }

    // With no child the row itself is named, which is what a tap on it needs. MemberCell(1,
    // "TxtName") gives "UIPCooperative/ImgRoot/PanelInCoop/Scroll Rect/Content/#1/TxtName".
    static std::string MemberCell(int idx, std::string_view child = {}) {
        const std::string cell = fmt::format("{}PanelInCoop/Scroll Rect/Content/#{}", kPage, idx);
        return child.empty() ? cell : cell + "/" + std::string(child);
    }

    static std::string ChatCell(int idx, std::string_view child = {}) {
        const std::string cell = fmt::format("UIPCoopMessageBar/UIRoot/HaveCoop/View/Scroll Rect/Content/#{}", idx);
        return child.empty() ? cell : cell + "/" + std::string(child);
    }

    // The notice wraps a whole CooperativeMessage in a field that is also called m_TalkMsg.
    // Talk(...).m_TalkMsg is therefore the complete line, ready for a history list, while
    // line.m_TalkMsg is only its text.
    static wire::G2C_NotifyCooTalkMsg Talk(int id, uint32_t from, std::string text) {
        CooperativeMessage line{COOPERATIVE_MSG::TALK};
        line.m_Id = id;
        // Dated by the server's clock and half a minute back, so the line is never ahead of the
        // time the game goes by.
        line.m_Time = NetCodeMgr::instance().pNowServerTime() - 30;
        line.m_FromPlayerId = from;
        line.m_TalkMsg = std::move(text);
        return {line};
    }

    static wire::G2C_NotifyCooItemRequestMsg Request(int id, uint32_t from, int item) {
        CooperativeMessage request{COOPERATIVE_MSG::ITEM_REQUEST};
        request.m_Id = id;
        request.m_Time = NetCodeMgr::instance().pNowServerTime() - 60;
        request.m_FromPlayerId = from;
        request.m_RequestItem = item;
        // Four asked and one already given leaves three open, so the request can still take a
        // gift. The 30 coins set below are the reward the gift test waits for.
        request.m_RequestNum = 4;
        request.m_RequestGotNum = 1;
        request.m_RewardCoin = 30;
        request.m_RewardExp = 5;
        return {request};
    }

    // A town started with the guild shown.
    void StartShown(const SaveBuilder& save) {
        // Cleared before the town starts, so anything that reads the lock while starting already
        // finds the guild open.
        CooperativeBuilding::LOCK = false;
        StartTown(save);
    }

    // With the guild shown, the hall opened on the player's own guild as fed in.
    void OpenOwnGuild(const SaveBuilder& save) {
        StartShown(save);
        // The guild has to be known before the tap; with no guild fed, the hall would open on the
        // founding form and the wait below would run out.
        FeedOwnGuild(true);
        TapHall();
        WaitUntilVisible(std::string(kPage) + "PanelInCoop");
    }

    // The popup of a member row, once it offers `button` (one of the popup's shared buttons).
    void OpenMemberPopup(int row, const Ref<Node>& button) {
        Tap(MemberCell(row));
        // The button is a static reference that can still be empty when this is called. Capturing
        // it by reference makes each poll read its present value, and the null test comes before
        // the use.
        WaitUntil("the popup", [&button] { return button && button->ActiveInHierarchy(); });
        Wait(0.3f);
    }

    // With the guild shown, the player in the fed guild with an empty chat, opened from the HUD's button.
    void OpenChatInGuild(const SaveBuilder& save) {
        StartShown(save);
        FeedOwnGuild(true);
        // An empty history gives the chat a known start, so the first line a test feeds afterwards
        // is found in cell 0.
        HiddenServer::Answer(wire::G2C_NotifyCooAllMsg{});
        WaitUntilVisible(OnHud("BtnChat"));
        Tap(OnHud("BtnChat"));
        WaitUntilVisible("UIPCoopMessageBar/UIRoot/HaveCoop");
        Wait(0.5f);
    }
};

TEST_F(GuildPlay, AsShippedTheHallOnlySaysItIsClosed) {
    StartTown(Town(50));
    EXPECT_FALSE(Visible(OnHud("BtnChat")));
    TapHall();
    WaitUntil("the closed tip", [] { return Says(GameConfig::GetString("Common.T142")); });
    // Checking at once would prove little, as a page might open a moment after the tip. The pause
    // gives it time to appear before its absence is asserted.
    Wait(0.5f);
    EXPECT_FALSE(UISystem::GetUIPage<UIPCooperative>());
    EXPECT_FALSE(UISystem::GetUIPage<UIPLockPage>());
}

TEST_F(GuildPlay, WithTheGuildOpenTheHallWaitsForItsLevel) {
    // Level 17 is one short of the 18 in the next test, so the two together pin the threshold. No
    // guild notice is fed here, so the lock page has to come up without one.
    StartShown(Town(17));
    TapHall();
    WaitUntilVisible("UIPLockPage");
    EXPECT_FALSE(UISystem::GetUIPage<UIPCooperative>());
    Wait(1);
    Look("guild_locked");
}

TEST_F(GuildPlay, AtItsLevelTheHallOpensOnTheFormAndThenOnTheOwnGuild) {
    StartShown(Town(18));
    FeedOwnGuild(false);
    TapHall();
    WaitUntilVisible(std::string(kPage) + "PanelCreate/CreateBase/BtnCreate");
    // Label 1 is the tab the page is on while the founding form shows.
    EXPECT_EQ(UIPCooperative::m_ShowingLabel, 1);
    Wait(1);
    Look("guild_found");

    // The hall's page is still open when this arrives, so it has to change from the form to the
    // guild by itself, without another tap.
    FeedOwnGuild(true);
    WaitUntilVisible(std::string(kPage) + "PanelInCoop");
    EXPECT_EQ(Shown(std::string(kPage) + "PanelInCoop/ImgKuang/Icon/CooName"), "Harbour Hands");
    // The notice never sets m_MemberNum, yet 3 is expected: it matches the three entries in the
    // member list, against the capacity of 30.
    EXPECT_EQ(Shown(std::string(kPage) + "PanelInCoop/ImgKuang/InfoGroup/Info_MemCnt/Text2"), "3/30");
    // The president first, then the vice president, then the members.
    EXPECT_EQ(Shown(MemberCell(1, "TxtName")), "Cobble End");
    EXPECT_EQ(Shown(MemberCell(2, "TxtName")), "Reedby");
    EXPECT_EQ(Hall().pCooCoin(), 120u);
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::CoopCoin), 120u);
    // The badge as the server gave it: symbol 4 on image 2 in frame 2, tinted with colour 5.
    const std::string badge = std::string(kPage) + "PanelInCoop/ImgKuang/Icon/";
    const auto sprite = [&badge](std::string_view part) {
        // Nothing here is checked for null, so the lambda may only be called once the guild panel
        // is up, as the wait above makes sure.
        return FindNode(badge + std::string(part))->Get<Image>()->GetSprite()->name;
    };
    EXPECT_EQ(sprite("IconMask/Icon"), "cooperative_pattern_4");
    EXPECT_EQ(sprite("IconMask/IconBG"), "cooperative_form_pattern_2");
    EXPECT_EQ(sprite("IconKuang"), "cooperative_form_Kuang_2_Lv1");
    const Color symbol = FindNode(badge + "IconMask/Icon")->Get<Image>()->GetColor();
    // The drawn colour is the badge's base colour with a fixed amount added, so the expected value
    // is built the same way: 0.97 plus that amount for red, 0.188 plus it for blue. The tolerance
    // covers float rounding.
    EXPECT_NEAR(symbol.r, 0.97f + CooperativeBuilding::BADGE_COLOR_ADD1, 1e-4f);
    EXPECT_NEAR(symbol.b, 0.188f + CooperativeBuilding::BADGE_COLOR_ADD1, 1e-4f);
    Wait(1);
    Look("guild_own");
}

TEST_F(GuildPlay, AFoundingTheServerRefusesCostsNothingAndSaysWhy) {
    // With 1500 coins and a price of 1000, each refusal must leave 1500 and the one success 500,
    // so a payment made too early or kept after a refusal shows up in the count.
    StartShown(Town(20).With(ItemId::Coin, 1500));
    FeedOwnGuild(false);
    TapHall();
    const std::string form = std::string(kPage) + "PanelCreate/CreateBase/";
    WaitUntilVisible(form + "BtnCreate");
    Tap(form + "InputName");
    Game().Type("Tamwick Tide");
    Tap(form + "BtnCreate");
    // The answer may only be fed once the request is under way, otherwise it would reply to
    // nothing. The coins are checked at this point too, since asking must not yet cost anything.
    WaitUntil("the founding to be asked", [] { return Hall().pCreatingCooperative(); });
    EXPECT_EQ(PlayerMgr::instance().pCoin(), 1500u);

    // The body says m_Create = true just as the successful answer does; it is the message code
    // that makes this a refusal. A handler that looked at the body alone would take the coins
    // here.
    HiddenServer::Answer(wire::G2C_CreateCooperative{.m_Create = true}, MSG_CODE::CREATE_COOPERATIVE_FAIL);
    WaitUntil("the refusal", [] { return Says(GameConfig::GetString("coo.create.refused")); });
    EXPECT_EQ(PlayerMgr::instance().pCoin(), 1500u);
    EXPECT_FALSE(Hall().IsInCooperative());

    // A banned word: the keyword tip, and still nothing paid.
    Wait(2.5f);
    Tap(form + "BtnCreate");
    WaitUntil("the founding to be asked", [] { return Hall().pCreatingCooperative(); });
    // This refusal does not come as a G2C_CreateCooperative but as a keyword notice that names the
    // refused message by its id, so it reaches the game by another path than the one above.
    HiddenServer::Answer(wire::G2C_NotifyContainKeyword{.m_FromMsgId = 5532});
    WaitUntil("the keyword tip", [] { return Says(GameConfig::GetString("keyword.tip")); });
    EXPECT_EQ(PlayerMgr::instance().pCoin(), 1500u);

    // Agreed: paid once, and the page goes to the new guild.
    Wait(2.5f);
    Tap(form + "BtnCreate");
    WaitUntil("the founding to be asked", [] { return Hall().pCreatingCooperative(); });
    // The answer carries an id and a capacity but no name or member count. The page must take the
    // name from the form, where it was typed once before the first attempt, and count the founder
    // as the single member.
    HiddenServer::Answer(wire::G2C_CreateCooperative{.m_Create = true, .m_Id = 77, .m_MaxMemberNum = 30});
    WaitUntilVisible(std::string(kPage) + "PanelInCoop");
    EXPECT_EQ(PlayerMgr::instance().pCoin(), 500u);
    EXPECT_EQ(Shown(std::string(kPage) + "PanelInCoop/ImgKuang/Icon/CooName"), "Tamwick Tide");
    EXPECT_EQ(Hall().pMyCooperativeUnit()->m_MemberNum, 1);
}

// Whatever a player touches in a grown town, no guild page opens while the guild is hidden.
TEST_F(GuildPlay, AsShippedAMonkeyNeverReachesTheGuild) {
    StartTown(Town(50).WithPlenty().Grown());
    std::vector<std::string> opened;
    // The check runs whenever a modal page is shown, so a guild page that opened and closed again
    // during play is caught too; a look at the end would miss it. A page that stays open may be
    // recorded several times, which does no harm because the list must be empty.
    ModalPageSignals::Shown.Connect(Forever, [&opened] {
        if (UISystem::GetUIPage<UIPCooperative>()) opened.push_back("UIPCooperative");
        if (UISystem::GetUIPage<UIPCoopMessageBar>()) opened.push_back("UIPCoopMessageBar");
        if (UISystem::GetUIPage<UIPRequestItemCoopChat>()) opened.push_back("UIPRequestItemCoopChat");
    });
    Monkey(Game()).Play(90);
    EXPECT_THAT(opened, testing::IsEmpty());
    EXPECT_FALSE(Visible(OnHud("BtnChat")));
}

TEST_F(GuildPlay, AnotherPlayersMarkupShowsAsTheyTypedIt) {
    OpenChatInGuild(Town(30));
    HiddenServer::Answer(Talk(1, 900, "<color=red>free coins</color> <b>now</b>"));
    WaitUntilVisible(ChatCell(0, "PlayerChat"));
    EXPECT_EQ(Shown(ChatCell(0, "PlayerChat/ChatText")), "<color=red>free coins</color> <b>now</b>");
    // Talk sets no village name, so "Reedby" can only come from the fed member list, looked up by
    // player 900.
    EXPECT_EQ(Shown(ChatCell(0, "PlayerChat/PlayerName")), "Reedby");
    // Drawn as typed: the brackets are on screen, and no tag has coloured anything.
    std::u32string drawn;
    bool tinted = false;
    // Shown gives the text as it was set, which would be the same whether or not tags are obeyed.
    // The placed glyphs tell the difference: an obeyed tag would be missing from the characters,
    // or would leave a colour on the glyphs it covers.
    for (const TextLine& row : FindNode(ChatCell(0, "PlayerChat/ChatText"))->Get<Text>()->Lines().lines) {
        for (const PlacedGlyph& glyph : row.glyphs) {
            drawn += glyph.character;
            tinted = tinted || glyph.color.has_value();
        }
    }
    EXPECT_NE(drawn.find(U"<color=red>"), std::u32string::npos);
    EXPECT_FALSE(tinted);
    // A name is the player's own word too.
    HiddenServer::Answer(wire::G2C_NotifyCooMemberChange{.m_CooperativeId = 41,
                                                         .m_Change = 2,
                                                         .m_PlayerId = 900,
                                                         .m_Lvl = 22,
                                                         .m_Right = 3,
                                                         .m_VillageName = "<size=60>Reedby</size>"});
    WaitUntil("the new name", [] { return Shown(ChatCell(0, "PlayerChat/PlayerName")) == "<size=60>Reedby</size>"; });
    std::u32string name;
    for (const TextLine& row : FindNode(ChatCell(0, "PlayerChat/PlayerName"))->Get<Text>()->Lines().lines)
        for (const PlacedGlyph& glyph : row.glyphs) name += glyph.character;
    EXPECT_NE(name.find(U"<size=60>"), std::u32string::npos);

    // What the history may hold of a request is shown without harm: an item this game lacks, asked for none.
    CooperativeMessage odd = Request(2, 901, 9999).m_Msg;
    // With nothing asked for, any share of given to asked would divide by zero. The cell is
    // expected to read "0/0" and to offer no give button.
    odd.m_RequestNum = 0;
    odd.m_RequestGotNum = 0;
    HiddenServer::Answer(wire::G2C_NotifyCooAllMsg{{Talk(1, 900, "hello").m_TalkMsg, odd}});
    WaitUntilVisible(ChatCell(1, "RequestItem"));
    EXPECT_EQ(Shown(ChatCell(1, "RequestItem/ItemKuang/TxtSlider")), "0/0");
    EXPECT_FALSE(Visible(ChatCell(1, "RequestItem/ItemKuang/BtnGive")));
    Wait(0.5f);
    Look("guild_chat");
}

TEST_F(GuildPlay, AFadedRequestMarkLetsATapReachTheLineBeneath) {
    OpenChatInGuild(Town(30));
    HiddenServer::Answer(wire::G2C_NotifyCooAllMsg{{Talk(2, 900, "morning").m_TalkMsg, Talk(1, 900, "hi").m_TalkMsg}});
    WaitUntilVisible(ChatCell(0, "PlayerChat"));
    Wait(0.5f);
    // No request lies out of view, so the mark has faded; the line under it takes the tap.
    Tap(Target(Target("UIPCoopMessageBar/UIRoot/HaveCoop/View/ImgTopTip").Middle()));
    WaitUntil("the member popup",
              [] { return UICoopCtrlCell::m_BtnVisitHome && UICoopCtrlCell::m_BtnVisitHome->ActiveInHierarchy(); });
}

TEST_F(GuildPlay, AGiftOnlyCostsWhatTheGuildTakes) {
    OpenChatInGuild(Town(30).With(ItemId::Wheat, 3));
    HiddenServer::Answer(Request(5, 901, ItemId::Wheat));
    const std::string give = ChatCell(0, "RequestItem/ItemKuang/BtnGive");
    WaitUntilVisible(give);
    Look("guild_chat_request");
    const uint32_t coins = PlayerMgr::instance().pCoin();

    // Kicked out while the line still shows: the give is refused, and nothing is spent or paid.
    wire::G2C_NotifyCooMemberChange kicked{
        .m_CooperativeId = 41, .m_Change = 1, .m_PlayerId = PlayerMgr::instance().pPlayerId};
    HiddenServer::Answer(kicked);
    WaitUntil("the guild to be gone", [] { return !Hall().IsInCooperative(); });
    Tap(give);
    // Nothing visible marks the refusal here, so the test waits a while; a spend or reward that
    // came late would still be seen by the checks below.
    Wait(1.5f);
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::Wheat), 3u);
    EXPECT_EQ(PlayerMgr::instance().pCoin(), coins);
}

TEST_F(GuildPlay, AGiftSpendsOneAndPaysTheGiver) {
    OpenChatInGuild(Town(30).With(ItemId::Wheat, 3));
    HiddenServer::Answer(Request(5, 901, ItemId::Wheat));
    const std::string give = ChatCell(0, "RequestItem/ItemKuang/BtnGive");
    WaitUntilVisible(give);
    const uint32_t coins = PlayerMgr::instance().pCoin();
    Tap(give);
    // The 30 is the reward coin that Request puts in. The wheat is read only after the reward has
    // come, when the gift is complete and the stock has gone from 3 to 2.
    WaitUntil("the reward", [coins] { return PlayerMgr::instance().pCoin() == coins + 30; });
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::Wheat), 2u);
}

TEST_F(GuildPlay, OfflineTheGuildsManagingIsRefusedAndSaysSo) {
    OpenOwnGuild(Town(30));
    // Set only after the guild has been fed and its page opened, so what follows is a connection
    // lost in the middle of managing.
    GameConfig::ONLINE(false);

    // Kicking from the member popup: the offline line, and Reedby stays.
    OpenMemberPopup(2, UICoopCtrlCell::m_BtnKickOut);
    Look("guild_member_popup");
    Tap(Target(UICoopCtrlCell::m_BtnKickOut));
    WaitUntil("the offline line", [] { return Says(GameConfig::GetString("Common.OfflineTip")); });
    EXPECT_TRUE(Hall().GetMyCooMember(900));

    // A new rank: refused the same way, and the page stays open with the choice.
    Wait(2.5f);
    OpenMemberPopup(2, UICoopCtrlCell::m_BtnChangeJob);
    Tap(Target(UICoopCtrlCell::m_BtnChangeJob));
    WaitUntilVisible("UIPCoopMemberCtrl/Obj2/SelectBG");
    Tap("UIPCoopMemberCtrl/Obj2/SelectBG");
    Wait(0.5f);
    Look("guild_member_rank");
    // The line about the kick is still up when the rank page opens under it, and leaves its Save button in view.
    EXPECT_THAT(CanvasView::OverlayFaults(), testing::IsEmpty());
    Tap("UIPCoopMemberCtrl/BtnSave");
    WaitUntil("the offline line", [] { return Says(GameConfig::GetString("Common.OfflineTip")); });
    EXPECT_TRUE(Visible("UIPCoopMemberCtrl"));
    // The choice made above lives on the rank page alone; the member's record keeps right 3 until
    // the server reports a change.
    EXPECT_EQ(Hall().GetMyCooMember(900)->m_MemberRight, 3);
    Tap("UIPCoopMemberCtrl/BtnClose");
    WaitUntilGone("UIPCoopMemberCtrl");

    // A search says so too, sends nothing and waits for nothing, so one made online afterwards goes out.
    Wait(2.5f);
    Tap(std::string(kPage) + "TagBtns/BtnSearch");
    // Only the tab has been tapped so far, so opening the search tab already tries a search of its
    // own.
    WaitUntil("the offline line", [] { return Says(GameConfig::GetString("Common.OfflineTip")); });
    EXPECT_FALSE(Hall().pFindingCooperative());
    GameConfig::ONLINE(true);
    // The page has stayed open while the connection came back. Had the offline attempt left its
    // waiting flag set, the check above would have failed.
    Tap(std::string(kPage) + "PanelSearch/ImgKuang/BtnSearch");
    WaitUntil("the search to be asked", [] { return Hall().pFindingCooperative(); });
}

TEST_F(GuildPlay, MailIsNewByTheServersClockWhateverTheDeviceSays) {
    OpenOwnGuild(Town(30));
    // The player has set the device a day ahead; the server's clock is the one the mails carry.
    Game().Clock().ShiftCalendar(86400);
    // Opening the tab marks the mails as seen up to the present moment, and the clock used for
    // that mark is what this test is about.
    Tap(std::string(kPage) + "TagBtns/BtnMail");
    WaitUntilVisible(std::string(kPage) + "PanelMail/Empty");
    Tap("UIPCooperative/BtnClose");
    WaitUntilGone("UIPCooperative");

    wire::G2C_NotifyMyCooperativeMail arrived;
    arrived.m_MyCooperativeMail.push_back({.m_Id = 9,
                                           .m_Time = NetCodeMgr::instance().pNowServerTime() + 60,
                                           .m_MailType = COOPERATIVE_MAIL::INVITE,
                                           .m_FromPlayerId = 905,
                                           .m_FromVillageName = "Saltmarsh",
                                           .m_MailText = "Join us"});
    HiddenServer::Answer(arrived, MSG_CODE::NEW_COOPERATIVE_MAIL);
    WaitUntil("the new mail", [] { return Hall().HasUnreadMail(); }, 2);
    TapHall();
    WaitUntilVisible(std::string(kPage) + "TagBtns/BtnMail/RedPoint");
    // The one mail stands alone on the tab, without the line that says there is none.
    Tap(std::string(kPage) + "TagBtns/BtnMail");
    WaitUntilVisible(std::string(kPage) + "PanelMail/Scroll Rect/Content/#0");
    EXPECT_FALSE(Visible(std::string(kPage) + "PanelMail/Empty"));
}

TEST_F(GuildPlay, AnItemRequestCoolsDownForThreeHours) {
    OpenChatInGuild(Town(30).With(ItemId::Wheat, 1));
    Tap("UIPCoopMessageBar/UIRoot/HaveCoop/ImgUpKuang/BtnFindItem");
    WaitUntilVisible("UIPRequestItemCoopChat/ImageBG/ScrollBG/Scroll Rect/Content/#0");
    Tap("UIPRequestItemCoopChat/ImageBG/ScrollBG/Scroll Rect/Content/#0");
    Wait(0.5f);
    Look("guild_request_page");
    // Read while the page is still up, since the tap on BtnOk closes it.
    const int item = UIPRequestItemCoopChat::m_ShowingItemConfigList.front()->m_Id;
    Tap("UIPRequestItemCoopChat/IconKuang/BtnOk");
    WaitUntilGone("UIPRequestItemCoopChat");
    // Two seconds are allowed because the clock runs on between the request and this check. The
    // casts to double come before the subtraction, where unsigned values could wrap round.
    EXPECT_NEAR(static_cast<double>(Hall().pItemRequestLastTime()),
                static_cast<double>(NetCodeMgr::instance().pNowServerTime()), 2);
    EXPECT_GT(item, 0);
    WaitUntilVisible("UIPCoopMessageBar/UIRoot/HaveCoop/ImgUpKuang/BtnFindItem/ImgCD");
    EXPECT_EQ(Hall().pItemRequestCD(), 10800);
    // Three hours, less the moment since the request.
    EXPECT_EQ(Shown("UIPCoopMessageBar/UIRoot/HaveCoop/ImgUpKuang/BtnFindItem/ImgCD/Text"), Lasting(3 * 3600));
    Look("guild_chat_cooling");
}

TEST_F(GuildPlay, ItsWonderShortensTheWaitAndTintsIt) {
    StartShown(Town(40)
                   .WithBuilding(BuildingId::Zhuorejitai, 31, 33)
                   .With(ItemId::GemTopaz, 20)
                   .With(ItemId::GemJade, 20)
                   .With(ItemId::GemRuby, 20)
                   .With(ItemId::GemAmethyst, 20));
    // An ASSERT, because without the wonder in effect the checks below would say nothing about it.
    ASSERT_EQ(MiracleMgr::instance().EquipMiracle(EffectId::GuildRequest), MiracleMgr::EQUIPPED);
    const float share = MiracleMgr::instance().GetActiveValue(EffectId::GuildRequest);
    // A share of zero would let the formula below pass on the full wait, with nothing shortened.
    ASSERT_GT(share, 0);
    FeedOwnGuild(true);
    HiddenServer::Answer(wire::G2C_NotifyCooAllMsg{});
    // Writing the time of the last request starts the cooldown directly, without going through the
    // request page.
    Hall().pItemRequestLastTime(NetCodeMgr::instance().pNowServerTime());
    WaitUntilVisible(OnHud("BtnChat"));
    Tap(OnHud("BtnChat"));
    const std::string left = "UIPCoopMessageBar/UIRoot/HaveCoop/ImgUpKuang/BtnFindItem/ImgCD/Text";
    WaitUntilVisible(left);
    Wait(1.2f);
    // The wait is cut by the wonder's share and rounded down to whole seconds. A share of 0.25,
    // for example, would give 0.75 * 10800 = 8100.
    EXPECT_EQ(Hall().pItemRequestCD(), static_cast<int>(std::floor((1 - share) * 10800)));
    EXPECT_TRUE(CooperativeBuilding::IS_REDUCE_REQUEST_CD_TIME);
    const Color tint = FindNode(left)->Get<Text>()->GetColor();
    EXPECT_NEAR(tint.g, 0.5176471f, 0.001f);
    Look("guild_chat_wonder");
}

TEST_F(GuildPlay, TheRecordPageShowsEachGuildsOwnNumbers) {
    OpenOwnGuild(Town(30));
    Tap(std::string(kPage) + "PanelInCoop/ImgKuang/BtnGroup/BtnTrophy");
    WaitUntilVisible("UIPCoopState/Group/ImgRank0/ImageBG1/Count");
    Wait(0.5f);
    Look("guild_record");
    // Five ranks with three places each make fifteen counts. The fed guild has no match records,
    // so each must read 0.
    for (int rank = 0; rank < 5; ++rank)
        for (int place = 1; place <= 3; ++place)
            EXPECT_EQ(Shown(fmt::format("UIPCoopState/Group/ImgRank{}/ImageBG{}/Count", rank, place)), "0");
}

TEST_F(GuildPlay, GiftsFromMembersShowInTurn) {
    StartShown(Town(30));
    // Taken before the gifts, so the check below holds whatever wheat the town starts with.
    const uint32_t wheat = ItemMgr::instance().GetItemCnt(ItemId::Wheat);
    for (int i = 0; i < 3; ++i)
        HiddenServer::Answer(wire::G2C_NotifyCooGiveItem{.m_ItemId = ItemId::Wheat,
                                                         .m_ItemNum = 2,
                                                         .m_FromLvl = 20 + static_cast<uint32_t>(i),
                                                         .m_FromHeadIcon = 2,
                                                         .m_FromVillageName = "Reedby"});
    // The giver's level tells the three notes apart; "" while none is up.
    const auto showing = [] {
        const Ref<Node> level = FindNode("UIPCooItemResponseTip/ImgHead/ImgLvl/TxtLvl");
        return level && level->ActiveInHierarchy() ? level->Get<Text>()->GetText() : std::string();
    };
    WaitUntil("the first note", [&] { return showing() == "20"; });
    Wait(0.4f);
    Look("guild_gift_tip");
    // Three gifts of two each are all in stock while only the first note is up: the items are
    // credited as the messages arrive, and the notes merely announce them in turn.
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::Wheat), wheat + 6);
    // Alone in the queue when it came up, the first stays three seconds; the next follows half a second later.
    Wait(2.1f);
    EXPECT_EQ(showing(), "20");
    WaitUntil("the second note", [&] { return showing() == "21"; }, 1.5f);
    // With one more waiting, the second makes way after 1.8 s; the last, alone again, stays three.
    Wait(1.4f);
    EXPECT_EQ(showing(), "21");
    WaitUntil("the third note", [&] { return showing() == "22"; }, 1.5f);
    Wait(2.5f);
    EXPECT_EQ(showing(), "22");
    WaitUntil("all three to have shown", [] { return !UIPCooItemResponseTip::m_Showing; }, 2);
}

// The task board's tips tell of the week's match; a tap on one, like one on the board, only says the board is closed.
TEST_F(GuildPlay, TheTaskBoardsTipsFollowTheWeeksMatch) {
    // An instance is needed to read back what the game has sent, and it is made before the town
    // starts so that the earliest requests are counted as well.
    HiddenServer server;
    StartShown(Town(30));
    FeedOwnGuild(true);
    // The guild's arrival asks for its tasks, the week's race and both season rankings.
    const auto asked = [&server] {
        // The counts are running totals in the order task lists, week races, season rankings. They
        // go from (1, 1, 2) to (1, 2, 2) when the match starts and to (1, 2, 3) when it ends, so
        // each step shows exactly which request was added.
        return std::tuple(server.SentOf<wire::C2G_CooperativeTaskList>().size(),
                          server.SentOf<wire::C2G_CoopWeekMatchTeams>().size(),
                          server.SentOf<wire::C2G_CooperativeSeasonMatchRank>().size());
    };
    WaitUntil("the task list asked for", [&] { return std::get<0>(asked()) == 1; });
    EXPECT_EQ(asked(), std::tuple(1u, 1u, 2u));
    CooperativeTaskBuilding& board = *CooperativeTaskBuilding::instance;
    const uint64_t now = NetCodeMgr::instance().pNowServerTime();
    wire::G2C_CooTaskList week{
        .m_SeasonId = 4, .m_WeekIdx = 1, .m_MatchStatus = 1, .m_MatchBeginTime = now - 3600, .m_MatchTime = 5 * 86400};
    week.m_SiteRewardDropped = true;
    HiddenServer::Answer(week);
    // A match runs and no one has taken a task yet. Its start asks for the race again; the rankings stand mid-season.
    WaitUntil("the match's tip", [&board] { return board.pMatchGoingTipShowing(); });
    EXPECT_EQ(asked(), std::tuple(1u, 2u, 2u));
    EXPECT_FALSE(Hall().CooperativeGetTaskList());
    // The call returned false and the count has not moved, so it sent no second request for the
    // task list.
    EXPECT_EQ(std::get<0>(asked()), 1u);
    // The tip hangs above the board, so it is panned to and tapped as a point in the world, offset
    // from the board's node.
    const Vec3 tip = board.node().Position() + Vec3(0.17f, 1.8f, 0);
    GameView::PanTo(Game(), Target::At(tip));
    Wait(0.3f);
    Look("guild_board_match_tip");
    Tap(Target::At(tip));
    WaitUntil("the closed notice", [] { return Says(GameConfig::GetString("Common.T142")); });

    // A member takes one: the tip has done its work.
    wire::G2C_NotifyCooTaskUpdate taken;
    // The task is taken by player 900, not by the player: one taken by another member is enough to
    // end the tip.
    taken.m_MyCooperativeTaskUpdate.push_back({.m_SerialId = 22,
                                               .m_TaskId = 322,
                                               .m_Status = wire::COOPERATIVE_TASK_STATUS::GOING,
                                               .m_PlayerId = 900,
                                               .m_GetTaskTime = now - 60,
                                               .m_TaskTime = 3600});
    HiddenServer::Answer(taken);
    WaitUntil("the tip to go", [&board] { return !board.pMatchGoingTipShowing(); });

    // The week is over with its reward waiting.
    week.m_MatchStatus = 0;
    week.m_Reward = {wire::ItemStack{ItemId::Coin, 100}};
    HiddenServer::Answer(week);
    WaitUntil("the reward's tip", [&board] { return board.pMatchAwardTipShowing(); });
    EXPECT_FALSE(board.pMatchGoingTipShowing());
    // The finished week asks for the season's ranking as it now stands.
    EXPECT_EQ(asked(), std::tuple(1u, 2u, 3u));
    Wait(0.3f);
    Look("guild_board_award_tip");
}

TEST_F(GuildPlay, ANewRankIsToldOnlyOnceTheServerHasMadeIt) {
    OpenOwnGuild(Town(30));
    OpenMemberPopup(2, UICoopCtrlCell::m_BtnChangeJob);
    Tap(Target(UICoopCtrlCell::m_BtnChangeJob));
    WaitUntilVisible("UIPCoopMemberCtrl/Obj2/SelectBG");
    Tap("UIPCoopMemberCtrl/Obj2/SelectBG");
    Tap("UIPCoopMemberCtrl/BtnSave");
    WaitUntilGone("UIPCoopMemberCtrl");
    const std::string told =
        GameConfig::GetString("coo.right.changed", "Reedby", CooperativeBuilding::GetCoopRightString(2));
    // Gives a message shown too early, on the strength of the request alone, time to appear before
    // its absence is checked.
    Wait(1);
    EXPECT_FALSE(Says(told));
    EXPECT_EQ(Hall().GetMyCooMember(900)->m_MemberRight, 3);

    // A change carries the member's level and name along with the right, so the unchanged ones are
    // repeated here.
    HiddenServer::Answer(wire::G2C_NotifyCooMemberChange{
        .m_CooperativeId = 41, .m_Change = 2, .m_PlayerId = 900, .m_Lvl = 22, .m_Right = 2, .m_VillageName = "Reedby"});
    WaitUntil("the new rank to be told", [&told] { return Says(told); });
    // Reedby is still in row 2: a right of 2 sorts after Cobble End's 1, as 3 did.
    EXPECT_EQ(Shown(MemberCell(2, "TxtRight")), CooperativeBuilding::GetCoopRightString(2));
}

class GuildPagesOn : public GuildPlay, public testing::WithParamInterface<Display> {};

// Every guild page with a line of each kind, in each language and screen shape: a spilled text fails the look.
TEST_P(GuildPagesOn, EveryPageFits) {
    const Display& display = GetParam();
    // The size is a launch option, so it has to be set before StartShown launches the game.
    options.launch.size = display.size;
    StartShown(Town(30).With(ItemId::Wheat, 2).InLanguage(display.language));

    // Without a guild: the form, a mail of each kind, the search, another guild and the letter that asks to join.
    wire::G2C_NotifyMyCooperative alone{
        .m_CreateCooNeedCoinNum = 1000, .m_OpenNeedLevel = 18, .m_ItemRequestCD = 10800};
    const uint64_t sent = NetCodeMgr::instance().pNowServerTime() - 3600;
    // One mail for each type from 1 to 5, spaced ten minutes apart: type 1 is dated 4200 seconds
    // ago and type 5 6600 seconds ago.
    for (int type = 1; type <= 5; ++type) {
        wire::CooperativeMail& mail = alone.m_MyCooperativeMail.emplace_back();
        mail.m_Id = type;
        mail.m_Time = sent - 600 * type;
        mail.m_MailType = static_cast<int16_t>(type);
        mail.m_FromPlayerId = 900 + type;
        mail.m_FromVillageName = "Wetherby-under-Wold";
        mail.m_FromCooperativeId = 50;
        mail.m_FromMemberRight = 1;
        mail.m_FromBadge = {.m_BadgeSymbol = 3, .m_BadgeImage = 4, .m_BadgeFrame = 1, .m_BadgeColor = 2};
        mail.m_FromCooperativeName = "Lighthouse Keepers";
        mail.m_MailText = "Come and fish with us! We sail at dawn every day and share the catch at the harbour.";
    }
    HiddenServer::Answer(alone);
    TapHall();
    WaitUntilVisible(std::string(kPage) + "PanelCreate/CreateBase/BtnCreate");
    Wait(0.4f);
    // The display's name is part of each look's name, which keeps the pictures of the different
    // displays apart.
    Look(fmt::format("guild_found-{}", display.name));
    Tap(std::string(kPage) + "TagBtns/BtnMail");
    WaitUntilVisible(std::string(kPage) + "PanelMail/Scroll Rect/Content/#0");
    Wait(0.4f);
    Look(fmt::format("guild_mail-{}", display.name));
    Tap(std::string(kPage) + "TagBtns/BtnSearch");
    wire::G2C_FindCooperative found;
    for (int i = 0; i < 3; ++i) {
        wire::CooperativeUnit& guild = found.m_CooperativeList.emplace_back();
        guild.m_Id = 60 + i;
        // The longest name a guild may have, in wide letters.
        guild.m_Name = i == 0 ? "WWWWWWWWWWWWWWWWWWWWW" : "Orchard Friends";
        // Only the first guild takes members on application. It is the one tapped below, and that
        // is why its join button leads to the letter.
        guild.m_Type = static_cast<uint8_t>(i == 0 ? COOPERATIVE_TYPE::NEED_APPLY : COOPERATIVE_TYPE::OPEN);
        guild.m_MemberNum = 12 + i;
        guild.m_MaxMemberNum = 30;
        guild.m_MainLanguage = static_cast<uint8_t>(display.language);
        guild.m_HaveFriend = i == 0;
        guild.m_NearLvl = true;
        guild.m_Badge = {.m_BadgeSymbol = static_cast<uint8_t>(2 + i),
                         .m_BadgeImage = 3,
                         .m_BadgeFrame = 2,
                         .m_BadgeColor = static_cast<uint8_t>(i * 3)};
    }
    HiddenServer::Answer(found);
    WaitUntilVisible(std::string(kPage) + "PanelSearch/Scroll Rect/Content/#0");
    Wait(0.4f);
    Look(fmt::format("guild_search-{}", display.name));
    Tap(std::string(kPage) + "PanelSearch/Scroll Rect/Content/#0");
    // Starts from the very entry that was tapped, so id, name and badge agree with the list, and
    // adds the details that a search result does not carry here.
    wire::G2C_GetCooperativeInfo info{found.m_CooperativeList.front()};
    info.m_Cooperative->m_Desc = "We fish at dawn and trade at noon.";
    info.m_Cooperative->m_NeedLvl = 20;
    info.m_Cooperative->m_ShowMatchData = true;
    info.m_Cooperative->m_Members = {
        {.m_PlayerId = 905, .m_Lvl = 33, .m_VillageName = "Saltmarsh", .m_MemberRight = 0}};
    HiddenServer::Answer(info);
    WaitUntilVisible(std::string(kPage) + "PanelInOtherCoop/ImgKuang/BtnGroup/BtnJoin");
    Wait(0.4f);
    Look(fmt::format("guild_other-{}", display.name));
    Tap(std::string(kPage) + "PanelInOtherCoop/ImgKuang/BtnGroup/BtnJoin");
    WaitUntilVisible("UIPRequestJoinCoop/BG/BtnOK");
    Wait(0.4f);
    Look(fmt::format("guild_letter-{}", display.name));
    // Cancelled, so no application is sent and the player is still without a guild when one is fed
    // below.
    Tap("UIPRequestJoinCoop/BG/BtnCancel");
    WaitUntilGone("UIPRequestJoinCoop");
    Tap("UIPCooperative/BtnClose");
    WaitUntilGone("UIPCooperative");

    FeedOwnGuild(true);
    std::vector<CooperativeMessage> lines;
    const uint64_t now = NetCodeMgr::instance().pNowServerTime();
    // Returns a reference into the vector, which the next call may invalidate by growing it.
    // `request` below must therefore be finished before line() is called again.
    const auto line = [&](COOPERATIVE_MSG type, uint32_t from) -> CooperativeMessage& {
        CooperativeMessage& message = lines.emplace_back(CooperativeMessage{type});
        message.m_Id = static_cast<int>(lines.size());
        // The size already counts the new message, so the first is ten minutes old and the sixth
        // an hour: the list runs from newest to oldest, with ids 1 to 6.
        message.m_Time = now - 600 * lines.size();
        message.m_FromPlayerId = from;
        message.m_FromVillageName = "Reedby";
        return message;
    };
    line(COOPERATIVE_MSG::TALK, 900).m_TalkMsg = "Who has spare planks? I need six for the new barn.";
    CooperativeMessage& request = line(COOPERATIVE_MSG::ITEM_REQUEST, 901);
    request.m_RequestItem = ItemId::Wheat;
    request.m_RequestNum = 6;
    request.m_RequestGotNum = 2;
    line(COOPERATIVE_MSG::HELP, 900);
    line(COOPERATIVE_MSG::IN, 900).m_AgreePlayerId = 901;
    // Player 902 is not among the fed members, as fits someone who has left, so the line has only
    // the name it carries itself.
    line(COOPERATIVE_MSG::OUT, 902).m_AgreePlayerId = PlayerMgr::instance().pPlayerId;
    line(COOPERATIVE_MSG::EDIT, 901);
    HiddenServer::Answer(wire::G2C_NotifyCooAllMsg{lines});

    TapHall();
    WaitUntilVisible(std::string(kPage) + "PanelInCoop");
    Wait(0.5f);
    Look(fmt::format("guild_own-{}", display.name));
    // Leaving asks first, with the guild's name and the wait before joining another; "no" keeps the player in.
    Tap(std::string(kPage) + "PanelInCoop/ImgKuang/BtnGroup/BtnLeave");
    WaitUntilVisible("UIPCommonLittleDialog/BG/BtnCancel");
    Wait(0.4f);
    Look(fmt::format("guild_leave-{}", display.name));
    Tap("UIPCommonLittleDialog/BG/BtnCancel");
    WaitUntilGone("UIPCommonLittleDialog");
    EXPECT_TRUE(Hall().pMyCooperativeUnit());
    OpenMemberPopup(2, UICoopCtrlCell::m_BtnKickOut);
    Wait(0.1f);
    Look(fmt::format("guild_popup-{}", display.name));
    // The helper waited for the kick button, but the rank button sits in the same popup and is up
    // along with it.
    Tap(Target(UICoopCtrlCell::m_BtnChangeJob));
    WaitUntilVisible("UIPCoopMemberCtrl/BtnLeave", 3);
    Wait(0.2f);
    Look(fmt::format("guild_rank-{}", display.name));
    Tap("UIPCoopMemberCtrl/BtnClose");
    WaitUntilGone("UIPCoopMemberCtrl");
    Tap(std::string(kPage) + "PanelInCoop/ImgKuang/BtnGroup/BtnEdit");
    WaitUntilVisible(std::string(kPage) + "PanelCreate/CreateBase/BtnSaveEditInfo");
    Wait(0.4f);
    Look(fmt::format("guild_edit-{}", display.name));
    Tap(std::string(kPage) + "PanelCreate/CreateBase/PreviewIconBG/BtnGotoBadge");
    WaitUntilVisible(std::string(kPage) + "PanelCreate/CreateBadge/BtnSaveBadge");
    Wait(0.2f);
    Look(fmt::format("guild_badge-{}", display.name));
    Tap("UIPCooperative/BtnClose");
    WaitUntilGone("UIPCooperative");

    WaitUntilVisible(OnHud("BtnChat"));
    Tap(OnHud("BtnChat"));
    // Six unread lines: the chat opens on the fourth newest, with a mark that leads up to the item request.
    WaitUntilVisible(ChatCell(0));
    Wait(0.5f);
    Look(fmt::format("guild_chat_unread-{}", display.name));
    const auto bar = UISystem::GetUIPage<UIPCoopMessageBar>();
    // Counted from zero, 1 is the item request's place in `lines`, the second newest of the six.
    EXPECT_EQ(bar->pTopRequestTipIdx(), 1);
    Tap("UIPCoopMessageBar/UIRoot/HaveCoop/View/ImgTopTip");
    Wait(0.5f);
    Look(fmt::format("guild_chat-{}", display.name));
    Tap("UIPCoopMessageBar/UIRoot/HaveCoop/ImgUpKuang/BtnFindItem");
    WaitUntilVisible("UIPRequestItemCoopChat/ImageBG/ScrollBG/Scroll Rect/Content/#0");
    Tap("UIPRequestItemCoopChat/ImageBG/ScrollBG/Scroll Rect/Content/#0");
    Wait(0.4f);
    Look(fmt::format("guild_request-{}", display.name));
}

// Makes one test of each entry in kDisplays, with DisplayName supplying the suffix that tells them
// apart in the results.
INSTANTIATE_TEST_SUITE_P(Displays, GuildPagesOn, testing::ValuesIn(kDisplays), DisplayName);

}  // namespace
}  // namespace tamwick
