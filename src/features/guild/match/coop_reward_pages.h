#pragma once

#include <vector>

#include "foundation/item_unit.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;
class UICoopActRewardBox;

class CoopChestBox;

// The nine chests of a match. Opened from a chest button it only shows which chests are earned; opened with
// rewards it opens them one after another and flies what they held to the counters as the page closes. The rewards
// are the player's before the page opens, so leaving the game with it open loses nothing.
class CoopChestPage : public UIModalPage {
public:
    static constexpr int CHESTS = 9;
    static constexpr float OPEN_STEP = 0.3f;

    std::vector<ItemIDAndNumUnit> m_RewardItems;

    void OnCreateChild() override;
    void ClosePage() override;
    const std::vector<Ref<CoopChestBox>>& pBoxList() const { return m_BoxList; }

protected:
    void OnShow() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    // The points and the rank the chests are judged by, shared with them while the page shows.
    virtual void TakeJudgement(int score, int rank) = 0;
    virtual Ref<CoopChestBox> NewBox(const Ref<Node>& group, int index) = 0;

private:
    void ShowBoxList();
    Sequence CorShowGetBoxs();

    Ref<Node> m_BtnClose, m_RectBoxGroup;
    std::vector<Ref<CoopChestBox>> m_BoxList;
    bool m_IfCanClickObjClosePage = false;
    bool m_Opening = false;
};

// The week's nine chests.
class UIPCoopActReward final : public CoopChestPage {
public:
    static inline int m_CurScore = 0;
    static inline int m_CurCoopRankLv = 0;

    // Only to look.
    static void ShowChests();
    // The rewards are the player's already; the page opens the chests and flies them in.
    static void ShowGranted(std::vector<ItemIDAndNumUnit> rewards);

private:
    void TakeJudgement(int score, int rank) override;
    Ref<CoopChestBox> NewBox(const Ref<Node>& group, int index) override;
};

// The chests of the player's finished packet tasks between seasons.
class UIPInterSeasonReward final : public CoopChestPage {
public:
    static inline int m_CurScore = 0;
    static inline int m_CurCoopRankLv = 0;

    static void ShowChests();
    static void ShowGranted(std::vector<ItemIDAndNumUnit> rewards);

private:
    void TakeJudgement(int score, int rank) override;
    Ref<CoopChestBox> NewBox(const Ref<Node>& group, int index) override;
};

class CoopChestBox : public UIComponent {
public:
    virtual void DoInit(int chestIdx, int itemId) = 0;
    void ShowGetBox();
    void CrossFadeHideIcon();
    Ref<Image> pIcon() const { return m_Icon; }
    bool pOpened() const { return m_State != 0; }

protected:
    virtual void SetHideBox() = 0;
    void BindCommon(int chestIdx, int itemId);
    void AttachBrief(std::string_view key);

    int m_State = 0;
    int m_CurProRank = 0;
    int m_ItemId = 0;
    Ref<Image> m_Icon, m_ImgIcon;
    Ref<Node> m_RectNeedScore, m_RectNeedRank;
    Ref<Text> m_TextNeedScore;
};

// A week's chest: earned, short of points, or above the guild's rank; it bursts open, rises and shows its item.
class UICoopActRewardBox final : public CoopChestBox {
public:
    static constexpr std::string_view TEMPLATE = "UIPage/UICoopActRewardBox";

    void DoInit(int chestIdx, int itemId) override;
    void SetBoxUI();

private:
    void SetHideBox() override;
    Sequence CorChestHide();

    Ref<Node> m_Chest;
};

// A packet's chest between seasons: the packet's own picture while it holds something, a faded chest otherwise.
class UIInterSeasonRewardBox final : public CoopChestBox {
public:
    static constexpr std::string_view TEMPLATE = "UIPage/UIInterSeasonRewardBox";

    void DoInit(int chestIdx, int itemId) override;
    void SetBoxUI();

private:
    void SetHideBox() override;
    Sequence CorChestHide();

    Ref<Image> m_BoxIcon;
};

// Plays the guild's rank before and after the week, then calls back.
class UIPCoopRankChange final : public UIPageCore {
public:
    using OnCoopRankChangePlayFinish = Action;

    static void ShowWithData(int fromRank, int toRank, OnCoopRankChangePlayFinish callback);

    void OnCreateChild() override;

private:
    void OnShow() override;
    void OnHide() override;

    Ref<Image> m_ImgRankIcon;
    Ref<Text> m_TxtTip;
    int m_FromRank = 0, m_ToRank = 0;
    OnCoopRankChangePlayFinish m_CB;
};

}  // namespace tamwick
