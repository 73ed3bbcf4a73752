#include "drive/game_view.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/pages/uip_cooperative.h"
#include "features/hud/dialogs/lock_page.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "protocol/net_message.h"
#include "support/hidden_server.h"
#include "support/hud_paths.h"
#include "support/play.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using wire::MSG_CODE;

constexpr const char* kPage = "UIPCooperative/ImgRoot/";

class GuildPlay : public Play {
protected:
    void TearDown() override {
        CooperativeBuilding::LOCK = true;
        Play::TearDown();
    }

    static CooperativeBuilding& Hall() { return *CooperativeBuilding::instance; }

    void TapHall() {
        const Target hall(Hall().node().Child(0));
        GameView::PanTo(Game(), hall);
        Tap(hall);
    }

    // The server's word on the player's guild: none, or one with the player as president and two members more.
    static void FeedOwnGuild(bool inGuild) {
        wire::G2C_NotifyMyCooperative notice{
            .m_CreateCooNeedCoinNum = 1000, .m_OpenNeedLevel = 18, .m_ItemRequestCD = 10800, .m_CooCoin = 120};
        if (inGuild) {
            wire::CooperativeUnit& guild = notice.m_MyCooperativeUnit.emplace();
            guild.m_Id = 41;
            guild.m_Name = "Harbour Hands";
            guild.m_Desc = "Early risers welcome";
            guild.m_Code = "HH41";
            guild.m_MaxMemberNum = 30;
            guild.m_MainLanguage = 3;
            guild.m_NeedLvl = 20;
            guild.m_Badge = {.m_BadgeSymbol = 4, .m_BadgeImage = 2, .m_BadgeFrame = 2, .m_BadgeColor = 5};
            const uint32_t me = PlayerMgr::instance().pPlayerId;
            guild.m_Members = {{.m_PlayerId = 900, .m_Lvl = 22, .m_VillageName = "Reedby", .m_MemberRight = 3},
                               {.m_PlayerId = me, .m_Lvl = 50, .m_VillageName = "Mine", .m_MemberRight = 0},
                               {.m_PlayerId = 901, .m_Lvl = 31, .m_VillageName = "Cobble End", .m_MemberRight = 1}};
        }
        HiddenServer::Answer(notice);
    }

    static std::string MemberCell(int idx, std::string_view child) {
        return fmt::format("{}PanelInCoop/Scroll Rect/Content/#{}/{}", kPage, idx, child);
    }
};

TEST_F(GuildPlay, AsShippedTheHallOnlySaysItIsClosed) {
    StartTown(Town(50));
    EXPECT_FALSE(Visible(OnHud("BtnChat")));
    TapHall();
    WaitUntil("the closed tip", [] { return Says(GameConfig::GetString("Common.T142")); });
    Wait(0.5f);
    EXPECT_FALSE(UISystem::GetUIPage<UIPCooperative>());
    EXPECT_FALSE(UISystem::GetUIPage<UIPLockPage>());
}

TEST_F(GuildPlay, WithTheGuildOpenTheHallWaitsForItsLevel) {
    CooperativeBuilding::LOCK = false;
    StartTown(Town(17));
    TapHall();
    WaitUntilVisible("UIPLockPage");
    EXPECT_FALSE(UISystem::GetUIPage<UIPCooperative>());
    Wait(1);
    Look("guild_locked");
}

TEST_F(GuildPlay, AtItsLevelTheHallOpensOnTheFormAndThenOnTheOwnGuild) {
    CooperativeBuilding::LOCK = false;
    StartTown(Town(18));
    FeedOwnGuild(false);
    TapHall();
    WaitUntilVisible(std::string(kPage) + "PanelCreate/CreateBase/BtnCreate");
    EXPECT_EQ(UIPCooperative::m_ShowingLabel, 1);
    Wait(1);
    Look("guild_found");

    FeedOwnGuild(true);
    WaitUntilVisible(std::string(kPage) + "PanelInCoop");
    EXPECT_EQ(Shown(std::string(kPage) + "PanelInCoop/ImgKuang/Icon/CooName"), "Harbour Hands");
    EXPECT_EQ(Shown(std::string(kPage) + "PanelInCoop/ImgKuang/InfoGroup/Info_MemCnt/Text2"), "3/30");
    // The president first, then the vice president, then the members.
    EXPECT_EQ(Shown(MemberCell(1, "TxtName")), "Cobble End");
    EXPECT_EQ(Shown(MemberCell(2, "TxtName")), "Reedby");
    EXPECT_EQ(Hall().pCooCoin(), 120u);
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::CoopCoin), 120u);
    Wait(1);
    Look("guild_own");
}

TEST_F(GuildPlay, AFoundingTheServerRefusesCostsNothingAndSaysWhy) {
    CooperativeBuilding::LOCK = false;
    StartTown(Town(20).With(ItemId::Coin, 1500));
    FeedOwnGuild(false);
    TapHall();
    const std::string form = std::string(kPage) + "PanelCreate/CreateBase/";
    WaitUntilVisible(form + "BtnCreate");
    Tap(form + "InputName");
    Game().Type("Tamwick Tide");
    Tap(form + "BtnCreate");
    WaitUntil("the founding to be asked", [] { return Hall().pCreatingCooperative(); });
    EXPECT_EQ(PlayerMgr::instance().pCoin(), 1500u);

    HiddenServer::Answer(wire::G2C_CreateCooperative{.m_Create = true}, MSG_CODE::CREATE_COOPERATIVE_FAIL);
    WaitUntil("the refusal", [] { return Says(GameConfig::GetString("coo.create.refused")); });
    EXPECT_EQ(PlayerMgr::instance().pCoin(), 1500u);
    EXPECT_FALSE(Hall().IsInCooperative());

    // A banned word: the keyword tip, and still nothing paid.
    Wait(2.5f);
    Tap(form + "BtnCreate");
    WaitUntil("the founding to be asked", [] { return Hall().pCreatingCooperative(); });
    HiddenServer::Answer(wire::G2C_NotifyContainKeyword{.m_FromMsgId = 5532});
    WaitUntil("the keyword tip", [] { return Says(GameConfig::GetString("keyword.tip")); });
    EXPECT_EQ(PlayerMgr::instance().pCoin(), 1500u);

    // Agreed: paid once, and the page goes to the new guild.
    Wait(2.5f);
    Tap(form + "BtnCreate");
    WaitUntil("the founding to be asked", [] { return Hall().pCreatingCooperative(); });
    HiddenServer::Answer(wire::G2C_CreateCooperative{.m_Create = true, .m_Id = 77, .m_MaxMemberNum = 30});
    WaitUntilVisible(std::string(kPage) + "PanelInCoop");
    EXPECT_EQ(PlayerMgr::instance().pCoin(), 500u);
    EXPECT_EQ(Shown(std::string(kPage) + "PanelInCoop/ImgKuang/Icon/CooName"), "Tamwick Tide");
    EXPECT_EQ(Hall().pMyCooperativeUnit()->m_MemberNum, 1);
}

}  // namespace
}  // namespace tamwick
