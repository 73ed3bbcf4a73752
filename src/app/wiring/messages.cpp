/*
 * Connects the server's messages to the parts of the game that act on them. ConnectMessages sets
 * the clock source, gives the dispatcher its lookup functions and then registers a route for each
 * message type in the shared ReceiveDispatcher. The handlers are thin: most pass the message, at
 * times with its packet head, to a manager singleton or to a building. A building is reached
 * through a pointer that may be null, and its message is then dropped unless the handler also has
 * a manager to tell.
 */
#include "app/wiring/wiring.h"
#include "features/events/event_game_building.h"
#include "features/events/ticket_maker_building.h"
#include "features/expedition/science_station_building.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/tasks/cooperative_task_building.h"
#include "features/hud/settings/account_link.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/market/marketer_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/production/animals/bee_factory.h"
#include "features/progression/achievements/achievement_mgr.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/gifts/gift_mgr.h"
#include "features/social/help/help_patch_mgr.h"
#include "features/social/mail/thank_mail_mgr.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "items/item_mgr.h"
#include "net/game_session.h"
#include "net/net_code_mgr.h"
#include "net/receive_dispatcher.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "protocol/records/guild.h"
#include "protocol/records/guild_tasks.h"
#include "protocol/records/pastimes.h"
#include "protocol/records/player_data.h"
#include "protocol/records/progress.h"
#include "protocol/records/social.h"
#include "protocol/records/trade.h"
#include "town/building_mgr.h"

namespace tamwick::Wiring {
namespace {

using namespace wire;

// Sorts a building, given by type and level, into the form of production that the dispatcher's
// productionForm lookup reports. A lookup that has not been supplied, a building it does not know
// and a kind with no case below all end in None.
ProductionForm ProductionFormOf(int type, int level) {
    const auto& buildingKind = GameDataLocalStorge::Lookups.buildingKind;
    // An unset buildingKind gives nullopt, the same as a building it has no kind for, so the two
    // need no separate handling.
    const auto kind = buildingKind ? buildingKind(type, level) : std::nullopt;
    // No answer is turned into the kind None, which has no case of its own and so reaches the
    // default.
    switch (kind.value_or(EBuildingConfigType::None)) {
        using enum EBuildingConfigType;
        // The six labels down to Bacca share one return: Smelting and Tree both give SharedTimer,
        // while Bee gives TimerPerSlot.
        case CommonFactory:
        case Smelting:
        case FishHuntingTool:
        case Farmland:
        case Tree:
        case Bacca: return ProductionForm::SharedTimer;
        case CommonFeed:
        case Bee: return ProductionForm::TimerPerSlot;
        case Flower: return ProductionForm::Flowers;
        case BlockArea: return ProductionForm::BlockArea;
        default: return ProductionForm::None;
    }
}

// Fills the dispatcher's own Lookups through the reference; a copy would leave the dispatcher
// without them.
void SupplyTables(Lookups& lookups) {
    // GetString is called with a key alone here and with a key and a number below, so each lambda
    // settles which form its lookup stands for. The text is fetched when the lookup is used, not
    // when it is supplied.
    lookups.text = [](const std::string& key) { return GameConfig::GetString(key); };
    lookups.textWith = [](const std::string& key, int argument) { return GameConfig::GetString(key, argument); };
    lookups.productionForm = ProductionFormOf;
}

// The dispatcher routes the login answer, the heartbeat, the village name and the logout itself; the player's data and
// visits go by restore.cpp, since a damaged save's town waits for the server's copy.
void RouteMessagesThatTravel(ReceiveDispatcher& dispatcher) {
    // Handlers come in two shapes: some take the packet head as well as the message, as here, and
    // others take the message alone. Which one is written depends on what the receiving method
    // asks for.
    dispatcher.Route<G2C_FriendUnit>([](const PacketHead& head, const G2C_FriendUnit& answer) {
        FriendMgr::instance().OnRecvFriendUnit(head, answer);
    });
    dispatcher.Route<G2C_StrangerList>(
        [](const G2C_StrangerList& list) { FriendMgr::instance().OnRecvStrangerList(list); });
    // Just the message id is passed on; PlayerMgr does not see the rest of the notice.
    dispatcher.Route<G2C_NotifyContainKeyword>([](const G2C_NotifyContainKeyword& notice) {
        PlayerMgr::instance().OnRecvNotifyContainKeyword(notice.m_FromMsgId);
    });
    // The UI block is cleared after AccountLink has dealt with the answer, so the screen stays
    // blocked until then. It is cleared whatever the answer says, since this handler does not look
    // into it.
    dispatcher.Route<G2C_Reconnect>([](const PacketHead& head, const G2C_Reconnect& answer) {
        AccountLink::OnRecvReconnect(head, answer);
        GameSession::instance().ClearReconnectUIBlock();
    });
    dispatcher.Route<G2C_NotifyLikeNum>(
        [](const G2C_NotifyLikeNum& notice) { ThankMailMgr::instance().OnRecvNotifyLikeNum(notice); });
    dispatcher.Route<G2C_NotifyGift>(
        [](const G2C_NotifyGift& notice) { GiftMgr::instance().OnRecvNotifyGift(notice); });
    // Two parties hear of the change. The guild building is told if it exists, and FriendMgr in
    // either case, so a friend's new details arrive even without a guild building.
    dispatcher.Route<G2C_NotifyPlayerBaseChange>([](const G2C_NotifyPlayerBaseChange& notice) {
        if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvNotifyPlayerBaseChange(notice);
        FriendMgr::instance().OnRecvNotifyPlayerBaseChange(notice);
    });
    dispatcher.Route<G2C_NotifyHelpPatch>(
        [](const G2C_NotifyHelpPatch& notice) { HelpPatchMgr::instance().OnRecvNotifyHelpPatch(notice); });
    dispatcher.Route<G2C_NotifyOtherTrainLoad>(
        [](const G2C_NotifyOtherTrainLoad& notice) { TrainMgr::instance().OnNoticyOtherTrainLoad(notice); });
    dispatcher.Route<G2C_NotifyOtherBoatOrderLoad>(
        [](const G2C_NotifyOtherBoatOrderLoad& notice) { BoatOrderMgr::instance().OnNoticyOtherBoatLoad(notice); });
    dispatcher.Route<G2C_NotifyThankMail>(
        [](const G2C_NotifyThankMail& notice) { ThankMailMgr::instance().OnRecvNotifyThankMail(notice); });
    // Registered without a handler: the dispatcher knows the type, but no code here acts on its
    // content.
    dispatcher.Route<G2C_ExpeditionStart>();
    // With the station present, the whole notice goes to it. Without it, the player's need for
    // help is still noted in FriendMgr, so the notice is not lost. The flag arrives as a number,
    // and anything but 0 counts as true.
    dispatcher.Route<G2C_NotifyOtherExpeditionBeHelp>([](const G2C_NotifyOtherExpeditionBeHelp& notice) {
        if (ScienceStationBuilding::instance) {
            ScienceStationBuilding::instance->OnRecvOtherExpeditionBeHelp(notice);
        } else {
            FriendMgr::instance().SetNeedsHelp(notice.m_NeedHelpPlayerId, notice.m_NeedHelpIsHelp != 0);
        }
    });
    dispatcher.Route<G2C_GetBoatPointTopList>(
        [](const G2C_GetBoatPointTopList& answer) { BoatOrderMgr::instance().OnGetBoatPointTopList(answer); });
    // This handler and the guild handlers after it test the instance when a message arrives, not
    // when the route is made, so the building may appear after ConnectMessages has run. A message
    // that comes while it is null is dropped, not kept for later.
    dispatcher.Route<G2C_CreateCooperative>([](const PacketHead& head, const G2C_CreateCooperative& message) {
        if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvCreateCooperative(head, message);
    });
    dispatcher.Route<G2C_NotifyMyCooperative>([](const G2C_NotifyMyCooperative& message) {
        if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvMyCooperative(message);
    });
    dispatcher.Route<G2C_FindCooperative>([](const G2C_FindCooperative& message) {
        if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvFindCooperative(message);
    });
    dispatcher.Route<G2C_GetCooperativeInfo>([](const G2C_GetCooperativeInfo& message) {
        if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvGetCooperativeInfo(message);
    });
    dispatcher.Route<G2C_NotifyCooMemberChange>([](const G2C_NotifyCooMemberChange& message) {
        if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvNotifyCooMemberChange(message);
    });
    // The head goes along here, as it does for G2C_CreateCooperative; the guild notices that
    // follow pass their body alone.
    dispatcher.Route<G2C_NotifyMyCooperativeMail>(
        [](const PacketHead& head, const G2C_NotifyMyCooperativeMail& message) {
            if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvMyCooperativeMail(head, message);
        });
    dispatcher.Route<G2C_NotifyCooBaseChange>([](const G2C_NotifyCooBaseChange& message) {
        if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvNotifyCooBaseChange(message);
    });
    // From here to the deletion notice, each kind of guild message has its own route and its own
    // method on CooperativeBuilding, so a new kind needs both.
    dispatcher.Route<G2C_NotifyCooItemRequestMsg>([](const G2C_NotifyCooItemRequestMsg& message) {
        if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvMyCooperativeItemRequestMsg(message);
    });
    dispatcher.Route<G2C_NotifyCooTalkMsg>([](const G2C_NotifyCooTalkMsg& message) {
        if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvMyCooperativeTalkMsg(message);
    });
    dispatcher.Route<G2C_NotifyCooHelpMsg>([](const G2C_NotifyCooHelpMsg& message) {
        if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvMyCooperativeHelpMsg(message);
    });
    dispatcher.Route<G2C_NotifyCooInMsg>([](const G2C_NotifyCooInMsg& message) {
        if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvMyCooperativeInMsg(message);
    });
    dispatcher.Route<G2C_NotifyCooOutMsg>([](const G2C_NotifyCooOutMsg& message) {
        if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvMyCooperativeOutMsg(message);
    });
    dispatcher.Route<G2C_NotifyCooAllMsg>([](const G2C_NotifyCooAllMsg& message) {
        if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvMyCooperativeAllMsg(message);
    });
    dispatcher.Route<G2C_NotifyCooEditMsg>([](const G2C_NotifyCooEditMsg& message) {
        if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvMyCooperativeEditMsg(message);
    });
    dispatcher.Route<G2C_NotifyCooDelMsg>([](const G2C_NotifyCooDelMsg& message) {
        if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvMyCooperativeDelMsg(message);
    });
    // The gift goes to PlayerMgr, not to the guild building, so it is taken even while that
    // building is absent. The braces fill the argument by position: head icon, level, village
    // name, item id, number. A change in the order of its fields must be followed here. The level
    // is cast outright because braces refuse an implicit narrowing.
    dispatcher.Route<G2C_NotifyCooGiveItem>([](const G2C_NotifyCooGiveItem& gift) {
        PlayerMgr::instance().OnRecvNotifyCooGiveItem({gift.m_FromHeadIcon, static_cast<int>(gift.m_FromLvl),
                                                       gift.m_FromVillageName, gift.m_ItemId, gift.m_ItemNum});
    });
}

// The fair's: the connection refuses them, so they come only from a server that speaks them.
void RouteEventMessages(ReceiveDispatcher& dispatcher) {
    // The ticket maker's notice goes to EventTicketMakerBuilding and the other four to
    // EventGameBuilding. Each handler tests the building it calls, so neither building depends on
    // the other being there.
    dispatcher.Route<G2C_NotifyEventInfo>([](const G2C_NotifyEventInfo& info) {
        if (EventGameBuilding::instance) EventGameBuilding::instance->OnRecvNotifyEventInfo(info);
    });
    dispatcher.Route<G2C_NotifyEventTicketMaker>([](const G2C_NotifyEventTicketMaker& notice) {
        if (EventTicketMakerBuilding::instance)
            EventTicketMakerBuilding::instance->OnRecvNotifyEventTicketMaker(notice);
    });
    dispatcher.Route<G2C_NotifyUpdateEventEndlessStageAward>([](const G2C_NotifyUpdateEventEndlessStageAward& stage) {
        if (EventGameBuilding::instance) EventGameBuilding::instance->OnRecvNotifyUpdateEventEndlessStageAward(stage);
    });
    dispatcher.Route<G2C_NotifyEventGamePointsPKMatchInfo>([](const G2C_NotifyEventGamePointsPKMatchInfo& group) {
        if (EventGameBuilding::instance) EventGameBuilding::instance->OnRecvNotifyEventGamePointsPKMatchInfo(group);
    });
    dispatcher.Route<G2C_NotifyEventGamePointsRankList>([](const G2C_NotifyEventGamePointsRankList& list) {
        if (EventGameBuilding::instance) EventGameBuilding::instance->OnRecvNotifyEventGamePointsRankList(list);
    });
}

// The game connection does not accept these ids, so none of their handlers is reached.
void RouteMessagesThatAreRefused(ReceiveDispatcher& dispatcher) {
    dispatcher.Route<G2C_Operate>();
    // The task messages are split between two buildings. The list and its updates go to
    // CooperativeBuilding, while the refresh, the purchase and the match results go to
    // CooperativeTaskBuilding.
    dispatcher.Route<G2C_CooTaskList>([](const G2C_CooTaskList& message) {
        if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvMyCooperativeTaskList(message);
    });
    dispatcher.Route<G2C_NotifyCooTaskUpdate>([](const G2C_NotifyCooTaskUpdate& message) {
        if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvMyCooperativeTaskUpdate(message);
    });
    dispatcher.Route<G2C_CooRefreshTaskByDiamond>([](const G2C_CooRefreshTaskByDiamond& message) {
        if (CooperativeTaskBuilding::instance)
            CooperativeTaskBuilding::instance->OnRecvRefreshTaskByDiamondSuccess(message);
    });
    dispatcher.Route<G2C_CooWeekMatchTeams>([](const G2C_CooWeekMatchTeams& message) {
        if (CooperativeTaskBuilding::instance) CooperativeTaskBuilding::instance->OnRecvCooWeekMatchTeams(message);
    });
    dispatcher.Route<G2C_CooBuyTask>([](const G2C_CooBuyTask& message) {
        if (CooperativeTaskBuilding::instance)
            CooperativeTaskBuilding::instance->OnRecvBuyTaskByDiamondSuccess(message);
    });
    dispatcher.Route<G2C_CooSeasonMatchRank>([](const G2C_CooSeasonMatchRank& message) {
        if (CooperativeTaskBuilding::instance) CooperativeTaskBuilding::instance->OnRecvCooSeasonMatchRank(message);
    });
    dispatcher.Route<G2C_NotifyCooInterseasonalTaskUpdate>([](const G2C_NotifyCooInterseasonalTaskUpdate& message) {
        if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvMyCooperativeTaskPacketUpdate(message);
    });
    dispatcher.Route<G2C_RandomNum>([](const G2C_RandomNum& drawn) {
        // Appended, not replaced, so numbers already in the list stay in front: a list of 4 and 7
        // that receives 2 becomes 4, 7, 2.
        std::ranges::copy(drawn.m_NumList, std::back_inserter(PlayerMgr::instance().pRandomNumList));
    });
    // Above the ids that travel: never delivered.
    dispatcher.Route<G2C_NotifyTrain>();
    dispatcher.Route<G2C_NotifyLoginCountDays>();
    // The function is passed as it is, with no lambda between, so its parameters must fit what the
    // dispatcher hands to a handler. The two account routes near the end do the same.
    dispatcher.Route<G2C_NotifyBeeBeginFactory>(BeeFactory::OnNotifyBeeFactoryBeginProduce);
    dispatcher.Route<G2C_NotifyRecords>([](const G2C_NotifyRecords& record) {
        const auto type = static_cast<ERecordsType>(record.m_Type);
        const int value = static_cast<int>(record.m_Value);
        // Worked out before SetRecords overwrites the old value; asked afterwards, it would be
        // false whatever arrived. With 5 on record, a received 8 gives true, while 5 or 3 gives
        // false. The value is stored in all three cases, but achievements are checked only after a
        // rise.
        const bool rose = value > PlayerMgr::instance().GetRecordsValue(type);
        PlayerMgr::instance().SetRecords(type, value);
        if (rose) AchievementMgr::instance().RefreshRecordAchiFinish(type, value);
    });
    dispatcher.Route<G2C_NotifyLuckyChestList>([](const G2C_NotifyLuckyChestList& list) {
        // Each item becomes one entry, in the order received: two with the same id stay two, and
        // nothing is added up. An empty list still reaches GiftMgr, as an empty vector.
        std::vector<ItemIDAndNumUnit> awards;
        for (const LuckyChestItem& item : list.m_ItemAward) awards.push_back({item.m_Id, item.m_Num});
        GiftMgr::instance().OnRecvLuckyChestList(awards);
    });
    dispatcher.Route<G2C_RoadData>();
    // GiftMgr gets the total and the list of senders as two arguments, not the notice itself.
    dispatcher.Route<G2C_NotifySendGift>([](const G2C_NotifySendGift& notice) {
        GiftMgr::instance().OnRecvNotifySendGift(notice.m_GiftTotalNum, notice.m_SendPlayerList);
    });
    dispatcher.Route<G2C_NotifyTechList>();
    dispatcher.Route<G2C_NotifyFishing>();
    dispatcher.Route<G2C_NotifyFishingAreaList>();
    dispatcher.Route<G2C_NotifyFishBookList>();
    dispatcher.Route<G2C_NotifyMiracleSlotList>(
        [](const G2C_NotifyMiracleSlotList& list) { MiracleMgr::instance().OnRecvNotifyMiracleList(list); });
    dispatcher.Route<G2C_NotifyGuestVisit>();
    dispatcher.Route<G2C_NotifyGivingTree>();
    dispatcher.Route<G2C_NotifyBoatOrder>(
        [](const G2C_NotifyBoatOrder& notice) { BoatOrderMgr::instance().OnRecvBoatOrder(notice); });
    dispatcher.Route<G2C_BoatOrderSend>(
        [](const G2C_BoatOrderSend& result) { BoatOrderMgr::instance().OnRecvBoatOrderSend(result); });
    dispatcher.Route<G2C_NotifyMarketSlot>();
    dispatcher.Route<G2C_MarketSlotExpand>();
    // The stacks are added one by one past the capacity limit, as in OnStageExp, so a full barn
    // does not turn away what the server has given. An empty list adds nothing.
    dispatcher.Route<G2C_NotifyGiveItems>([](const G2C_NotifyGiveItems& gift) {
        for (const ItemStack& item : gift.m_ItemList)
            ItemMgr::instance().AddItem(item.m_Id, item.m_Num, /*ignoreCapacity=*/true);
    });
    dispatcher.Route<G2C_NotifyMerchant>();
    dispatcher.Route<G2C_MerchantHireAnswer>();
    dispatcher.Route<G2C_MerchantBuyAnswer>();
    dispatcher.Route<G2C_NotifyMineStoreList>();
    dispatcher.Route<G2C_NotifyHelpTreeGrow>();
    // BubbleTipMgr gets the values themselves. The guild building is told only that values have
    // come, and it is told second, so BubbleTipMgr has dealt with them by then.
    dispatcher.Route<G2C_NotifyConfigVal>([](const G2C_NotifyConfigVal& values) {
        BubbleTipMgr::instance().OnRecvConfigVal(values);
        if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnRecvConfigVal();
    });
    dispatcher.Route<G2C_ConnectQZOpenId>(AccountLink::OnRecvConnectQZOpenId);
    dispatcher.Route<G2C_DisconnectQZOpenId>(AccountLink::OnRecvNotifyDisconnectQZOpenId);
    // ConnectMessages does not call this itself, so without this line the five event types would
    // have no route.
    RouteEventMessages(dispatcher);
}

}  // namespace

// Has to run before the first message is dispatched, or that message would find no route. The
// routes live in the ReceiveDispatcher singleton and so outlast this call.
void ConnectMessages() {
    // The source is a function, not a value, so whoever calls it gets the server time of that
    // moment and not the time of connection.
    GameConfig::SetGameTimestampSource([] { return NetCodeMgr::instance().pNowServerTime(); });

    ReceiveDispatcher& dispatcher = ReceiveDispatcher::instance();
    // The lookups come before the routes, so no handler is registered while the text and
    // production lookups are still unset.
    SupplyTables(dispatcher.lookups);
    RouteMessagesThatTravel(dispatcher);
    RouteMessagesThatAreRefused(dispatcher);
    // Only the function is stored here. The text is put together when it is called, from the
    // merchant's figures at that moment, and the singleton is fetched inside it, so nothing is
    // captured.
    NetCodeMgr::MerchantHireTimes = [] {
        const MarketerMgr& merchant = MarketerMgr::instance();
        // The second figure is worked out here as the last hire plus the hire time, with a
        // negative hire time counted as 0. A last hire of 1000 and a hire time of 60 give 1060; a
        // hire time of -5 gives 1000. The max has to come before the cast: a negative int turned
        // into uint64_t wraps, and added to a last hire of 0 it would show a number near the top
        // of the range.
        return fmt::format("  m_64LastHireTi:{}  m_NextHireTi:{}  m_NextHireTiByClient:{}", merchant.pLastHireTi(),
                           merchant.pLastHireTi() + static_cast<uint64_t>(std::max(0, merchant.pHireTime())),
                           merchant.pNextHireTiByClient());
    };
}

}  // namespace tamwick::Wiring
