#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/core/singleton.h"
#include "foundation/item_unit.h"
#include "protocol/records/social.h"
#include "save/social_records.h"

namespace tamwick {

class Airballoon;
struct PlayerDataFromLocal;

// The player's daily rewards that float over the town: friends' gifts, the quota of gifts to send, and the lucky
// chests. They belong to the player record and its save.
class GiftMgr final : public Singleton<GiftMgr> {
public:
    static constexpr int kDefaultSendGiftNum = 5;

    // Gifts
    void OnRecvNotifyGift(const wire::G2C_NotifyGift& notice);
    void InitFriendGiftFromData(const PlayerDataFromLocal& data);
    void CollectGift(const GiftUnit& gift, const Ref<Airballoon>& balloon);
    // Once the town has opened: the gifts kept from the last run float where the player looks, as new ones do.
    void BringGiftAirballoonsIntoView();
    // The same once the camera stands where the player comes back to the own town: from the house, a visit, the
    // fishing island or the islands of the science station.
    void BringGiftAirballoonsIntoViewSoon();
    void ClearGiftList();
    const std::vector<GiftUnit>& pGiftList() const { return m_GiftList; }

    // Sending
    void InitSendGiftFromData(const PlayerDataFromLocal& data);
    void CheckSendGiftNumRunTime();
    bool HasSendGiftTo(uint32_t playerId) const;
    bool IsNoGiftNum() const { return static_cast<int>(m_SendGiftPlayerList.size()) >= m_TotalSendGiftNum; }
    int GetLeftGiftNumToSend() const;
    bool SendGiftTo(uint32_t playerId);
    void ClearSendGiftList() { m_SendGiftPlayerList.clear(); }
    // The server's own send list and daily total (a message that the game connection does not carry).
    void OnRecvNotifySendGift(int totalNum, const std::vector<uint32_t>& sentTo);
    // The server turned down a gift to one who is no longer a friend: it never went, so it is not counted.
    void TakeBackGiftTo(uint32_t playerId);
    // The day turned, or a gift was taken back, while the friends page may be open.
    Signal<> SendDayTurned;

    // Lucky chests
    void OnRecvLuckyChestListNew(const PlayerDataFromLocal& data);
    // The server's chests (a message that the game connection does not carry): redrawn as at a town build.
    void OnRecvLuckyChestList(const std::vector<ItemIDAndNumUnit>& awards);
    bool GetSelfHomeLuckyChestAward(ItemIDAndNumUnit& award) const;
    bool GetOthersHomeLuckyChestAward(ItemIDAndNumUnit& award) const;
    void ClearSelfHomeLuckyChestAward();
    void ClearOthersHomeLuckyChestAward();
    // A visit has faded in: that town's chest, when one is left for it today.
    void RefreshVisitingLuckyChest(uint32_t visitedPlayerId);
    const std::vector<ItemIDAndNumUnit>& pLuckyChestAwardList() const { return m_LuckyChestAwardList; }

    // The balloons in the town. Those of the own town hide while another town, the house or a story is on screen.
    void OnSelectAirballoon(const Ref<Airballoon>& balloon);
    void OnAirballoonGone(const Ref<Airballoon>& balloon, bool opened);
    void HideAllAirballoon();
    void ShowAllAirballoon();
    void ShowAllGiftAirballoon();
    void DestroyOthersHomeAirballoon();
    const std::vector<Ref<Airballoon>>& pGiftAirballoonList() const { return m_GiftAirballoonList; }
    Ref<Airballoon> pSelfHomeAirballoon() const { return m_SelfHomeAirballoon; }
    Ref<Airballoon> pOthersHomeAirballoon() const { return m_OthersHomeAirballoon; }

    void WriteTo(PlayerDataFromLocal& data) const;
    // A login as another account keeps nothing.
    void OnLoginClear();

private:
    void TakeGift(GiftUnit gift);
    void DestroyChestAirballoons();
    // The visited town's chest opens for diamonds.
    void OpenVisitedChest(const Ref<Airballoon>& balloon);

    std::vector<Ref<Airballoon>> m_GiftAirballoonList;
    Ref<Airballoon> m_SelfHomeAirballoon, m_OthersHomeAirballoon;

    bool m_IsInitFriendGiftFromData = false;
    int m_CurrFriendGiftSerialId = 0;
    std::vector<GiftUnit> m_GiftList;
    std::vector<wire::G2C_NotifyGift> m_RecvGiftDataCache;
    uint64_t m_SendGiftLastRefreshTime = 0;
    int m_TotalSendGiftNum = kDefaultSendGiftNum;
    std::vector<uint32_t> m_SendGiftPlayerList;
    uint64_t m_LuckyChestLastRefreshTime = 0;
    std::vector<ItemIDAndNumUnit> m_LuckyChestAwardList;
    std::vector<uint32_t> m_OpenChestHomePlayerIdList;
    uint32_t m_OthersHomeVisitedId = 0;
};

}  // namespace tamwick
