/*
 * Receives thank mails, gives each its hearts and keeps them until the player collects. Notices
 * that come before the restore are cached, then replayed against the serial counter from the save
 * so that repeats are not filed twice. New mail goes through Take, which files it and asks for a
 * save, and then OnNewThankMail, which tells the page, the town hall and, once, the guide.
 */
#include "features/social/mail/thank_mail_mgr.h"

#include "engine/base/random.h"
#include "features/progression/profile/town_hall.h"
#include "foundation/basic_config.h"
#include "foundation/game_text.h"
#include "guide_state/feature_guides.h"
#include "guide_state/pending_guides.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "town/town_helpers.h"

namespace tamwick {
namespace {

// Stored as the head icon of the built-in friend's mails, in place of a player's icon number.
constexpr int kSysFriendHead = -1;

int DrawHearts() { return Random::Between(BasicConfigMgr::MIN_HEART_REWARD, BasicConfigMgr::MAX_HEART_REWARD); }

}  // namespace

void ThankMailMgr::OnLoginClear() {
    m_IsUpdateLikeNumFromServer = false;
    m_InitedThankMail = false;
    m_CurrThankMailSeriallId = 0;
    m_ThankMailList.clear();
    m_RecvThankMailCache.clear();
}

// The server's count wins in either order: it overwrites a restored one, and the flag keeps a
// later restore from replacing it.
void ThankMailMgr::OnRecvNotifyLikeNum(const wire::G2C_NotifyLikeNum& notice) {
    m_IsUpdateLikeNumFromServer = true;
    PlayerMgr& player = PlayerMgr::instance();
    player.pLikeNum = notice.m_LikeNum;
    player.pSysFriendLikeNum = notice.m_SysFriendLikeNum;
    player.pIsLikeSysFriend = notice.m_IsLikeSysFriend;
}

void ThankMailMgr::OnRecvNotifyThankMail(const wire::G2C_NotifyThankMail& notice) {
    if (!m_InitedThankMail) {
        m_RecvThankMailCache.push_back(notice);
        return;
    }
    // Fixed for the whole notice, so mails may come in any order: with 4 before, serials 6 and 5
    // are both taken and the counter ends at 6.
    const int before = m_CurrThankMailSeriallId;
    int highest = before;
    for (const wire::ThankMailUnit& mail : notice.m_ThankMailList) {
        if (mail.m_SerialId > before) {
            Take({.m_SerialId = mail.m_SerialId,
                  .m_MailType = mail.m_MailType,
                  .m_FromPlayerId = mail.m_FromPlayerId,
                  .m_FromHeadResIcon = mail.m_FromHeadResIcon,
                  .m_FromVillageName = mail.m_FromVillageName,
                  .m_HeartNum = DrawHearts()});
            highest = std::max(highest, mail.m_SerialId);
        }
        // Sent for repeats as well, though they are not filed again.
        NetCodeMgr::instance().BeginUploadCollectThankMail(mail.m_SerialId);
    }
    m_CurrThankMailSeriallId = highest;
    OnNewThankMail();
}

// Made on the client: there is no serial to compare or acknowledge, and the counter stays as it
// is.
void ThankMailMgr::OnRecvSysFriendThankMail(int mailType) {
    Take({.m_MailType = mailType, .m_FromHeadResIcon = kSysFriendHead, .m_HeartNum = DrawHearts()});
    OnNewThankMail();
}

void ThankMailMgr::Take(ThankMailUnit mail) {
    m_ThankMailList.push_back(std::move(mail));
    // The hearts are drawn now and kept; a crash before the next save must not lose the mail.
    NetCodeMgr::instance().BeginUploadGameDataDelay(1);
}

void ThankMailMgr::OnNewThankMail() {
    // Raised before the early returns, so an open page redraws even when there is no town hall.
    MailListUpdated.Raise();
    if (m_ThankMailList.empty()) return;
    const Ref<TownHall> hall = TownHall::Find();
    if (!hall) return;
    hall->ShowThankMailTip();
    PlayerMgr& player = PlayerMgr::instance();
    if (player.pIfFinishGuideThankMail()) return;
    // Marked as done before the guide starts, so later mails do not ask for it again. Without a
    // town hall this is not reached, and the next mail may still bring it.
    player.pIfFinishGuideThankMail(true);
    if (GameConfig::IsGameIdle()) {
        GuideThankMail::BeginGuide.Raise();
    } else {
        GameConfig::ToThankMailGuideWhenGameIdle = true;
    }
}

void ThankMailMgr::InitFromData(const PlayerDataFromLocal& data) {
    if (!m_IsUpdateLikeNumFromServer) PlayerMgr::instance().pLikeNum = data.likeNum;
    // From empty: a second restore in one run must not append the same mails again.
    m_ThankMailList = data.thankMailList;
    // Flag and counter must be in place before the replay, or held notices would be cached again
    // and mails already saved would be filed twice.
    m_InitedThankMail = true;
    m_CurrThankMailSeriallId = data.currThankMailSerialId;
    OnNewThankMail();
    for (const wire::G2C_NotifyThankMail& held : std::exchange(m_RecvThankMailCache, {})) OnRecvNotifyThankMail(held);
}

void ThankMailMgr::WriteTo(PlayerDataFromLocal& data) const {
    data.likeNum = PlayerMgr::instance().pLikeNum;
    data.thankMailList = m_ThankMailList;
    data.currThankMailSerialId = m_CurrThankMailSeriallId;
}

int ThankMailMgr::CollectAll() {
    int hearts = 0;
    // The list is emptied here and only the sum survives, so the caller must credit it. Mails of
    // 2, 3 and 1 hearts give 6; no mails give 0.
    for (const ThankMailUnit& mail : std::exchange(m_ThankMailList, {})) hearts += mail.m_HeartNum;
    NetCodeMgr::instance().BeginUploadGameDataDelay(1);
    return hearts;
}

std::string ThankMailMgr::GetFromVillageName(const ThankMailUnit& mail) {
    if (mail.m_FromPlayerId == wire::kSystemFriendId) return GameConfig::GetString(wire::kSystemFriendNameKey);
    return mail.m_FromVillageName;
}

}  // namespace tamwick
