/*
 * Hands notices of tree help and thank mail straight to the managers that take them, inside a
 * started town, and checks what is kept, what is dropped and what a restored save brings back.
 * Serials decide whether a help or a mail is new, so some are sent twice on purpose. The last test
 * follows the mails on to their page and into the player's hearts.
 */
#include "drive/game_view.h"
#include "features/production/plants/fruit_tree.h"
#include "features/progression/profile/town_hall.h"
#include "features/social/help/help_patch_mgr.h"
#include "features/social/help/help_tree_grow_mgr.h"
#include "features/social/mail/thank_mail_mgr.h"
#include "features/social/mail/thank_mail_page.h"
#include "foundation/basic_config.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "support/play.h"
#include "town/building/building.h"
#include "town/building_mgr.h"

namespace tamwick {
namespace {

using wire::HelpType;

// Two ids, because the tests tell a later helper from an earlier one, and one friend's allowance
// from another's, by them.
constexpr uint32_t kQuinn = 5000, kRio = 6000;

class HelpAndThanks : public Play {
protected:
    // Gives the first apple tree in the building list, or an empty reference if there is none, so
    // a caller asserts it before reading pId.
    static Ref<Building> AppleTree() {
        for (const Ref<Building>& building : BuildingMgr::instance().GetBuildingList()) {
            if (building->pConfig().m_Id == BuildingId::AppleTree) return building;
        }
        return {};
    }
    static wire::HelpPatchUnit TreeHelp(int32_t serial, uint32_t from, uint32_t tree) {
        return {.m_SerialId = serial,
                .m_FromPlayerId = from,
                .m_FromHeadResIcon = 4,
                .m_FromVillageName = "Quinnsby",
                .m_HelpType = HelpType::Tree,
                .m_TreeBuildingId = tree};
    }
    // One mail for each serial, all from kQuinn; an empty list gives a notice without mails, which
    // must add nothing.
    static wire::G2C_NotifyThankMail Mails(std::initializer_list<int32_t> serials) {
        wire::G2C_NotifyThankMail notice;
        for (const int32_t serial : serials) {
            notice.m_ThankMailList.push_back(
                {.m_SerialId = serial, .m_MailType = 1, .m_FromPlayerId = kQuinn, .m_FromVillageName = "Quinnsby"});
        }
        return notice;
    }
};

TEST_F(HelpAndThanks, TreeHelpIsTakenOnceByItsSerialAndShowsTheLaterHelperOnTheTree) {
    StartTown(Town(12));
    const Ref<Building> tree = AppleTree();
    ASSERT_TRUE(tree);
    HelpPatchMgr& patches = HelpPatchMgr::instance();
    // The serials count on from what the manager has already reached, so all three are new to it.
    const int before = patches.pCurrHelpPatchSerialId();
    patches.OnRecvNotifyHelpPatch({{TreeHelp(before + 1, kQuinn, tree->pId), TreeHelp(before + 2, kRio, tree->pId),
                                    TreeHelp(before + 3, kRio, 999999)}});
    // Were the old serial taken again, kQuinn would replace kRio as the tree's helper and the
    // check of m_FromPlayerId below would fail.
    patches.OnRecvNotifyHelpPatch({{TreeHelp(before + 1, kQuinn, tree->pId)}});  // Delivered again.
    // The serial moves past the third help too, though its tree is not there: such help is used
    // up, not kept waiting.
    EXPECT_EQ(patches.pCurrHelpPatchSerialId(), before + 3);
    EXPECT_TRUE(patches.pHelpPatchList().empty());
    const auto& received = HelpTreeGrowMgr::instance().pTreeHelpInfoList();
    ASSERT_EQ(received.size(), 1u);  // One record for the tree, none for a tree that is not there.
    EXPECT_EQ(received[0]->m_FromPlayerId, kRio);

    // A second restore in one run starts from empty.
    PlayerDataFromLocal saved = GameDataLocalStorge::instance().pData();
    HelpTreeGrowMgr::instance().WriteTo(saved);
    HelpTreeGrowMgr::instance().InitFromData(saved);
    HelpTreeGrowMgr::instance().InitFromData(saved);
    // Were records added to those already held, the two restores would leave three here.
    EXPECT_EQ(HelpTreeGrowMgr::instance().pTreeHelpInfoList().size(), 1u);
}

TEST_F(HelpAndThanks, GivenTreeHelpCountsForEachFriendAndStartsAgainOnANewDay) {
    StartTown(Town(12));
    HelpTreeGrowMgr& trees = HelpTreeGrowMgr::instance();
    for (int i = 0; i < BasicConfigMgr::MAX_HELP_NUM; ++i) trees.AddToHelpTreeGrow(kQuinn);
    EXPECT_EQ(trees.GetToHelpTreeGrowLeftCnt(kQuinn), 0);
    EXPECT_EQ(trees.GetToHelpTreeGrowLeftCnt(kRio), BasicConfigMgr::MAX_HELP_NUM);
    // 86,400 s are 24 hours, so the date changes whatever the hour at which the test began.
    Skip(86'400);
    Wait(3);
    EXPECT_EQ(trees.GetToHelpTreeGrowLeftCnt(kQuinn), BasicConfigMgr::MAX_HELP_NUM);
}

TEST_F(HelpAndThanks, ThankMailsAreTakenOnceWithTheirHeartsKeptAndCollectedTogether) {
    StartTown(Town(12));
    ThankMailMgr& mails = ThankMailMgr::instance();
    mails.OnRecvNotifyThankMail(Mails({7, 8}));
    mails.OnRecvNotifyThankMail(Mails({8}));
    mails.OnRecvNotifyThankMail(Mails({}));
    // This mail comes by a call of its own, with a type but no serial, and makes the third after 7
    // and 8.
    mails.OnRecvSysFriendThankMail(ThankMailMgr::kSysFriendMailType);
    ASSERT_EQ(mails.pThankMailList().size(), 3u);
    int hearts = 0;
    for (const ThankMailUnit& mail : mails.pThankMailList()) {
        // The notices set no heart number, so the test can only check the bounds and add up what
        // each mail was given.
        EXPECT_GE(mail.m_HeartNum, BasicConfigMgr::MIN_HEART_REWARD);
        EXPECT_LE(mail.m_HeartNum, BasicConfigMgr::MAX_HEART_REWARD);
        hearts += mail.m_HeartNum;
    }
    EXPECT_EQ(ThankMailMgr::GetFromVillageName(mails.pThankMailList()[2]), GameConfig::GetString("Sys.Friend.Name"));

    // Kept by the save, restored twice in one run: the same mails, once.
    PlayerDataFromLocal saved = GameDataLocalStorge::instance().pData();
    mails.WriteTo(saved);
    mails.InitFromData(saved);
    mails.InitFromData(saved);
    EXPECT_EQ(mails.pThankMailList().size(), 3u);
    // The sum is the one taken before the save, so the hearts came back with their mails instead
    // of being drawn anew.
    EXPECT_EQ(mails.CollectAll(), hearts);
    EXPECT_TRUE(mails.pThankMailList().empty());
}

TEST_F(HelpAndThanks, TheMailPageTurnsItsCardsCollectsEveryHeartAndShowsMailThatComesWhileOpen) {
    StartTown(Town(12));
    ThankMailMgr& mails = ThankMailMgr::instance();
    mails.OnRecvNotifyThankMail(Mails({7, 8}));
    const Ref<TownHall> hall = TownHall::Find();
    ASSERT_TRUE(hall);
    ASSERT_TRUE(hall->pThankMailTip());
    GameView::PanTo(Game(), hall->pThankMailTip());
    Tap(hall->pThankMailTip());
    WaitUntilVisible("UIPThankMail/ImgRoot/BtnCollect");
    EXPECT_EQ(Shown("UIPThankMail/ImgRoot/MailList/ImgMail1/TxtFrom"), "Quinnsby");
    EXPECT_EQ(Shown("UIPThankMail/ImgRoot/MailList/ImgMail1/TxtNum"), GameConfig::GetString("Common.T55", 2));
    Wait(0.5f);
    Look("UIPThankMail");
    // The front card goes to the back, and the next one shows the second mail.
    Tap("UIPThankMail/ImgRoot/MailList");
    Wait(1);
    EXPECT_TRUE(Visible("UIPThankMail/ImgRoot/MailList/ImgMail2/TxtFrom"));

    const uint32_t hearts = PlayerMgr::instance().pHeartNum;
    int waiting = 0;
    // Summed before the tap, since collecting empties the list.
    for (const ThankMailUnit& mail : mails.pThankMailList()) waiting += mail.m_HeartNum;
    Tap("UIPThankMail/ImgRoot/BtnCollect");
    Wait(1);
    EXPECT_EQ(PlayerMgr::instance().pHeartNum, hearts + static_cast<uint32_t>(waiting));
    EXPECT_TRUE(Visible("UIPThankMail/ImgRoot/ImgNone"));

    mails.OnRecvNotifyThankMail(Mails({9}));
    Wait(0.5f);
    EXPECT_TRUE(Visible("UIPThankMail/ImgRoot/BtnCollect"));
    // The tap on the list left ImgMail2 in front, and the new mail is expected on that card, with
    // a count of 1.
    EXPECT_EQ(Shown("UIPThankMail/ImgRoot/MailList/ImgMail2/TxtNum"), GameConfig::GetString("Common.T55", 1));
}

}  // namespace
}  // namespace tamwick
