/*
 * Keeps the trains of the three lines and moves each through loading, trip and homecoming.
 * InitFromData restores the saved trains and opens further lines by level; RefreshTrainByData then
 * brings the models, the countdown and the buttons into step with a train's state. StartOut begins
 * a trip, CorTrainUpdate waits for its end, and OnArrived shows the train home; once its awards
 * are gone, NewTrainOrder puts the next one in its place. Lines count from 1 while the arrays
 * count from 0, hence the many "line - 1". A train is replaced by a new object, not reused, so
 * comparing pointers tells whether a countdown still belongs to its line.
 */
#include "features/orders/train/train_mgr.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <cmath>

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/scene/scenes.h"
#include "features/collections/collection_config.h"
#include "features/hud/ui_root_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/train/train_config.h"
#include "features/orders/train/train_page_other.h"
#include "features/orders/train/train_station_building.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "features/progression/tech/tech_rules.h"
#include "features/social/friends/friend_mgr.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "foundation/game_helpers.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "foundation/speedup_config.h"
#include "guide_state/feature_guides.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/level_config.h"
#include "player/local_storge_const.h"
#include "player/player_mgr.h"
#include "protocol/records/social.h"
#include "save/player_data.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr int kDestinationCount = 61;

int PlayerLevel() { return static_cast<int>(PlayerMgr::instance().pLvl()); }

bool HasLine(int line) { return line >= 1 && line <= TrainMgr::LINE_COUNT; }

// Fills each open seat's need from the order; false when the order is gone from the table.
bool FillNeeds(TrainUnit& train) {
    const TrainOrderConfigUnit* order = TrainConfigMgr::GetTrainOrderConfigUnit(train.m_OrderId);
    if (!order) return false;
    for (size_t j = 0; j < train.m_SeatList.size(); ++j) {
        TrainSeatUnit& seat = train.m_SeatList[j];
        if (seat.m_IsLock) continue;
        // An order lists eight needs at most, so a seat beyond them gets an empty need instead of
        // a read past the array.
        const ItemIDAndNumUnit need = j < order->m_ItemNeed.size() ? order->m_ItemNeed[j] : ItemIDAndNumUnit{};
        seat.m_NeedId = need.m_ItemId;
        seat.m_NeedNum = need.m_ItemNum;
    }
    return true;
}

// A seat counts only when it is unlocked, was loaded (m_NeedState not 0) and has both an award id
// and a number above 0.
bool HasAwardLeft(const TrainUnit& train) {
    return std::ranges::any_of(train.m_SeatList, [](const TrainSeatUnit& seat) {
        return !seat.m_IsLock && seat.m_AwardId > 0 && seat.m_AwardNum > 0 && seat.m_NeedState != 0;
    });
}

int DrawCollectionItem(int progress) { return CollectionConfigMgr::CreateNewCollectionItem(CAWAY_TRAIN, progress); }

}  // namespace

TrainPtr TrainMgr::GetTrain(int line) const { return HasLine(line) ? m_TrainList[line - 1] : nullptr; }

// The node is kept between calls and searched for by tag again only while the reference is empty.
Ref<Node> TrainMgr::pTrainLockObj() {
    static Ref<Node> lock;
    if (!lock) lock = Scenes::FindWithTag("TrainLock");
    return lock;
}

void TrainMgr::OnDestroy() {
    for (int line = 1; line <= LINE_COUNT; ++line) StopCountdown(line);
}

// Load

void TrainMgr::InitFromData(const PlayerDataFromLocal& data) {
    // Whatever was loaded before goes first: its trains, their trips and their models.
    ForgetLines();
    for (size_t i = 0; i < data.trainList.size() && i < LINE_COUNT; ++i) {
        const TrainUnit& saved = data.trainList[i];
        if (saved.m_OrderId <= 0) continue;
        auto train = std::make_shared<TrainUnit>(saved);
        train->m_SceneIdx = static_cast<int>(i) + 1;
        // A train whose order the table no longer has cannot say what its seats need: the line starts afresh.
        if (!FillNeeds(*train)) {
            spdlog::warn("train line {} has order {}, which the table lacks; the line starts afresh", i + 1,
                         saved.m_OrderId);
            continue;
        }
        // The save holds the start in server time, while the countdown subtracts from the client's
        // clock. A trip that ran out while the game was closed therefore has no time left on the
        // countdown's first pass and comes home then.
        train->m_StartOutTimeClient = NetCodeMgr::instance().GetClientTimeByServer(train->m_StartOutTime);
        m_TrainList[i] = train;
        RefreshTrainByData(train);
    }
    // Has to follow the loop: it draws a new train for an open line whose slot is empty, so run
    // earlier it would replace the saved trains.
    CheckIfUnlockTrain();
    if (const Ref<Node> lock = pTrainLockObj()) lock->SetActive(!IsTrainSystemUnlock());
}

void TrainMgr::WriteTo(PlayerDataFromLocal& data) const {
    data.trainList.clear();
    // An empty line still writes an entry, because InitFromData reads the line from the position.
    for (const TrainPtr& train : m_TrainList) data.trainList.push_back(train ? *train : TrainUnit{});
}

void TrainMgr::CheckIfUnlockTrain() {
    for (int line = 1; line <= LINE_COUNT; ++line) {
        // Lines that hold a train are passed over, so this can run again at every level-up.
        if (m_TrainList[line - 1]) continue;
        const TrainSettingConfigUnit* setting = TrainConfigMgr::GetTrainSceneSettingConfigUnit(line);
        if (!setting || PlayerLevel() < setting->m_LevelNeed) continue;
        if (const TrainPtr train = NewTrainOrder(line)) RefreshTrainByData(train);
    }
    RenewEmptiedLines();
    // Whichever comes first, the level-up page or this, lifts the barrier.
    if (const Ref<Node> lock = pTrainLockObj(); lock && IsTrainSystemUnlock()) lock->SetActive(false);
}

void TrainMgr::RenewEmptiedLines() {
    for (int line = 1; line <= LINE_COUNT; ++line) {
        const TrainPtr& train = m_TrainList[line - 1];
        if (!train || train->m_State != AWARD || HasAwardLeft(*train) || m_TrainMoving[line - 1]) continue;
        // `train` refers to the slot itself, so after NewTrainOrder it names the new train and no
        // longer the emptied one.
        if (const TrainPtr next = NewTrainOrder(line)) RefreshTrainByData(next);
    }
}

void TrainMgr::OnFirstEnterGame() {
    for (int line = 1; line <= LINE_COUNT; ++line) {
        const TrainPtr& train = m_TrainList[line - 1];
        // RefreshTrainByData sets this flag when a train is found home before the game has been
        // entered; its homecoming is played here instead, once.
        if (!train || train->m_State != AWARD || !train->m_NeedPlayHomeTrainWhenEnterGame) continue;
        train->m_NeedPlayHomeTrainWhenEnterGame = false;
        OnBackHome(line);
        LocalStorgeConst::SaveTrainLastState(line, AWARD);
    }
}

void TrainMgr::ForgetLines() {
    for (int line = 1; line <= LINE_COUNT; ++line) {
        StopCountdown(line);
        RemoveModel(line);
        // A flag left set would keep RefreshTrainByData from showing the next loading train on
        // this line.
        m_TrainMoving[line - 1] = false;
        m_TrainList[line - 1] = nullptr;
    }
}

void TrainMgr::OnLoginClear() {
    ForgetLines();
    m_VisitData = nullptr;
}

// Unlike ForgetLines, this leaves the models and the moving flags as they are.
void TrainMgr::ClearAllAdvUnit() {
    for (int line = 1; line <= LINE_COUNT; ++line) {
        StopCountdown(line);
        m_TrainList[line - 1] = nullptr;
    }
}

// Queries

bool TrainMgr::IsAllLoadOver(int line) const {
    const TrainPtr train = GetTrain(line);
    if (!train || train->m_State != READY) return false;
    return std::ranges::none_of(train->m_SeatList, [](const TrainSeatUnit& seat) { return seat.m_NeedState == 0; });
}

// Besides counting, this updates the can-load marks of each line that is loading, so calling it is
// not free of effects.
TrainMgr::AllTrainState TrainMgr::GetAllTrainState() {
    AllTrainState state;
    for (int line = 1; line <= LINE_COUNT; ++line) {
        const TrainPtr& train = m_TrainList[line - 1];
        if (!train) continue;
        if (train->m_State == AWARD) ++state.homeCount;
        if (train->m_State != READY) continue;
        bool allLoaded = true;
        for (const TrainSeatUnit& seat : train->m_SeatList) {
            if (seat.m_NeedState != 0) continue;
            allLoaded = false;
            // Each seat is judged alone: with 6 held, two seats that need 5 each both pass, though
            // only one could be filled. A need of 0 would pass with nothing held, hence the first
            // test.
            if (seat.m_NeedNum > 0 && ItemMgr::instance().GetItemCnt(seat.m_NeedId) >= uint32_t(seat.m_NeedNum)) {
                state.canLoad = true;
            }
        }
        if (allLoaded) state.canStart = true;
        SetCanLoadMarks(line);
    }
    return state;
}

int TrainMgr::GetHelpTrainSerialId(int line) const {
    const TrainPtr train = GetTrain(line);
    // Serials start at 1, so 0 cannot be mistaken for a train.
    return train && train->HasSendItemHelpAndUnloaded() ? train->m_SerialId : 0;
}

uint32_t TrainMgr::GetHelpFlags() const {
    uint32_t flags = 0;
    if (GetHelpTrainSerialId(1) != 0) flags = GameConfig::SetTrain1HelpFlag(flags);
    if (GetHelpTrainSerialId(2) != 0) flags = GameConfig::SetTrain2HelpFlag(flags);
    if (GetHelpTrainSerialId(3) != 0) flags = GameConfig::SetTrain3HelpFlag(flags);
    return flags;
}

int TrainMgr::GetTotalSerial() const {
    int sum = 0;
    for (const TrainPtr& train : m_TrainList) sum += train ? train->m_SerialId : 0;
    return sum;
}

int TrainMgr::GetTotalNotGetCollectableTimes() const {
    int sum = 0;
    for (const TrainPtr& train : m_TrainList) sum += train ? train->m_NotGetCollectableTimes : 0;
    return sum;
}

void TrainMgr::ClearNotGetCollectableTimes() {
    for (const TrainPtr& train : m_TrainList) {
        if (train) train->m_NotGetCollectableTimes = 0;
    }
}

int TrainMgr::GetTrainTimeWithTech(const TrainUnit& train) const {
    // The trip's stored length stays as drawn and the tech is applied at each reading, so a change
    // of tech also affects a trip under way.
    return TechRules::GetTrainTimeWithTech(train.m_SceneIdx, train.m_Time);
}

std::string TrainMgr::GetDestinationName(int number) {
    // The remainder may be negative for a negative number; the names still count from 1.
    int index = number % kDestinationCount;
    // For example, 61 gives index 0 and "train_city_1", while -1 becomes 60 and gives
    // "train_city_61".
    if (index < 0) index += kDestinationCount;
    return GameConfig::GetString(fmt::format("train_city_{}", index + 1));
}

bool TrainMgr::IsFirstTrainCanLoadAllBoxAndSpeedupNow(bool giveRestItem) {
    const TrainPtr& train = m_TrainList[0];
    if (!train || train->m_State != READY || train->m_SeatList.empty()) return false;
    // Needs are summed by item, since seats may ask for the same one. Seats needing 3 and 4 of an
    // item make 7; with 5 held, 2 are missing.
    std::map<int, int> needs;
    for (const TrainSeatUnit& seat : train->m_SeatList) {
        if (seat.m_IsLock) continue;
        // One seat already loaded is enough to refuse, as the guide has to load them all itself.
        if (seat.m_NeedState != 0) return false;
        needs[seat.m_NeedId] += seat.m_NeedNum;
    }
    for (const auto& [itemId, count] : needs) {
        const int held = static_cast<int>(ItemMgr::instance().GetItemCnt(itemId));
        if (held >= count) continue;
        if (!giveRestItem) return false;
        // Only the shortfall is given, and capacity is ignored so that a full store cannot block
        // the guide.
        ItemMgr::instance().AddItem(itemId, count - held, /*ignoreCapacity=*/true);
    }
    const int price = SpeedupConfigMgr::GetDiamondNumByTime(train->m_Time);
    const int diamonds = static_cast<int>(PlayerMgr::instance().pDiamond());
    if (diamonds >= price) return true;
    if (!giveRestItem) return false;
    ItemMgr::instance().AddItem(ItemId::Diamond, price - diamonds, /*ignoreCapacity=*/true);
    return true;
}

// Actions

TrainPtr TrainMgr::NewTrainOrder(int line) {
    if (!HasLine(line)) return nullptr;
    const ExpLvlConfigUnit* level = ExpLvlConfigMgr::GetExpLvlConfigUnit(PlayerLevel());
    // The orders on all three lines are excluded, the one being replaced among them, so the new
    // train differs from each. An empty line gives 0.
    const auto heldOrder = [&](int i) { return m_TrainList[i] ? m_TrainList[i]->m_OrderId : 0; };
    const int a = GetTotalNotGetCollectableTimes();
    const TrainOrderConfigUnit* order =
        TrainConfigMgr::GetNewOrder(PlayerLevel(), heldOrder(0), heldOrder(1), heldOrder(2));
    if (!order || !level) return nullptr;

    const TrainPtr old = m_TrainList[line - 1];
    auto train = std::make_shared<TrainUnit>();
    train->m_SceneIdx = line;
    train->m_OrderId = order->m_Id;
    // The serial tells this train from the line's earlier ones. ApplyHelpPatch and the visit
    // notices compare it, so help meant for a replaced train is dropped.
    train->m_SerialId = old ? old->m_SerialId + 1 : 1;
    train->m_Lvl = 1;
    train->m_State = READY;
    train->m_Time = Random::Range(level->m_MinExploreTime, level->m_MaxExploreTime);
    train->m_NotGetCollectableTimes = old ? old->m_NotGetCollectableTimes : 0;
    // The slot is filled before the collectable is drawn, so that GetTotalSerial counts the new
    // train and ClearNotGetCollectableTimes also resets the count it has just inherited.
    m_TrainList[line - 1] = train;
    StopCountdown(line);

    int collectable = 0;
    const float r = Random::Value();
    // The chance grows with the trains that brought no collectable, summed over the lines. With
    // counts of 3, 0 and 2 the threshold is the base rate plus five increments.
    if (r <= BasicConfigMgr::ADV_COLLECTION_REWARD_RATE + BasicConfigMgr::ADV_COLLECTION_REWARD_RATE_INCR * a) {
        collectable = DrawCollectionItem(GetTotalSerial());
        ClearNotGetCollectableTimes();
    } else {
        ++train->m_NotGetCollectableTimes;
    }

    const int seats = order->SeatCount();
    // When no collectable was drawn, -1 matches no seat and each seat draws an ordinary award.
    const int collectableSeat = collectable >= 1 ? Random::Range(0, seats) : -1;
    for (int k = 0; k < seats; ++k) {
        TrainSeatUnit& seat = train->m_SeatList.emplace_back();
        seat.m_NeedId = order->m_ItemNeed[k].m_ItemId;
        seat.m_NeedNum = order->m_ItemNeed[k].m_ItemNum;
        if (k == collectableSeat) {
            seat.m_AwardId = collectable;
            seat.m_AwardNum = 1;
        } else if (const auto award = ItemConfigMgr::GetTrainItemReward(PlayerLevel())) {
            seat.m_AwardId = award->m_ItemId;
            seat.m_AwardNum = award->m_ItemNum;
        }
    }
    return train;
}

bool TrainMgr::StartOut(int line) {
    if (!IsAllLoadOver(line)) return false;
    const TrainPtr train = m_TrainList[line - 1];
    // Raised while the train is still READY and its seats are untouched, so that listeners can
    // thank the helpers before it leaves.
    Departing.Raise(line);
    train->m_State = GOING;
    // Two clocks are kept: the countdown runs on the client's, and the game timestamp goes into
    // the save, from which InitFromData derives the client time again.
    train->m_StartOutTimeClient = Time::SinceStartup();
    train->m_StartOutTime = GameConfig::GetGameTimestamp();
    // With GOING remembered, a later load that finds the train home knows that its homecoming has
    // not been shown.
    LocalStorgeConst::SaveTrainLastState(line, GOING);
    PlayerMgr::instance().AddRecordsCnt(ERecordsType::FinishTrainCount, 1);
    StoryTaskMgr::instance().CheckStoryTaskAndNotifyOnTrainStart();
    StartCountdown(train);
    OnStartOut(line);
    RefreshTrainEntryBtnState();
    return true;
}

bool TrainMgr::IsCurrent(const TrainPtr& train) const {
    return train && HasLine(train->m_SceneIdx) && m_TrainList[train->m_SceneIdx - 1] == train;
}

void TrainMgr::StartCountdown(const TrainPtr& train) {
    // A line has one countdown at most; without this a second start would leave two running for
    // the same train.
    StopCountdown(train->m_SceneIdx);
    m_CorTrainUpdate[train->m_SceneIdx - 1] = Start(CorTrainUpdate(train));
}

void TrainMgr::StopCountdown(int line) {
    if (!HasLine(line)) return;
    std::exchange(m_CorTrainUpdate[line - 1], {}).Stop();
}

// Holds its own train, so that a train replaced or forgotten meanwhile is never brought home by it.
Sequence TrainMgr::CorTrainUpdate(TrainPtr train) {
    const int line = train->m_SceneIdx;
    // Each pass checks anew that the train still holds its slot and ends quietly if it does not.
    while (IsCurrent(train)) {
        // A trip of 600 seconds that started at 100 on the client's clock has 450 left at 250.
        // Both terms are read each frame, so moving the start time or the tech takes effect at
        // once.
        const float remaining =
            static_cast<float>(GetTrainTimeWithTech(*train)) - (Time::SinceStartup() - train->m_StartOutTimeClient);
        if (remaining > 0) {
            // A train no longer GOING with time left had its trip ended elsewhere, so it falls
            // through to the arrival below.
            if (train->m_State == GOING) {
                co_await NextFrame{};
                continue;
            }
        } else if (train->m_State == GOING) {
            // The first train of the guide comes home only when the player finishes its trip.
            if (GuideTrainCenterMgr::m_TrainGuiding && line == 1) {
                // Starts the trip over at full length. The m_StartOutTime that goes into the save
                // keeps the real departure.
                train->m_StartOutTimeClient = Time::SinceStartup();
                co_await NextFrame{};
                continue;
            }
            train->m_State = AWARD;
        }
        // The handle is dropped before OnArrived, which may draw the next train and so call
        // StopCountdown. With the handle still in place, this sequence would stop itself halfway
        // through the arrival.
        m_CorTrainUpdate[line - 1] = {};
        OnArrived(train);
        co_return;
    }
}

void TrainMgr::OnArrived(const TrainPtr& train) {
    const int line = train->m_SceneIdx;
    RefreshTrainEntryBtnState();
    OnBackHome(line);
    LocalStorgeConst::SaveTrainLastState(line, train->m_State);
    TrainNoticed.Raise(line);
    // Comes last because it puts another train in the slot. Without an award there is nothing to
    // collect, and the line would not move on.
    if (!HasAwardLeft(*train)) OnCollectAwardAllFinish(line, 0);
}

void TrainMgr::RefreshTrainByData(const TrainPtr& train) {
    if (!train || !HasLine(train->m_SceneIdx)) return;
    const int line = train->m_SceneIdx;
    switch (train->m_State) {
        case AWARD:
            train->m_NeedPlayHomeTrainWhenEnterGame = false;
            // The remembered state has to be read before it is overwritten below. AWARD means the
            // homecoming was already shown, so the train just stands there. Otherwise it drives in
            // now, or waits for OnFirstEnterGame if the game has not been entered.
            if (LocalStorgeConst::GetTrainLastState(line) == AWARD) {
                ShowHomeTrain(line);
            } else if (GameConfig::IS_ENTER_GAME) {
                OnBackHome(line);
            } else {
                train->m_NeedPlayHomeTrainWhenEnterGame = true;
            }
            break;
        case GOING: StartCountdown(train); break;
        case READY:
            // While the line's trains are moving, the loading model is not put in the way of that
            // move.
            if (!m_TrainMoving[line - 1]) ShowLoadingTrain(line);
            break;
        default: RemoveModel(line); break;
    }
    LocalStorgeConst::SaveTrainLastState(line, train->m_State);
    TrainNoticed.Raise(line);
    RefreshTrainEntryBtnState();
    if (const auto hud = UIRootMgr::PAGE_MAIN_GAME_MENU; hud && hud->pBottomBtnsVisible()) hud->ShowBtnTrainEntry();
    // Comes after the switch, which may just have shown a model that must not appear in another
    // player's town.
    if (GameConfig::m_IsVisitingOther) HideMyTrain();
    FreezeModel(line);
}

void TrainMgr::RefreshTrainEntryBtnState() {
    const AllTrainState state = GetAllTrainState();
    const bool invite = state.canLoad || state.canStart;
    if (const auto hud = UIRootMgr::PAGE_MAIN_GAME_MENU) {
        // Trains at home take precedence on the menu: with one home and another ready to load, it
        // shows a red point of 1 and no tick. The station's tip below depends on loading and
        // starting alone, so it still appears.
        if (state.homeCount >= 1) {
            hud->ShowTrainEntryRedPoint(state.homeCount);
            hud->HideBtnAdvEntryTick();
        } else {
            hud->HideTrainEntryRedPoint();
            if (invite) {
                hud->ShowBtnAdvEntryTick();
            } else {
                hud->HideBtnAdvEntryTick();
            }
        }
    }
    if (const auto station = TrainStationBuilding::instance) {
        if (invite) {
            station->ShowCanLoadTip();
        } else {
            station->HideCanLoadTip();
        }
    }
}

void TrainMgr::OnCollectAwardAllFinish(int line, int /*seat*/) {
    if (!HasLine(line)) return;
    // The next train takes the slot before the models move, so the data is already up to date
    // while the old one drives off.
    NewTrainOrder(line);
    DriveOffAndIn(line);
}

// Help between friends

bool TrainMgr::ApplyHelpPatch(int line, int serial, uint32_t helperId, int headIcon) {
    const TrainPtr train = GetTrain(line);
    // Rejects help for an earlier train of the line, and help that comes after departure.
    if (!train || train->m_SerialId != serial || train->m_State != READY) return false;
    for (TrainSeatUnit& seat : train->m_SeatList) {
        if (seat.m_IsLock || seat.m_NeedState != 0 || !seat.m_IsSendHelp) continue;
        seat.m_ItemHelperPlayerId = helperId;
        seat.m_ItemHelperHeadIcon = headIcon;
        seat.m_IsThankItemHelper = false;
        // 2 marks a seat loaded by a friend and 1 a seat loaded by the owner. Only the first
        // waiting seat is filled, so one patch loads one seat.
        seat.m_NeedState = 2;
        RefreshTrainByData(train);
        NetCodeMgr::instance().BeginUploadGameData();
        return true;
    }
    return false;
}

std::shared_ptr<TrainVisitData> TrainMgr::MakeVisitData(uint32_t otherPlayerId, const std::vector<TrainUnit>& saved) {
    constexpr size_t kMostSeats = 6;
    auto visit = std::make_shared<TrainVisitData>();
    visit->m_OtherPlayerId = otherPlayerId;
    for (size_t i = 0; i < saved.size() && i < LINE_COUNT; ++i) {
        if (saved[i].m_OrderId <= 0) continue;
        // Works on copies, so trimming the seats and filling in the needs leaves the given save
        // untouched.
        auto train = std::make_shared<TrainUnit>(saved[i]);
        train->m_SceneIdx = static_cast<int>(i) + 1;
        if (train->m_SeatList.size() > kMostSeats) train->m_SeatList.resize(kMostSeats);
        if (!FillNeeds(*train)) {
            spdlog::warn("a visited train on line {} has order {}, which the table lacks", i + 1, saved[i].m_OrderId);
            // The line stays empty in the visit; the others are still shown.
            continue;
        }
        visit->m_TrainList[i] = train;
    }
    return visit;
}

void TrainMgr::OnNoticyOtherTrainLoad(const wire::G2C_NotifyOtherTrainLoad& notice) {
    // Only while the owner's town is on screen.
    const std::shared_ptr<TrainVisitData>& visit = m_VisitData;
    if (visit && GameConfig::m_IsVisitingOther && visit->m_OtherPlayerId == notice.m_NeedHelpPlayerId &&
        HasLine(notice.m_SceneIdx)) {
        const TrainPtr& train = visit->m_TrainList[notice.m_SceneIdx - 1];
        const bool same = train && train->m_OrderId > 0 && train->m_SerialId == notice.m_TrainSerialId;
        // `same` is tested first in the loop, which keeps a null train from being read when the
        // line shows none.
        for (int k = 0; same && k < std::ssize(train->m_SeatList); ++k) {
            TrainSeatUnit& seat = train->m_SeatList[k];
            if (seat.m_IsLock || !seat.m_IsSendHelp || seat.m_NeedState != 0) continue;
            // The owner may load the seat in person during the visit; the ids are then equal and
            // the seat gets 1 instead of 2.
            seat.m_NeedState = notice.m_PlayerId == notice.m_NeedHelpPlayerId ? 1 : 2;
            seat.m_ItemHelperPlayerId = notice.m_PlayerId;
            seat.m_ItemHelperHeadIcon = notice.m_HeadIcon;
            if (const auto page = UISystem::GetVisibleUIPage<UIPTrainOther>())
                page->OnOtherLoaded(notice.m_SceneIdx, k);
        }
    }
    // Runs whether or not that friend is being visited, so the friend's help mark stays current.
    FriendMgr::instance().SetNeedsHelp(notice.m_NeedHelpPlayerId, notice.m_NeedHelpIsHelp != 0);
}

}  // namespace tamwick
