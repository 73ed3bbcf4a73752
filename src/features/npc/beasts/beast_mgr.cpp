/*
 * Runs the visits of wild beasts from arrival to departure. InitFromData restores the saved beasts
 * or brings the first one, then starts a loop that adds beasts when due and counts down those
 * being fed or driven off. A record goes from visiting to feeding or driving, then to the matching
 * finished state, and leaves the list when its reward is collected. Countdowns run on the client
 * clock, while the save holds server times that are converted on load. m_CurrBeast and
 * m_OwnerItems carry a choice over to the confirm dialog's callbacks.
 */
#include "features/npc/beasts/beast_mgr.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/npc/beasts/beast.h"
#include "features/npc/beasts/beast_config.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"

namespace tamwick {
namespace {

constexpr int kLand = 1;

float Now() { return Time::SinceStartup(); }

// On the fishing island the tiles answer for the island, where nothing of the town stands: a beast drawn a tile then
// would stand over a building of the town and hold no tile of it. A beast that is due meanwhile waits for the way home.
bool AwayOnTheIsland() { return GameConfig::m_IsOnFishHunter; }
int PlayerLevel() { return static_cast<int>(PlayerMgr::instance().pLvl()); }
uint64_t ServerNow() { return NetCodeMgr::instance().GetServerTimeByClient(Now()); }

// Gates only the first beast: once one has come, InitFromData and the loop go on without asking
// this.
bool BeastsAreOpen() {
    return PlayerLevel() >= BasicConfigMgr::BEAST_SHOW_LEVEL && BasicConfigMgr::BEAST_VISIT_MAX_NUM >= 1;
}

int OrderTime(int orderId) {
    const BeastOrderConfigUnit* order = BeastConfigMgr::GetOrderConfigUnit(orderId);
    return order ? order->m_OrderNeedTi : 0;
}

}  // namespace

void BeastMgr::Init() {
    instance();
    AnimalsOnBlockAreaMgr::Init();
}

int BeastMgr::GetRefreshCDTime() {
    // Range leaves out its upper bound, hence the + 1: bounds of 10 and 12 give Range(10, 13),
    // which yields 10, 11 or 12.
    return Random::Range(BasicConfigMgr::BEAST_VISIT_REFRESH_MIN_TIME,
                         BasicConfigMgr::BEAST_VISIT_REFRESH_MAX_TIME + 1);
}

float BeastMgr::pTimeToNextRefresh() const { return std::max(0.0f, m_NextRefreshTime - Now()); }

void BeastMgr::ScheduleNextRefresh(float now) { m_NextRefreshTime = now + static_cast<float>(GetRefreshCDTime()); }

void BeastMgr::StartLoop() {
    // A loop still running is stopped first; two of them would both step the same beasts.
    m_CorAllUpdate.Stop();
    m_CorAllUpdate = Start(CorUpdate());
}

// Nothing of an earlier login stays: neither its beasts nor their buildings nor the loop.
void BeastMgr::ClearAll() {
    m_CorAllUpdate.Stop();
    m_CorAllUpdate = {};
    BuildingMgr& town = BuildingMgr::instance();
    // The list is emptied before the buildings go, so whatever reads it during a deletion finds no
    // beast that is half removed.
    for (const BeastPtr& beast : std::exchange(m_BeastList, {})) {
        if (beast->m_Beast && town.IsBuildingExisted(beast->m_Beast->pBuilding())) {
            town.DeleteBuilding(beast->m_Beast->pBuilding());
        }
    }
    m_SerialId = 0;
    m_BeastRefreshLastTime = 0;
    m_NextRefreshTime = 0;
    m_CurrBeast = {};
    m_OwnerItems.clear();
}

bool BeastMgr::PlaceBuilding(const BeastPtr& beast) {
    const int configId = BeastConfigMgr::GetBuildingConfigIdByBeastId(beast->m_BeastId);
    if (configId == 0) return false;
    BuildingMgr& town = BuildingMgr::instance();
    // A road leaves its tile's state alone, so it is looked for on its own: a beast that came while the player was on
    // the fishing island, before beasts waited for the way home, may have been saved on one.
    const TileUnit* saved = TilemapMgr::instance().GetTileUnitByIdx(beast->m_PosX, beast->m_PosY);
    Ref<Building> building =
        saved && !town.GetRoadUnit(saved) ? town.CreateBeastBuilding(beast->m_PosX, beast->m_PosY, configId) : nullptr;
    if (!building) {
        // Its tile was taken while the game was closed: it moves on to other free land.
        const TileUnit* tile = TilemapMgr::instance().GetRandomUsableTile(kLand);
        if (!tile) return false;
        building = town.CreateBeastBuilding(tile->xIdx, tile->yIdx, configId);
        if (!building) return false;
        // The record takes the new tile, so that the next save holds the place where the beast now
        // stands.
        beast->m_PosX = tile->xIdx;
        beast->m_PosY = tile->yIdx;
    }
    const Ref<Beast> component = BuildingFunctionCompt::Get<Beast>(building);
    if (!component) {
        // Without its Beast component the building could not be tied to the record, so it is not
        // left behind.
        town.DeleteBuilding(building);
        return false;
    }
    beast->m_Beast = component;
    component->Bind(beast);
    return true;
}

void BeastMgr::InitFromData(const PlayerDataFromLocal& data) {
    ClearAll();
    m_SerialId = data.beastSerialId;
    // A serial of 0 means that no beast ever came. A player whose beasts have all left still takes
    // this branch and gets no extra first one.
    if (m_SerialId != 0) {
        NetCodeMgr& net = NetCodeMgr::instance();
        for (const BeastUnit& saved : data.beasts) {
            const auto beast = std::make_shared<BeastRecord>();
            // Only the saved base part is copied; the building, the local start and the needed
            // times are worked out again below.
            static_cast<BeastUnit&>(*beast) = saved;
            // The tables may have changed since the save, and later steps count on these rows.
            // BEAST_NONE marks a beast already collected.
            if (!BeastConfigMgr::GetSettingConfigUnit(beast->m_BeastId) ||
                !BeastConfigMgr::GetOrderConfigUnit(beast->m_FeedOrderId) ||
                !BeastConfigMgr::GetOrderConfigUnit(beast->m_DriveOrderId) ||
                beast->m_State == EBeastState::BEAST_NONE || beast->m_State > EBeastState::BEAST_DRIVING_FINISH) {
                Log::Warning("A saved beast {} ({}) has no rows or state {}; it is left out", beast->m_SerialId,
                             beast->m_BeastId, static_cast<int>(beast->m_State));
                continue;
            }
            // Read from the tables again, so a changed time_need also applies to an order that is
            // already running.
            beast->m_FeedNeedTime = OrderTime(beast->m_FeedOrderId);
            beast->m_DriveNeedTime = OrderTime(beast->m_DriveOrderId);
            if (beast->m_State == EBeastState::BEAST_FEEDING || beast->m_State == EBeastState::BEAST_DRIVING) {
                // The start-up clock begins anew with each run, so the saved server time is turned
                // into a client time. A start that lies far enough back ends the deal on the
                // loop's first step.
                beast->m_DealCalcTi = net.GetClientTimeByServer(beast->m_64DealCalcTi);
            }
            if (!PlaceBuilding(beast)) {
                Log::Warning("The saved beast {} finds no free land; it is left out", beast->m_SerialId);
                continue;
            }
            m_BeastList.push_back(beast);
            if (beast->m_State == EBeastState::BEAST_VISITING) beast->m_Beast->pBuilding()->ShowArrowTip(kArrowOffset);
        }
        m_BeastRefreshLastTime = data.beastRefreshLastTime;
    } else {
        // No loop is started here; OnLevelUp starts it once beasts are open.
        if (!BeastsAreOpen()) return;
        CreateBeast();
        m_BeastRefreshLastTime = ServerNow();
    }
    // The wait is drawn anew and counted from the last saved refresh. After a long absence that
    // moment has passed, and the loop then brings one beast at most, not one for every wait
    // missed, because it schedules the next from the present.
    m_NextRefreshTime =
        NetCodeMgr::instance().GetClientTimeByServer(m_BeastRefreshLastTime) + static_cast<float>(GetRefreshCDTime());
    StartLoop();
}

void BeastMgr::WriteTo(PlayerDataFromLocal& data) const {
    data.beastSerialId = m_SerialId;
    data.beastRefreshLastTime = m_BeastRefreshLastTime;
    data.beasts.clear();
    for (const BeastPtr& beast : m_BeastList) data.beasts.push_back(static_cast<const BeastUnit&>(*beast));
}

void BeastMgr::OnLevelUp() {
    // Serves the first beast alone; once a serial has been given out, the loop handles later ones.
    if (m_SerialId != 0 || !BeastsAreOpen()) return;
    if (AwayOnTheIsland()) {
        // The first beast comes as soon as the player is back in the town.
        m_NextRefreshTime = Now();
        StartLoop();
        return;
    }
    CreateBeast();
    m_BeastRefreshLastTime = ServerNow();
    ScheduleNextRefresh(Now());
    StartLoop();
}

void BeastMgr::CreateBeast() {
    const int level = PlayerLevel();
    const BeastConfigUnit* row = BeastConfigMgr::GetRandomBeastConfig(level);
    const BeastOrderConfigUnit* feed = BeastConfigMgr::GetRandomFeedOrderConfig(level);
    const BeastOrderConfigUnit* drive = BeastConfigMgr::GetRandomDriveOrderConfig(level);
    const TileUnit* tile = TilemapMgr::instance().GetRandomUsableTile(kLand);
    // Checked before the serial moves: if a draw comes back empty on the first visit, m_SerialId
    // stays 0 and a later level-up or load tries again.
    if (!row || !feed || !drive || !tile) return;

    if (++m_SerialId == 0) m_SerialId = 1;
    const auto beast = std::make_shared<BeastRecord>();
    beast->m_SerialId = m_SerialId;
    beast->m_State = EBeastState::BEAST_VISITING;
    beast->m_BeastId = row->m_BeastId;
    beast->m_FeedOrderId = feed->m_OrderId;
    beast->m_DriveOrderId = drive->m_OrderId;
    beast->m_PosX = tile->xIdx;
    beast->m_PosY = tile->yIdx;
    beast->m_64VisitCalcTi = ServerNow();
    beast->m_FeedNeedTime = feed->m_OrderNeedTi;
    beast->m_DriveNeedTime = drive->m_OrderNeedTi;
    m_BeastList.push_back(beast);
    if (!PlaceBuilding(beast)) {
        Log::Warning("Beast {} could not stand on tile ({}, {})", beast->m_BeastId, tile->xIdx, tile->yIdx);
        // The record was added last, so pop_back removes just this one. The serial stays used.
        m_BeastList.pop_back();
        return;
    }
    beast->m_Beast->pBuilding()->ShowArrowTip(kArrowOffset);
}

Sequence BeastMgr::CorUpdate() {
    while (true) {
        const float now = Now();
        // While the player is away the due moment stays in the past, so the first step after the
        // return passes this test.
        if (now >= m_NextRefreshTime && !AwayOnTheIsland()) {
            m_BeastRefreshLastTime = ServerNow();
            // Scheduled even when the town is full: that visit is skipped and a whole new interval
            // begins, instead of a fresh try on every step.
            ScheduleNextRefresh(now);
            if (std::ssize(m_BeastList) < BasicConfigMgr::BEAST_VISIT_MAX_NUM) CreateBeast();
        }
        // A finished beast may be collected from within a step, so walk a copy.
        for (const BeastPtr& beast : std::vector(m_BeastList)) {
            // The sign-in arms the hint while the beasts already stand with their signs.
            if (beast->m_Beast) beast->m_Beast->CheckFirstShowHint();
            if (beast->m_State == EBeastState::BEAST_FEEDING) {
                // With a start at 100, a need of 60 and now at 130, 30 seconds are left.
                const float left = beast->m_DealCalcTi + static_cast<float>(beast->m_FeedNeedTime) - now;
                if (beast->m_Beast) beast->m_Beast->OnFeedingUpdate(left, static_cast<float>(beast->m_FeedNeedTime));
                if (left <= 0) FinishFeeding(beast);
            } else if (beast->m_State == EBeastState::BEAST_DRIVING) {
                const float left = beast->m_DealCalcTi + static_cast<float>(beast->m_DriveNeedTime) - now;
                if (beast->m_Beast) beast->m_Beast->OnDrivingUpdate(left, static_cast<float>(beast->m_DriveNeedTime));
                if (left <= 0) FinishDriving(beast);
            }
        }
        co_await Seconds{kUpdateInterval};
    }
}

void BeastMgr::FinishFeeding(const BeastPtr& beast) {
    // The new state keeps the loop from finishing this beast again and so from drawing its rewards
    // a second time.
    beast->m_State = EBeastState::BEAST_FEEDING_FINISH;
    beast->m_FeedRewardItems = BeastConfigMgr::CalFeedAwardItems(beast->m_BeastId);
    if (beast->m_Beast) beast->m_Beast->OnFeedFinish();
}

void BeastMgr::FinishDriving(const BeastPtr& beast) {
    beast->m_State = EBeastState::BEAST_DRIVING_FINISH;
    beast->m_DriveRewardItems = BeastConfigMgr::CalDriveAwardItems(beast->m_BeastId);
    if (beast->m_Beast) beast->m_Beast->OnDriveFinish();
}

void BeastMgr::UseNeedItem(const Ref<Beast>& beast) {
    if (!beast || !beast->pBeastUnit()) return;
    // The dialog's callbacks are given only goods and a price, so the beast is remembered here for
    // PayToDeal and BeginDeal.
    m_CurrBeast = beast;
    const BeastPtr& record = beast->pBeastUnit();
    const bool feeding = beast->pOperateId() == Beast::kOperateFeed;
    const BeastOrderConfigUnit* order =
        BeastConfigMgr::GetOrderConfigUnit(feeding ? record->m_FeedOrderId : record->m_DriveOrderId);
    if (!order) return;
    std::vector<ItemIDAndNumUnit> missing;
    m_OwnerItems.clear();
    // CanConsume fills missing for the question and m_OwnerItems for PayShortfall, in case the
    // player agrees to pay for the rest.
    if (ItemMgr::instance().CanConsume(order->m_NeedItem, missing, m_OwnerItems)) {
        ItemMgr::instance().Consume(order->m_NeedItem);
        beast->pIfOperateUseDiamond(false);
        feeding ? BeginFeed() : BeginDrive();
        return;
    }
    beast->pIfOperateUseDiamond(true);
    UIPConfirmDialog::ShowWithItemLack(missing, {this, feeding ? &BeastMgr::OnBeginFeed : &BeastMgr::OnBeginDrive},
                                       true);
}

void BeastMgr::PayShortfall(int diamondPrice) {
    PlayerMgr::instance().AddDiamond(-diamondPrice, true);
    // Takes the goods noted by UseNeedItem rather than the full order, since the diamonds stand
    // for the missing part.
    ItemMgr::instance().Consume(m_OwnerItems);
}

bool BeastMgr::PayToDeal(int diamondPrice) {
    if (std::cmp_less(PlayerMgr::instance().pDiamond(), diamondPrice)) {
        UIPLackOfCurrency::ShowWithDiamond();
        return false;
    }
    // The beast may have been dealt with while the question was open.
    if (!m_CurrBeast || !m_CurrBeast->pBeastUnit() ||
        m_CurrBeast->pBeastUnit()->m_State != EBeastState::BEAST_VISITING) {
        return false;
    }
    PayShortfall(diamondPrice);
    return true;
}

void BeastMgr::OnBeginFeed(const std::vector<ItemIDAndNumUnit>&, int diamondPrice) {
    if (PayToDeal(diamondPrice)) BeginFeed();
}

void BeastMgr::OnBeginDrive(const std::vector<ItemIDAndNumUnit>&, int diamondPrice) {
    if (PayToDeal(diamondPrice)) BeginDrive();
}

void BeastMgr::BeginFeed() { BeginDeal(EBeastState::BEAST_FEEDING); }
void BeastMgr::BeginDrive() { BeginDeal(EBeastState::BEAST_DRIVING); }

void BeastMgr::BeginDeal(EBeastState state) {
    if (!m_CurrBeast || !m_CurrBeast->pBeastUnit()) return;
    const BeastPtr& beast = m_CurrBeast->pBeastUnit();
    if (beast->m_State != EBeastState::BEAST_VISITING) return;
    beast->m_State = state;
    // Two clocks note the start: the local one drives the loop's countdown, the server one goes
    // into the save.
    beast->m_DealCalcTi = Now();
    beast->m_64DealCalcTi = ServerNow();
    m_CurrBeast->ShowBeastHeadTip();
    BuildingMgr::instance().pBuildingSelect(nullptr);
}

// Goes straight to the finish without touching the start time; the loop then passes the beast
// over, as its state is no longer a running one.
void BeastMgr::OnSpeedUp(const BeastPtr& beast) {
    if (!beast) return;
    if (beast->m_State == EBeastState::BEAST_FEEDING) {
        FinishFeeding(beast);
    } else if (beast->m_State == EBeastState::BEAST_DRIVING) {
        FinishDriving(beast);
    }
}

void BeastMgr::OnGetReward(const BeastPtr& beast) {
    if (!beast) return;
    if (beast->m_State != EBeastState::BEAST_FEEDING_FINISH && beast->m_State != EBeastState::BEAST_DRIVING_FINISH) {
        return;
    }
    // Cleared first, so that a second call with the same record stops at the test above and cannot
    // push the schedule back.
    beast->m_State = EBeastState::BEAST_NONE;
    const auto first = std::ranges::find_if(
        m_BeastList, [&](const BeastPtr& visiting) { return visiting->m_SerialId == beast->m_SerialId; });
    if (first != m_BeastList.end()) m_BeastList.erase(first);
    // While others remain, the refresh keeps its old schedule.
    if (m_BeastList.empty()) {
        // The next one is timed from the departure of the last.
        m_BeastRefreshLastTime = ServerNow();
        ScheduleNextRefresh(Now());
    }
}

bool AnimalsOnBlockAreaMgr::HasAnimals(const Ref<Node>& building) const {
    return std::ranges::any_of(m_RabbitList, [&](const RabbitInfo& info) { return info.m_BlockArea == building; });
}

void AnimalsOnBlockAreaMgr::OnUpdate() {
    m_CheckTime += Time::Delta();
    // m_CheckTime starts at -10, so the first return to 0 comes after some 13 seconds and later
    // ones about every 3.
    if (m_CheckTime >= CHECK_FREQ) m_CheckTime = 0;
}

}  // namespace tamwick
