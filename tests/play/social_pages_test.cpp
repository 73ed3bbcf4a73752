#include "engine/platform/screen.h"
#include "engine/world/camera.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/gifts/airballoon.h"
#include "features/social/gifts/gift_mgr.h"
#include "features/social/tree/giving_tree_mgr.h"
#include "foundation/ids.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "protocol/net_message.h"
#include "support/hud_paths.h"
#include "support/languages.h"
#include "support/play.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"

namespace tamwick {
namespace {

using wire::MSG_CODE;

// Every page and overlay of friends, gifts and the giving tree, in each language, with rows whose names are long:
// no text may spill out of its box.
class SocialPagesIn : public Play, public testing::WithParamInterface<Language> {
protected:
    static void Row(uint32_t id, uint8_t state, std::string name, uint64_t helped = 0, uint32_t level = 9) {
        wire::G2C_FriendUnit answer;
        answer.m_Friend = {.m_FriendId = id,
                           .m_Lvl = level,
                           .m_State = state,
                           .m_HeadIcon = static_cast<int16_t>(id % 6 + 1),
                           .m_HelpMeTime = helped,
                           .m_VillageName = std::move(name)};
        FriendMgr::instance().OnRecvFriendUnit({.mMsgId = wire::MSG_ID::FRIEND_UNIT, .mResultCode = MSG_CODE::SUCCESS},
                                               answer);
    }
    // Brings a thing of the town to the middle of the screen, as a player would by dragging.
    void Centre(const Ref<Node>& node) {
        CameraCtrl& camera = CameraCtrl::instance();
        Vec3 aim = node->Position();
        const Vec3 view = camera.pCamera() ? camera.pCamera()->NodeRef()->Forward() : Vec3(0, -1, 0);
        if (view.y < 0) aim += view * (aim.y / -view.y);
        camera.MoveTo(aim, ECamMoveMethod::Linear, camera.GetCurrZoomFactor(), 0);
        Wait(0.3f);
    }
    void Shoot(std::string_view what) { Look(what); }
};

TEST_P(SocialPagesIn, FriendsGiftsAndTheTreeFit) {
    options.locale = GetParam().locale;
    StartTown(Town(20).InLanguage(GetParam().language));
    Row(501, FriendUnitData::Friend, "Willowmere-under-the-Hill", 1'700'000'000, 123);
    Row(502, FriendUnitData::Friend, "Oakby");
    Row(503, FriendUnitData::Asking, "Brackenford Green");
    Row(504, FriendUnitData::Asked, "Little Puddleton-on-Sea");
    Row(505, FriendUnitData::Stranger, "Fernhollow", 1'700'000'100);
    wire::G2C_StrangerList strangers{.m_LastRefreshTi = NetCodeMgr::instance().pNowServerTime(), .m_RefreshFreq = 300};
    strangers.m_StrangerList.push_back({.m_FriendId = 506, .m_Lvl = 14, .m_VillageName = "Thistledown Marsh"});
    strangers.m_StrangerList.push_back({.m_FriendId = 507, .m_Lvl = 31, .m_VillageName = "Ashcombe"});
    FriendMgr::instance().OnRecvStrangerList(strangers);
    FriendMgr::instance().SetNeedsHelp(502, true);

    Tap(OnHud("BtnFriendEntry"));
    WaitUntilVisible("UIPFriend/ImgClose");
    Wait(0.5f);
    Shoot("requests");
    // The new friends brought an achievement, whose notice lies over the tabs for a moment.
    WaitUntilGone("UIPAchiCollectableTip/BG", 15);
    for (const auto& [button, name] : {std::pair{"Btn1", "help"}, std::pair{"Btn3", "friends"},
                                       std::pair{"Btn4", "strangers"}, std::pair{"Btn5", "helpers"}}) {
        Tap(fmt::format("UIPFriend/TagBtns/{}", button));
        Wait(0.5f);
        Shoot(name);
    }
    Tap("UIPFriend/TagBtns/Btn3");
    Wait(0.3f);
    Tap("UIPFriend/ImgBg/Scroll Rect/Content/#1/ImgClose");
    WaitUntilVisible("UIPDeleteFriend/BtnDelete");
    Wait(0.5f);
    Shoot("delete");
    Tap("UIPDeleteFriend/ImgClose");
    WaitUntilGone("UIPDeleteFriend/BtnDelete");
    Tap("UIPFriend/BtnInvite");
    WaitUntilVisible("UIPInviteFriend/BtnInvite");
    Tap("UIPInviteFriend/InputField");
    Game().Type("q7x2k9p");
    Wait(0.5f);
    Shoot("invite");
    Tap("UIPInviteFriend/ImgClose");
    WaitUntilGone("UIPInviteFriend/BtnInvite");
    // A gift (which the game's own server turns down: it has never heard of this friend), and the gift box, which
    // explains itself while held.
    Tap("UIPFriend/ImgBg/Scroll Rect/Content/#2/BtnOK");
    Wait(0.5f);
    Shoot("gift-sent");
    Game().Press("UIPFriend/ImgGiftBg");
    Wait(0.6f);
    Shoot("gift-box-brief");
    Game().Lift();
    Wait(4);
    Tap("UIPFriend/ImgClose");
    WaitUntilGone("UIPFriend/ImgClose");

    // A friend's gift floats in; a tap pays it and names its sender.
    wire::G2C_NotifyGift gift;
    gift.m_GiftList.push_back({.m_SerialId = 1'900'000'000,
                               .m_FromPlayerId = 501,
                               .m_FromHeadResIcon = 4,
                               .m_FromVillageName = "Willowmere-under-the-Hill"});
    GiftMgr::instance().OnRecvNotifyGift(gift);
    const Ref<Airballoon> balloon = GiftMgr::instance().pGiftAirballoonList().at(0);
    Centre(balloon->NodeRef());
    Shoot("gift-balloon");
    Tap(Target(balloon->NodeRef()->Child(0)));
    Wait(0.4f);
    Shoot("gift-collected");
    Wait(3);

    // The lucky chest of the own town.
    if (const Ref<Airballoon> chest = GiftMgr::instance().pSelfHomeAirballoon()) {
        Centre(chest->NodeRef());
        Shoot("lucky-chest-balloon");
        Tap(Target(chest->NodeRef()->Child(0)));
        WaitUntilVisible("UIPItemsInChest");
        Wait(0.6f);
        Shoot("lucky-chest");
        Wait(2);
        Tap(Vec2(Screen::Size()) / 2.f);
        WaitUntilGone("UIPItemsInChest");
    }

    // The giving tree: its mode with the level bar and the fruits' growth, a growing fruit's speed-up, the info page.
    GivingTreeMgr& tree = GivingTreeMgr::instance();
    BuildingMgr::instance().pBuildingSelect(BuildingMgr::instance().GetBuildingByConfigId(BuildingId::GivingTree));
    WaitUntilVisible("UIPGivingTreeView/BtnExit");
    Wait(0.6f);
    Shoot("tree-mode");
    tree.ClickKernel(tree.pGivingKernelList().at(0)->m_Data.m_Pos);
    Wait(0.6f);
    Shoot("tree-speed-up");
    Tap(Target(tree.pTreeProgressUI()->Find("ImgHeart")));
    WaitUntilVisible("UIPGivingTreeInfo/BtnClose");
    Wait(0.6f);
    Shoot("tree-info");
    Tap("UIPGivingTreeInfo/BtnClose");
    WaitUntilGone("UIPGivingTreeInfo/BtnClose");
    Skip(4 * 3600);
    Wait(1);
    Shoot("tree-ripe");
    tree.ClickKernel(tree.pGivingKernelList().at(0)->m_Data.m_Pos);
    Wait(0.8f);
    Shoot("tree-ripe-fruit");
}

INSTANTIATE_TEST_SUITE_P(Play, SocialPagesIn, testing::ValuesIn(kLanguages), LanguageName);

}  // namespace
}  // namespace tamwick
