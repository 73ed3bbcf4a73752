#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/recycling_list.h"
#include "protocol/records/social.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Text;
class RecyclingList;

// The boat-point rankings the server keeps, of the player's friends and of everyone, with the player's own line.
// What arrived is kept for the rest of the run, so reopening asks again only when nothing has come.
class UIPBoatPointRank final : public UIModalPage {
public:
    static constexpr float FRIEND_ASK_INTERVAL = 10;
    using List = std::vector<wire::BoatPointRank>;

    static inline std::optional<List> m_PointTopListFriend, m_PointTopListGlobal;
    static inline bool m_GettingFriendTopListData = false, m_GettingGlobalTopListData = false;
    static inline float m_GetFriendTopListLastTime = 0;
    static inline List m_PointTopListShowing;
    // Forgets what the last account was shown.
    static void ClearCache();

    int pSelectTag() const { return m_SelectTag; }

    void OnCreateChild() override;
    void SelectFriendTag();
    void SelectGlobalTag();
    void OnRecvTopListFriend(const std::optional<List>& list);
    void OnRecvTopListGlobal(const std::optional<List>& list);

private:
    void OnShow() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void PlayTagSelect(const Ref<Node>& tag);
    void PlayTagDeselect(const Ref<Node>& tag);
    void ShowList(const std::optional<List>& list, bool global);

    Ref<Node> m_ImgClose, m_Tag1, m_Tag2;
    Ref<RecyclingList> m_ScrollRect;
    Ref<Text> m_TxtMyRank, m_TxtMyLvl, m_TxtMyName, m_TxtMyPoint;
    int m_SelectTag = 0;
};

// What a line of a points ranking shows: its place, the town's level, name and points, the player's own line marked.
// The player's own line and a friend's show what this game knows of them, which is newer than the ranking.
struct PointRankLine {
    int place = 0;
    uint32_t playerId = 0;
    uint32_t lvl = 0;
    std::string_view villageName;
    int64_t points = 0;
};
void ShowPointRankLine(const Ref<Node>& cell, const PointRankLine& line);

// One line of the ranking.
class UIBoatPointRankCell final : public ScrollCellDataUnit {
public:
    int m_Idx = 0;
    void ScrollCellIndex(int idx) override;
};

}  // namespace tamwick
