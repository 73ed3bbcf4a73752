/*
 * Places the guild hall on the map, answers questions about the player's own guild, and turns
 * guild codes into texts, sprites and colours. The member lookups and counts first ask
 * IsInCooperative, which needs a guild record with a nonzero id, and give null, zero or false
 * outside a guild. The coin balance changes here within its cap, and a login wipes what the server
 * told the previous player.
 */
#include "features/guild/cooperative_building.h"

#include <fmt/format.h>
#include <algorithm>
#include <limits>

#include "engine/base/log.h"
#include "engine/scene/scenes.h"
#include "features/guild/pages/uip_cooperative.h"
#include "features/guild/pages/uip_request_item_coop_chat.h"
#include "features/hud/dialogs/lock_page.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "guide_state/guide_mgr.h"
#include "player/player_mgr.h"
#include "player/simple_ls_manager.h"
#include "town/building/place_on_model.h"
#include "ui/events/collider_click.h"
#include "ui/ui_system.h"

namespace tamwick {

namespace {

constexpr std::string_view MAIL_MARK_KEY = "OPEN_COOP_MAIL_LAST_TIME";
constexpr std::string_view CHAT_MARK_KEY = "READ_COOP_MSG_LAST_TIME";

}  // namespace

// The read marks come from the preferences before `instance` is set, so whoever reaches the hall
// through it finds them loaded. Without a tagged place `instance` keeps its old value.
Ref<CooperativeBuilding> CooperativeBuilding::Create() {
    const Ref<CooperativeBuilding> building =
        CreatePlaceOnModel<CooperativeBuilding>("Cooperative", "CooperativeBuilding", COOPERATIVE);
    if (!building) {
        Log::Error("the town has no place tagged Cooperative");
        return nullptr;
    }
    building->m_OpenCooMailPageLastTime = SimpleLSManager::GetULong(MAIL_MARK_KEY);
    building->m_ReadCooMsgLastTime = SimpleLSManager::GetULong(CHAT_MARK_KEY);
    instance = building;
    building->m_Transform = building->NodeRef();
    return building;
}

int CooperativeBuilding::GetMyCooRank() const { return IsInCooperative() ? m_MyCooperativeUnit->m_CurrCoopRank : 0; }

// The pointer leads into the guild's own member list, so it must not be kept across a change to
// that list, such as DelMyCooMember, or a new guild record.
CooperativeMember* CooperativeBuilding::GetMyCooMember(uint32_t playerId) {
    if (!IsInCooperative()) return nullptr;
    auto& members = m_MyCooperativeUnit->m_Members;
    const auto found = std::ranges::find(members, playerId, &CooperativeMember::m_PlayerId);
    return found == members.end() ? nullptr : &*found;
}

CooperativeMember* CooperativeBuilding::GetMyCooChairmanMember() {
    if (!IsInCooperative()) return nullptr;
    auto& members = m_MyCooperativeUnit->m_Members;
    const auto found = std::ranges::find_if(
        members, [](const CooperativeMember& m) { return m.m_MemberRight == COOPERATIVE_MEMBER_RIGHT::CHAIRMAN; });
    return found == members.end() ? nullptr : &*found;
}

int CooperativeBuilding::GetMyCooMemberNumWithMemberRight(int right) const {
    if (!IsInCooperative()) return 0;
    return static_cast<int>(std::ranges::count_if(
        m_MyCooperativeUnit->m_Members, [right](const CooperativeMember& m) { return m.m_MemberRight == right; }));
}

bool CooperativeBuilding::DelMyCooMember(uint32_t playerId) {
    if (!IsInCooperative()) return false;
    auto& members = m_MyCooperativeUnit->m_Members;
    const auto found = std::ranges::find(members, playerId, &CooperativeMember::m_PlayerId);
    if (found == members.end()) return false;
    members.erase(found);
    return true;
}

// Normal members have no limit of their own, hence the largest int, while an unknown right allows
// nobody.
int CooperativeBuilding::GetCoopMemberMaxNumByRight(int right) {
    switch (right) {
        case COOPERATIVE_MEMBER_RIGHT::CHAIRMAN: return BasicConfigMgr::COOPERATIVE_PRESIDENT_MAX_NUM;
        case COOPERATIVE_MEMBER_RIGHT::VICE_CHAIRMAN: return BasicConfigMgr::COOPERATIVE_VICE_MAX_NUM;
        case COOPERATIVE_MEMBER_RIGHT::SENIOR: return BasicConfigMgr::COOPERATIVE_SENIORITY_MAX_NUM;
        case COOPERATIVE_MEMBER_RIGHT::NORMAL: return std::numeric_limits<int>::max();
        default: return 0;
    }
}

std::string CooperativeBuilding::GetCoopTypeString(int type) {
    switch (type) {
        case COOPERATIVE_TYPE::CLOSE: return GameConfig::GetString("UICooperative.Close.text");
        case COOPERATIVE_TYPE::NEED_APPLY: return GameConfig::GetString("UICooperative.NeedAsk.text");
        default: return GameConfig::GetString("UICooperative.Open.text");
    }
}

std::string CooperativeBuilding::GetShowMathDataYesOrNoString(bool show) {
    return GameConfig::GetString(show ? "UICooperative.ShowMatch.Yes" : "UICooperative.ShowMatch.No");
}

std::string CooperativeBuilding::GetCoopLanguageString(int language) {
    switch (language) {
        case 1: return GameConfig::GetString("CHINESE.text");
        case 2: return GameConfig::GetString("CHINESE-ZHT.text");
        default: return GameConfig::GetString("ENGLISH.text");
    }
}

// Rights 0 to 2 have a text each, and every other value falls back to the normal member's: both -1
// and 7 give "UICooperative.Right.3".
std::string CooperativeBuilding::GetCoopRightString(int right) {
    if (right < 0 || right > 2) right = 3;
    return GameConfig::GetString(fmt::format("UICooperative.Right.{}", right));
}

std::string CooperativeBuilding::GetCoopMailTypeString(int mailType) {
    return GameConfig::GetString(mailType == COOPERATIVE_MAIL::KICK ? "UICooperative.tichu.text"
                                                                    : "UICooperative.qing.text");
}

// Places count from 0, so 1 is the second cup and 2 the third; any other value gets the first.
std::string CooperativeBuilding::GetCoopRankCupIcon(int place) {
    switch (place) {
        case 1: return "cooperative_second";
        case 2: return "cooperative_third";
        default: return "cooperative_first";
    }
}

std::string CooperativeBuilding::GetCoopBadgeSymbolSprite(int symbol) {
    return fmt::format("cooperative_pattern_{}", symbol);
}

std::string CooperativeBuilding::GetCoopBadgeImageSprite(int image) {
    return fmt::format("cooperative_form_pattern_{}", image);
}

std::string CooperativeBuilding::GetCoopBadgeFrameSprite(int frame) {
    return fmt::format("cooperative_form_Kuang_{}_Lv1", frame);
}

// The shade is added to each channel alike: index 2 with 0.196 gives 0.196, 0.796 and 0.826. An
// index outside the table gives plain white, and the shade is then ignored.
Color CooperativeBuilding::GetCoopBadgeColor(int colorIndex, float shade) {
    static constexpr float kColors[8][3] = {
        {0.45f, 0.49f, 1.0f},    {0.746f, 0.372f, 1.0f}, {0, 0.6f, 0.63f},       {0.1f, 0.63f, 0},
        {0.594f, 0.38f, 0.143f}, {0.97f, 0.65f, 0.188f}, {1.0f, 0.278f, 0.278f}, {0.98f, 0.328f, 0.635f},
    };
    if (colorIndex < 0 || colorIndex > 7) return Color(1, 1, 1, 1);
    const float* rgb = kColors[colorIndex];
    return Color(rgb[0] + shade, rgb[1] + shade, rgb[2] + shade, 1);
}

// Works in signed 64 bits, so neither the sum nor the subtraction can wrap the unsigned 32-bit
// balance. A grant is cut at the cap: with a cap of 100, a balance of 90 and a grant of 30, the
// result is 100 and true.
bool CooperativeBuilding::AddCoopCoin(int64_t count) {
    const int64_t balance = m_CooCoin;
    const int64_t cap = BasicConfigMgr::COOPERATIVE_COIN_MAX_NUM;
    if (count >= 0) {
        if (balance >= cap) return false;
        m_CooCoin = static_cast<uint32_t>(std::min(balance + count, cap));
        return true;
    }
    // A payment is taken whole or not at all: from a balance of 50, -50 leaves 0, while -60
    // returns false and leaves the 50.
    if (balance < -count) return false;
    m_CooCoin = static_cast<uint32_t>(balance + count);
    return true;
}

// On a visit or during the guide the tap is dropped before the base class selects the building.
// LOCK comes before the level test, so a hidden guild shows its tip at every level; otherwise a
// player below m_OpenNeedLevel gets the lock page.
void CooperativeBuilding::OnSelect() {
    if (GameConfig::m_IsVisitingOther || GuideMgr::pWasBeginGuide) return;
    CantMoveBuilding::OnSelect();
    if (LOCK) {
        Hud().CreateTipsTextUI(m_Transform, GameConfig::GetString("Common.T142"), 2.0f, false, false);
        return;
    }
    if (static_cast<int>(PlayerMgr::instance().pLvl()) >= m_OpenNeedLevel) {
        UISystem::CreateAndGetUIPage<UIPCooperative>()->AnimationShow();
        return;
    }
    UIPLockPage::ShowWithData(0, GameConfig::GetString("cooplock.name"), m_OpenNeedLevel);
}

// Requests still waiting are forgotten too, since a flag left set would make the next player wait
// for an answer to somebody else's request. The read marks for chat and mail stay, as they come
// from the preferences and not from the server.
void CooperativeBuilding::OnLoginClear() {
    StopAllSequences();  // the task timer
    m_UpdatingCooTask = false;
    m_MyCooperativeUnit.reset();
    m_MyCooperativeMail.clear();
    m_RecvAllMsg = false;
    m_FindingCooperative = false;
    m_GetingCooperative = false;
    m_CreatingCooperative = false;
    m_CreatingCost = 0;
    m_EditingCooperative = false;
    m_EditingData.reset();
    m_RequestedRights.clear();
    // What the server told the last player of their coins, requests and searches is not the next one's.
    m_CooCoin = 0;
    m_ItemRequestLastTime = 0;
    m_FindCooperativeList.clear();
    m_GetCooperativeUnit.reset();
    m_LastFindKeyword.clear();
    // The same value the field starts with, so the next player begins as one who has not searched
    // yet.
    m_LastFindTime = -1;
    HideCooMailTip();
    UIPCooItemResponseTip::Clear();
}

}  // namespace tamwick
