/*
 * Moves the player's profile between the save, the stored preferences and memory, and applies
 * changes to balances, experience and new head icons. InitPlayerData reads pPlayerId to choose a
 * language, so the id has to be in place before it runs. Coins and diamonds share one
 * overflow-proof helper, while experience passes from AddExp through Gain to AddExpWithin, level
 * by level. Fields are updated before their signal is raised, so listeners already read the new
 * state.
 */
#include "player/player_mgr.h"

#include <limits>

#include "engine/base/log.h"
#include "engine/platform/platform.h"
#include "foundation/convert_helper.h"
#include "foundation/game_config.h"
#include "player/game_data_local_storge.h"
#include "player/level_config.h"
#include "player/local_storge_const.h"

namespace tamwick {
namespace {

// An explicit script outranks the region: "zh-Hant-CN" gives ZHT although it names cn, while
// "zh-CN" gives CHS. A bare "zh" gives ZHT, and a locale that does not start with zh gives ENG.
ELangType DeviceLanguage() {
    const std::string locale = AsciiLower(Platform::Locale());
    if (!locale.starts_with("zh")) return ELangType::ENG;
    const auto has = [&locale](std::string_view part) { return locale.find(part) != std::string::npos; };
    const bool simplified = has("hans") || (!has("hant") && (has("cn") || has("sg")));
    return simplified ? ELangType::CHS : ELangType::ZHT;
}

// The sum is taken in 64 bits so that it can go below zero or past the range of the balance. A
// balance of 100 with -150 gives -50, which is refused and leaves 100; a sum above the uint32_t
// maximum is cut to that maximum and still counts as success.
bool ChangeBalance(uint32_t& balance, int amount) {
    const int64_t result = int64_t{balance} + amount;
    if (result < 0) return false;
    balance = static_cast<uint32_t>(std::min<int64_t>(result, std::numeric_limits<uint32_t>::max()));
    return true;
}

}  // namespace

void PlayerMgr::InitPlayerData() {
    pPlayerName = LocalStorgeConst::GetPlayerName();
    // Both switches are announced as off here; OnRecvClientSettings raises the signal again with
    // the player's own values.
    AudioSwitched.Raise(false, false);

    const ELangType language = ChooseStartLanguage();
    CAN_UPLOAD_SETTING = false;
    // The choice may be a number cast straight from a preference, so one outside CHS to ENG
    // becomes English.
    SetLangSetting(language >= ELangType::CHS && language <= ELangType::ENG ? language : ELangType::ENG);
    CAN_UPLOAD_SETTING = true;

    pFinishGuideByBoatOrder = LocalStorgeConst::GetFinishGuideBigBoatStep();
    pStrMarketerBuyItemInfo = LocalStorgeConst::GetMarketerBuyItemInfo();
    pStrBeastBuildingXYInfo = LocalStorgeConst::GetBeastBuildingInfo();
    m_NewHeadIconIds = ConvertHelper::StringToIntArray(LocalStorgeConst::GetNewHeadIconId(), 0, '|');
    // An id of 0 is dropped, so it cannot survive a restart even if it was stored.
    std::erase(m_NewHeadIconIds, 0);
}

// The save's word wins over the preference, and both over the device.
ELangType PlayerMgr::ChooseStartLanguage() {
    if (pPlayerId == 0) return DeviceLanguage();
    // A damaged save's account has no settings to go by before the server's copy of its town comes.
    if (GameDataLocalStorge::isInstanceExist() && GameDataLocalStorge::instance().pData().playerId != 0) {
        // This takes over the whole settings word, not just the language, and must come before
        // GetLangSetting.
        m_ClientSettings = GameDataLocalStorge::instance().pData().settings;
        return GetLangSetting();
    }
    const int preferred = LocalStorgeConst::GetLanguage();
    return preferred != 0 ? static_cast<ELangType>(preferred) : DeviceLanguage();
}

void PlayerMgr::SavePlayerData() const {
    LocalStorgeConst::SavePlayerId(pPlayerId);
    LocalStorgeConst::SavePlayerName(pPlayerName);
}

// Balances, level and experience are assigned directly, so their change signals stay silent and
// listeners have to refresh on ProfileRestored. An empty village name keeps the present one. The
// id, password, settings and counters are not taken from the data here.
void PlayerMgr::InitByDataNew(const PlayerDataFromLocal& data) {
    pHeadIconRes = data.headIcon;
    m_Coin = data.coinNum;
    m_Diamond = data.diamondNum;
    pHeartNum = data.heartNum;
    m_Lvl = data.level;
    m_Exp = data.exp;
    pAreaUnlockNum = data.areaUnlockNum;
    pLikeNum = data.likeNum;
    if (!data.villageName.empty()) pVillageName(data.villageName);
    ProfileRestored.Raise();
}

// The counters written here come back through InitAllRecordsFromData, not InitByDataNew.
// Technologies are written separately by WriteTechTo.
void PlayerMgr::WriteTo(PlayerDataFromLocal& data) const {
    data.playerId = pPlayerId;
    data.pwd = pGuestPwd;
    data.settings = m_ClientSettings;
    data.headIcon = pHeadIconRes;
    data.villageName = m_VillageName;
    data.coinNum = m_Coin;
    data.diamondNum = m_Diamond;
    data.exp = m_Exp;
    data.level = m_Lvl;
    data.heartNum = pHeartNum;
    data.areaUnlockNum = pAreaUnlockNum;
    data.likeNum = pLikeNum;
    data.recordList = m_RecordsDataUnitList;
}

void PlayerMgr::OnRecvClientSettings(uint64_t settings) {
    // Read before the settings word is replaced, because a new player's language is put back after
    // the defaults are applied.
    const ELangType language = GetLangSetting();
    m_ClientSettings = settings;
    if (pIsNewbiePlayer) {
        InitClientSettings();
        SetLangSetting(language);
    }
    AudioSwitched.Raise(pMusicSwitch(), pSoundSwitch());
}

void PlayerMgr::pVillageName(std::string name) {
    m_VillageName = std::move(name);
    VillageNameChanged.Raise(m_VillageName);
}

bool PlayerMgr::AddCoin(int coin, bool refreshUI) {
    if (!ChangeBalance(m_Coin, coin)) return false;
    CoinChanged.Raise(m_Coin, refreshUI);
    return true;
}

bool PlayerMgr::AddDiamond(int diamond, bool refreshUI) {
    if (!ChangeBalance(m_Diamond, diamond)) return false;
    DiamondChanged.Raise(m_Diamond, refreshUI);
    return true;
}

void PlayerMgr::AddExp(uint32_t exp) {
    // A stage's reward may itself hold experience, which waits until this gain is through.
    m_WaitingExp += exp;
    // The test for 0 has to come first: the exchange would otherwise raise the flag on a call that
    // returns at once, and later gains would wait forever. A nested call stops here after adding
    // its amount to m_WaitingExp, which the outer loop picks up.
    if (exp == 0 || std::exchange(m_IsAddingExp, true)) return;
    while (m_WaitingExp > 0) Gain(std::exchange(m_WaitingExp, 0));
    m_IsAddingExp = false;
    GameConfig::DONT_SHOW_LEVEL_UP_PAGE = false;
}

// Each round fills the present level and carries the rest over. With a level that starts at 100
// and needs 50, a total of 140 and a gain of 30, 10 bring the total to 150, the level rises, and
// 20 go into the next one.
void PlayerMgr::Gain(uint32_t exp) {
    const uint32_t levelBefore = m_Lvl;
    while (exp > 0) {
        const ExpLvlConfigUnit* level = ExpLvlConfigMgr::GetExpLvlConfigUnit(m_Lvl);
        // The rest of the gain is lost here, but the signals below are still raised for what was
        // added.
        if (!level) {
            Log::Error("The level table lacks level {}", m_Lvl);
            break;
        }
        exp = AddExpWithin(*level, exp);
        // Reaching the end exactly already raises the level. On a level that cannot rise, the
        // total stays at its end and the surplus is dropped.
        if (m_Exp < level->m_Exp + level->m_ToNextLvlExpNeed || !level->m_CanLevelUp) break;
        ++m_Lvl;
    }

    const bool levelRose = m_Lvl > levelBefore;
    ExpChanged.Raise(levelRose);
    if (levelRose) LevelledUp.Raise();
}

uint32_t PlayerMgr::AddExpWithin(const ExpLvlConfigUnit& level, uint32_t exp) {
    // A save from before a change to the table may lie outside its level's span.
    const int64_t before = std::clamp<int64_t>(int64_t{m_Exp} - level.m_Exp, 0, level.m_ToNextLvlExpNeed);
    const int64_t after = std::min<int64_t>(before + exp, level.m_ToNextLvlExpNeed);
    m_Exp = static_cast<uint32_t>(level.m_Exp + after);
    for (int stage = 0; stage < level.m_RewardStageNum; ++stage) {
        const int threshold = level.m_StageExpList[stage];
        // Thresholds count from the level's start, and the lower bound is exclusive: going from 20
        // to 50 raises a stage at 50 but not one at 20, which an earlier gain has reached.
        if (before < threshold && threshold <= after) StageReached.Raise(stage, level.m_StageRewardItemList[stage]);
    }
    return static_cast<uint32_t>(exp - (after - before));
}

void PlayerMgr::SaveNewHeadIconIdList(bool ifAdd, int itemId) {
    if (ifAdd) {
        m_NewHeadIconIds.push_back(itemId);
    } else if (IfShowHeadIconId(itemId)) {
        // The check above is needed because erasing the end iterator, which find gives for an
        // absent id, is undefined behaviour.
        m_NewHeadIconIds.erase(std::ranges::find(m_NewHeadIconIds, itemId));
    }
    LocalStorgeConst::SaveNewHeadIconId(ConvertHelper::IntArrayToString(m_NewHeadIconIds, "|"));
}

bool PlayerMgr::IfShowHeadIconId(int itemId) const { return std::ranges::count(m_NewHeadIconIds, itemId) > 0; }

void PlayerMgr::OnRecvNotifyCooGiveItem(CooGiveItem gift) {
    if (GameConfig::IS_ENTER_GAME) return CooItemGiven.Raise(gift);
    m_NotifyCooGiveItemCache.push_back(std::move(gift));
}

void PlayerMgr::ShowAndClearCooGiveItemCache() {
    // The cache is emptied before the first signal, so a gift cached by a listener waits for the
    // next call instead of disturbing this loop.
    for (const CooGiveItem& gift : std::exchange(m_NotifyCooGiveItemCache, {})) CooItemGiven.Raise(gift);
}

void PlayerMgr::OnBeforeCopyOtherPlayer(uint32_t otherPlayerId) {
    pOtherPlayerIdToCopy = otherPlayerId;
    CopyingOtherPlayer.Raise();
}

}  // namespace tamwick
