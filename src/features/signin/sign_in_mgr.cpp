/*
 * Counts consecutive login days, builds the list of daily awards and pays the one that was shown.
 * InitFromData must run first: it sets the day count, the award list and whether today's page is
 * still to come. TryShowSignInPage then opens the page and marks its award as due, and
 * GrantShownAward pays it when the page hides. While the game runs, a loop raises DayCheckDue, and
 * CheckLoginContDayRunTime starts a new day when the date has changed.
 */
#include "features/signin/sign_in_mgr.h"

#include "features/hud/uip_main_game_menu.h"
#include "features/progression/achievements/achievement_mgr.h"
#include "features/signin/sign_in_page.h"
#include "foundation/game_config.h"
#include "foundation/table.h"
#include "foundation/time_helper.h"
#include "guide_state/guide_mgr.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr float kFirstCheckDelay = 6;
// The gift is in the save a moment after it is collected, not only when the game is put away.
constexpr float kUploadDelay = 1;
constexpr float kCheckInterval = 2;
constexpr float kFlyInGap = 0.3f;

Table<DailyBonusConfigUnit> g_Days;

// Adds one award to a day, replacing a chest by its contents. One chest is enough to mark the
// whole day as a chest day.
void AddAward(DailyAwardUnit& day, ItemIDAndNumUnit award) {
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(award.m_ItemId);
    if (!item || !item->IsChest()) {
        day.m_AwardsList.push_back(award);
        return;
    }
    day.m_IsChestItems = true;
    // The chest's item is chosen while the list is built, so the page and the payment read the
    // same one.
    if (item->IsChestOr()) {
        day.m_AwardsList.push_back(item->GetChestItem());
    } else {
        std::ranges::copy_if(item->m_LuckyHarvestList, std::back_inserter(day.m_AwardsList),
                             &ItemIDAndNumUnit::IsValid);
    }
}

}  // namespace

void DailyBonusConfigMgr::DoInit() {
    g_Days = {};
    for (const TableRow& row : LoadRows(CONFIG_PATH)) {
        const int day = row.Int("day");
        // The first row of a day wins; repeats and days below 1 are passed over.
        if (day < 1 || g_Days.Find(day)) continue;
        DailyBonusConfigUnit& unit = g_Days.Reset(day);
        unit.m_Days = day;
        // Reads item_id_1, item_id_2 and so on up to the first invalid pair, so awards after a gap
        // are not read.
        for (int i = 1;; ++i) {
            const ItemIDAndNumUnit award = row.Item(fmt::format("item_id_{}", i), fmt::format("item_num_{}", i));
            if (!award.IsValid()) break;
            unit.m_Awards.push_back(award);
        }
    }
}

const DailyBonusConfigUnit* DailyBonusConfigMgr::GetConfigUnit(int day) { return g_Days.Find(day); }

// With three days counted, a last login yesterday gives 4, one earlier today gives nothing, and an
// older one starts again at 1.
std::optional<int> SignInMgr::DaysInARowAt(uint64_t now) const {
    if (TimeHelper::IsContinueDay(m_LoginLastTime, now)) return m_LoginContDays + 1;
    if (TimeHelper::IsSameDay(m_LoginLastTime, now)) return std::nullopt;
    return 1;
}

void SignInMgr::InitFromData(const PlayerDataFromLocal& data) {
    // The saved values go in first because DaysInARowAt reads them.
    m_LoginContDays = data.loginContDays;
    m_LoginLastTime = data.loginLastTime;
    const uint64_t now = GameConfig::GetGameTimestamp();
    const std::optional<int> days = DaysInARowAt(now);
    // No new day means that today was counted in an earlier session: the page counts as shown and
    // the saved count stays.
    m_WasShow = !days;
    m_LoginContDays = days.value_or(m_LoginContDays);
    m_LoginLastTime = now;

    ResetAwardList();
    PlayerMgr::instance().SetRecords(ERecordsType::LoginContinueDayCount, m_LoginContDays);
    AchievementMgr::instance().RefreshRecordAchiFinish(ERecordsType::LoginContinueDayCount, m_LoginContDays);
}

void SignInMgr::WriteTo(PlayerDataFromLocal& data) const {
    data.loginContDays = m_LoginContDays;
    data.loginLastTime = m_LoginLastTime;
}

void SignInMgr::ResetAwardList() {
    m_DailyAwardsList.clear();
    // Days without awards are left out and later ones move up, so a place in the list equals the
    // day number only while no day is missing.
    for (int day = 1; day <= DAY_COUNT; ++day) {
        const DailyBonusConfigUnit* row = DailyBonusConfigMgr::GetConfigUnit(day);
        if (!row || row->m_Awards.empty()) continue;
        DailyAwardUnit& unit = m_DailyAwardsList.emplace_back();
        for (const ItemIDAndNumUnit& award : row->m_Awards) AddAward(unit, award);
    }
}

const DailyAwardUnit* SignInMgr::GetAwards() const {
    // On day 9 with seven entries this is 7, the last entry. An empty list gives 0 and so null.
    const int position = std::min<int>(m_LoginContDays, std::ssize(m_DailyAwardsList));
    return position >= 1 ? &m_DailyAwardsList[position - 1] : nullptr;
}

bool SignInMgr::TryShowSignInPage() {
    if (m_WasShow || m_LoginContDays < 1) return false;
    m_WasShow = true;
    m_AwardIsDue = true;
    UISystem::CreateAndGetUIPage<UIPSignIn>()->AnimationShow();
    return true;
}

void SignInMgr::GrantShownAward() {
    const DailyAwardUnit* today = GetAwards();
    // The flag is cleared even when there is no award to pay, and a second call finds it cleared
    // and pays nothing.
    if (!std::exchange(m_AwardIsDue, false) || !today) return;
    float delay = 0;
    for (const auto& [itemId, count] : today->m_AwardsList) {
        // Capacity is ignored so that a full barn cannot hold back the gift. The items fly in at
        // 0, 0.3 and 0.6 seconds and so on.
        if (count > 0)
            ItemMgr::instance().AddItemAndPlayUIEffect(itemId, count, {.ignoreCapacity = true, .delayShow = delay});
        Hud().ShowBtnGemEntry();
        delay += kFlyInGap;
    }
    NetCodeMgr::instance().BeginUploadGameDataDelay(kUploadDelay);
}

void SignInMgr::StartCheckSignInRunTime() {
    // Stops an earlier loop, so that a restart does not leave two of them raising the signal.
    m_DayChecks.Stop();
    m_DayChecks = Start(CorCheckSignInRunTime());
}

Sequence SignInMgr::CorCheckSignInRunTime() {
    co_await Seconds{kFirstCheckDelay};
    while (true) {
        DayCheckDue.Raise();
        co_await Seconds{kCheckInterval};
    }
}

void SignInMgr::CheckLoginContDayRunTime() {
    // Returns before the login time is touched, so the new day is still found once the guide is
    // over.
    if (PlayerMgr::instance().pIsNewbiePlayer || GuideMgr::pWasBeginGuide) return;
    const uint64_t now = GameConfig::GetGameTimestamp();
    const std::optional<int> days = DaysInARowAt(now);
    if (!days) return;
    // Stored at once, though the page may take a while to close: a further check in that time then
    // sees the same day and does not begin it twice.
    m_LoginLastTime = now;

    // The count moves on only in here, because GrantShownAward looks up the award by it and an
    // open page must still be paid by the old count.
    const auto beginDay = [this, days] {
        m_LoginContDays = *days;
        m_WasShow = false;
        TryShowSignInPage();
    };
    // A page that is still up, even one on its way out, first pays for the day that it shows.
    if (const auto page = UISystem::GetUIPage<UIPSignIn>()) {
        page->AutoClaim({this, beginDay});
    } else {
        beginDay();
    }
}

}  // namespace tamwick
