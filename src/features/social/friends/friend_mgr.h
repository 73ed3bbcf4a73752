#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/core/singleton.h"
#include "protocol/records/social.h"

namespace tamwick {

class Node;
struct PlayerDataFromLocal;

namespace wire {
struct PacketHead;
}

// One row about another player: a friend, a request either way, a stranger, one who helped, or the built-in friend.
// The friends page marks rows it has shown, so the lists share the rows themselves.
struct FriendUnitData : wire::FriendUnitData {
    enum EState : uint8_t { Stranger = 0, Asked = 1, Asking = 2, Friend = 3, Removed = 4 };

    // Set when the row came through a request or an answer; a visit clears it.
    bool m_UpdateHelpFlag = false;
    // A request to the player that the friends page has shown.
    bool m_ReadWaitMyReplay = false;

    FriendUnitData() = default;
    explicit FriendUnitData(const wire::FriendUnitData& row) : wire::FriendUnitData(row) {}

    // The built-in friend's name in the player's language; otherwise the name as it came.
    std::string GetVillageName() const;
    void SetVillageName(std::string name) { m_VillageName = std::move(name); }
};
using FriendRow = std::shared_ptr<FriendUnitData>;

// The rows about other players for the whole run. The server owns the friendships; nothing here is saved, and the
// list is asked for again after every login.
class FriendMgr final : public Singleton<FriendMgr> {
public:
    enum class EAddKind { Ask = 0, Accept = 1, OpenRequests = 2 };

    // The friends page refreshes after these seconds (0 at once) while it is visible.
    Signal<float> RefreshWanted;
    // The number of requests that the player has not looked at, for the HUD while the page is closed.
    Signal<int> UnreadRequestsChanged;
    // A row about this player changed while the player may be visiting that town.
    Signal<uint32_t> FriendStateChanged;
    // The number of friends rose.
    Signal<> FriendCountRose;

    // Empties the list; the restore of the player record does so before the town is built.
    void Clear();
    // Another account: nothing of the last one stays, its stranger timer neither.
    void OnLoginClear();
    // The built-in friend first, then the friend count as a record.
    void InitFromData(const PlayerDataFromLocal& data);
    void RefreshAllFriendInfo(bool force);
    void RefreshStrangerList();
    void OnRecvFriendUnit(const wire::PacketHead& head, const wire::G2C_FriendUnit& answer);
    void OnRecvStrangerList(const wire::G2C_StrangerList& list);
    void OnRecvNotifyPlayerBaseChange(const wire::G2C_NotifyPlayerBaseChange& notice);

    FriendRow GetFriendUnit(uint32_t playerId) const;
    bool DelFriendUnit(uint32_t playerId);
    // Checks the limits before a request or an acceptance; a refusal shows its text, over `tipAt` when one is given,
    // and gives false.
    bool CheckAndTipCanAddFriend(EAddKind kind, const Ref<Node>& tipAt = nullptr);
    void RefreshFriendNumAchi() const;
    // A friend's call for help on a train or the boat came or went: its row's mark follows, and a visible friends page
    // shows it at once.
    void SetNeedsHelp(uint32_t playerId, bool needsHelp);
    // After a deletion, a withdrawal or a refusal: one who helped stays, as a stranger.
    void RemoveLocally(uint32_t playerId);

    std::vector<FriendRow> GetFriendOKList() const {
        return Where([](const auto& r) { return r.m_State == 3; });
    }
    int GetFriendOKCnt() const {
        return Count([](const auto& r) { return r.m_State == 3; });
    }
    int GetIsFriendCnt() const { return GetFriendOKCnt(); }
    int GetNotFriendCnt() const {
        return Count([](const auto& r) { return r.m_State != 3; });
    }
    int GetFriendWaitMyReplyCnt(bool onlyUnread) const;
    int GetFriendWaitReplyCnt() const {
        return Count([](const auto& r) { return r.m_State == 1; });
    }
    std::vector<FriendRow> GetFriendNoReplyList() const {
        return Where([](const auto& r) { return r.m_State == 1 || r.m_State == 2; });
    }
    std::vector<FriendRow> GetFriendStrangeList() const {
        return Where([](const auto& r) { return r.m_State == 0; });
    }
    std::vector<FriendRow> GetFriendNeedHelpList() const {
        return Where([](const auto& r) { return r.m_IsHelp != 0; });
    }
    std::vector<FriendRow> GetFriendWaitingStrangeList() const {
        return Where([](const auto& r) { return r.m_State <= 2; });
    }
    std::vector<FriendRow> GetFriendHelperList() const {
        return Where([](const auto& r) { return r.m_HelpMeTime != 0; });
    }

    const std::vector<FriendRow>& pFriendList() const { return m_FriendList; }
    bool pInvitingWithCode = false;
    float m_StrangerListLastRefreshClientTi = 0;
    float m_StrangerListRefreshReq = 0;
    uint64_t m_StrangerListLastRefreshSvrTi = 0;

private:
    template <class Test>
    std::vector<FriendRow> Where(Test test) const {
        std::vector<FriendRow> rows;
        for (const FriendRow& row : m_FriendList)
            if (test(*row)) rows.push_back(row);
        return rows;
    }
    template <class Test>
    int Count(Test test) const {
        return static_cast<int>(std::ranges::count_if(m_FriendList, [&](const FriendRow& row) { return test(*row); }));
    }
    void ShowUnreadOrRefresh();

    std::vector<FriendRow> m_FriendList;
    int m_RefreshAllFriendInfoCnt = 0;
    bool m_FirstRefreshStrangerList = true;
};

}  // namespace tamwick
