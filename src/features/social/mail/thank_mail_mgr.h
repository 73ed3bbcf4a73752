#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/core/singleton.h"
#include "protocol/records/social.h"
#include "save/social_records.h"

namespace tamwick {

struct PlayerDataFromLocal;

// Thanks that friends sent for the player's help, each carrying a few hearts for the giving tree, and the like counts.
// A mail is acknowledged at once and kept in the save until its hearts are collected.
class ThankMailMgr final : public Singleton<ThankMailMgr> {
public:
    // What the built-in friend's thanks are filed as.
    static constexpr int kSysFriendMailType = 8;

    void OnRecvNotifyLikeNum(const wire::G2C_NotifyLikeNum& notice);
    void OnRecvNotifyThankMail(const wire::G2C_NotifyThankMail& notice);
    void OnRecvSysFriendThankMail(int mailType);
    // Restores the like count (unless the server's came first) and the mails, from empty; then replays held mail.
    void InitFromData(const PlayerDataFromLocal& data);
    void ClearThankMailList() { m_ThankMailList.clear(); }
    void WriteTo(PlayerDataFromLocal& data) const;
    void OnLoginClear();

    // Takes every mail's hearts at once; gives their sum.
    int CollectAll();
    const std::vector<ThankMailUnit>& pThankMailList() const { return m_ThankMailList; }
    static std::string GetFromVillageName(const ThankMailUnit& mail);

    // New mail: an open mail page redraws its cards.
    Signal<> MailListUpdated;

private:
    void OnNewThankMail();
    void Take(ThankMailUnit mail);

    bool m_IsUpdateLikeNumFromServer = false;
    bool m_InitedThankMail = false;
    int m_CurrThankMailSeriallId = 0;
    std::vector<ThankMailUnit> m_ThankMailList;
    std::vector<wire::G2C_NotifyThankMail> m_RecvThankMailCache;
};

}  // namespace tamwick
