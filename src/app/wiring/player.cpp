/*
 * Carries changes in the player's record to the places that show or use them. ConnectPlayer binds
 * the player's signals to handlers, which reach the screen and the features through their
 * singletons and keep no state of their own. A restored profile redraws the counters in one go,
 * while coin and diamond changes bring the new balance with a flag that says whether the display
 * should follow.
 */
#include "app/wiring/wiring.h"
#include "features/fishing/fishing_mgr.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/pages/uip_request_item_coop_chat.h"
#include "features/hud/dialogs/village_name_page.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/npc/guests/guest_visitor_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/progression/profile/profile_page.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/gifts/airballoon.h"
#include "features/social/gifts/gift_mgr.h"
#include "foundation/game_config.h"
#include "fx/audio/audio_system.h"
#include "guide_state/tutorial.h"
#include "guides/tutorial/first_session.h"
#include "items/fly/fly_item_root.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "story/chapters.h"
#include "town/building_mgr.h"
#include "town/kinds/signboard.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

void OnProfileRestored() {
    // Cleared before the count is read, so the red point is worked out from the emptied list and
    // not from what an earlier login left.
    FriendMgr::instance().Clear();
    Hud().ShowFriendEntryRedPoint(FriendMgr::instance().GetFriendWaitMyReplyCnt(false));
    const PlayerMgr& player = PlayerMgr::instance();
    UIRootMgr::RefreshCoinUI(player.pCoin());
    UIRootMgr::RefreshDiamondUI(player.pDiamond());
    UIRootMgr::RefreshPopulationNumUI();
    UIRootMgr::RefreshLvlUI();
    UIRootMgr::RefreshExpUI(false);
    UIRootMgr::RefreshWarehouseUI();
    UIRootMgr::RefreshTryShowHeadIcon();
    UIRootMgr::RefreshMineToolNumUI();
    Hud().RefreshStageExpFlag();
    UIRootMgr::PAGE_BARN_ICON->RefreshHeartNumUI();
    UIRootMgr::PAGE_BARN_ICON->RefreshEventTickNumUI();
}

// With refreshUI false the coin display stays as it is, but fishing still hears of the change, so
// its call must remain outside the test.
void OnCoinChanged(uint32_t balance, bool refreshUI) {
    if (refreshUI) {
        // Raised before the refresh, so that RefreshCoinUI already finds the new count.
        ++UIPBarnIconAndFlyItemRoot::PLAYING_COIN_NUM_CHANGE;
        UIRootMgr::RefreshCoinUI(balance);
    }
    FishingMgr::instance().OnCoinChange();
}

// Only the display follows diamonds here, so a silent change can return at once.
void OnDiamondChanged(uint32_t balance, bool refreshUI) {
    if (!refreshUI) return;
    ++UIPBarnIconAndFlyItemRoot::PLAYING_DIAMOND_NUM_CHANGE;
    UIRootMgr::RefreshDiamondUI(balance);
}

void OnVillageNameChanged(const std::string& name) {
    for (const Ref<Signboard>& sign :
         BuildingMgr::instance().GetBuildingListByConfigType<Signboard>(EBuildingConfigType::Name)) {
        sign->RefreshName(name);
    }
    if (const auto profile = UISystem::GetUIPage<UIPBuildingMain>()) profile->RefreshVillageName();
}

void OnKeywordRefused(int fromMsgId) {
    // The cooperative building, if there is one, is asked first whether the refused message was
    // its own. When it answers true the handler stops, so a word refused there does not take back
    // a village rename.
    if (CooperativeBuilding::instance && CooperativeBuilding::instance->OnRecvNotifyContainKeyword(fromMsgId)) return;
    Hud().CreateTipsTextUI(GameConfig::GetString("keyword.tip"));
    UIPVillageName::TakeBackRename();
}

void BeginNewbieGuide() {
    // When the guide cannot begin, Graduate runs instead and none of the steps below is taken.
    if (!FirstSession::CanBegin()) return FirstSession::Graduate();
    GuideOrderListCenterMgr::pWasBeginGuide = true;
    Hud().HideAllBottomBtns();
    Chapters::Begin("1");
    BubbleTipMgr::instance().ClearAllBubbleTip();
    if (const Ref<Airballoon> chest = GiftMgr::instance().pSelfHomeAirballoon()) chest->HideSelf();
    // Set last, after chapter 1 has begun: whatever Chapters::Begin runs at once finds the order
    // list's flag already set, but not yet this one from here.
    GuideMgr::pWasBeginGuide = true;
}

void SwitchAudio(bool music, bool sound) {
    AudioSystem::instance().SetMusicOn(music);
    AudioSystem::instance().SetSoundOn(sound);
}

}  // namespace

void Wiring::ConnectPlayer() {
    PlayerMgr& player = PlayerMgr::instance();
    player.SettingsChanged.Connect(&NetCodeMgr::instance(), &NetCodeMgr::BeginUploadClientSettings);
    player.AudioSwitched.Connect(Forever, SwitchAudio);
    player.ProfileRestored.Connect(Forever, OnProfileRestored);
    player.CoinChanged.Connect(Forever, OnCoinChanged);
    player.DiamondChanged.Connect(Forever, OnDiamondChanged);
    player.VillageNameChanged.Connect(Forever, OnVillageNameChanged);
    player.KeywordRefused.Connect(Forever, OnKeywordRefused);
    player.NewbieGuideBegun.Connect(Forever, BeginNewbieGuide);
    // A member's gift is the player's at once, whatever room the barn has; the note only tells of it.
    player.CooItemGiven.Connect(Forever, [](const CooGiveItem& gift) {
        ItemMgr::instance().AddItem(gift.m_ItemId, gift.m_ItemNum, true, true);
        UIPCooItemResponseTip::ShowWithData(gift.m_FromHeadIcon, static_cast<uint32_t>(gift.m_FromLvl),
                                            gift.m_FromVillageName, gift.m_ItemId, gift.m_ItemNum);
    });
    player.CopyingOtherPlayer.Connect(Forever, [] { TrainMgr::instance().ClearAllAdvUnit(); });
    player.CopyingOtherPlayer.Connect(Forever, [] { GuestVisitorMgr::instance().ClearAllGuestVisitUnit(); });

    GameConfig::OfflineTipWanted.Connect(Forever, [] { UISystem::pFloatTips().ShowFixedLine_GT("Common.OfflineTip"); });
}

}  // namespace tamwick
