#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "features/social/friends/friend_mgr.h"
#include "ui/page/page_core.h"

namespace tamwick {

class Image;
class Text;
struct VisitOtherData;

// Over a visited town in place of the HUD's own buttons: who lives there, the like, the day's tree helps left, and
// the buttons of a visit (home, friends, befriend or remove, the house, and help that steers to what asks for it).
class UIPVisitOtherMenu final : public UIPageCore {
public:
    static constexpr int TRAIN_HELP_FLAG = 1, BOAT_HELP_FLAG = 2, HUNT_HELP_FLAG = 4;

    void OnCreateChild() override;
    void ShowWithData(std::shared_ptr<VisitOtherData> data);
    void OnDecompressPlayerData();
    void HideLoadingTip();
    void RefreshHelpBtnFlag();
    void RefreshHelpNumUI();
    void BreathHelpNum();
    void OnFriendStateChange();
    void OnModalPageShow() { HideAllBottomBtn(); }
    void OnModalPageHide();
    void HideAllBottomBtn();
    void ShowAllBottomBtn();
    static void OnEnterOtherHouse();
    static void OnExitOtherHouse();
    // A tap on the station, the dock or the science station while visiting.
    void OnClickHelpBuilding(int buildingType);
    // The science station of a friend who asks for voyage help: the load page, or why the help boat cannot go.
    static void OnClickHelpedStation();
    // The lowest of the kinds 1, 2, 4 that is set, or 0.
    static int GetOneHelpFlag(int flags);

    Ref<Node> pBtnHouse() const { return m_BtnHouse; }
    Ref<Node> pBtnHome() const { return m_BtnHome; }
    Ref<Node> pBtnHelp() const { return m_BtnHelp; }
    Ref<Node> pBtnLike() const { return m_BtnLike; }
    const std::shared_ptr<VisitOtherData>& pData() const { return m_Data; }
    int pIsHelp() const { return m_IsHelp; }
    // What the page keeps over the visited town once it and its buttons have slid in, in window pixels: the card, and
    // each button or word that shows.
    std::vector<Rect> KeptOverTheTown() const;

private:
    struct BottomButton {
        Ref<Node> node;
        bool visible = true;
        void Show();
        void Hide(bool animate = true);
    };

    void OnShow() override;
    void OnClick(PointerEvent& event, Ref<Node> clicked) override;
    bool ShowName();
    void ShowFriendFace();
    // The add or delete button's face and caption for the visited player's friend state.
    void ShowAddOrDelFace(int state);
    bool CanInviteToGuild() const;
    void ShowGuildBadge();
    void CalHelpIconShow();
    void ToNextHelpBuilding();
    void OnDeleteFriendYes();
    void Tip(std::string_view text);

    std::shared_ptr<VisitOtherData> m_Data;
    FriendRow m_FriendData;
    int m_IsHelp = 0;
    int m_NextToHelpFlag = 0;
    std::array<Ref<Node>, 2> m_HelpIcons;
    std::array<float, 3> m_ShowNoHelpTipLastTime{};

    Ref<Text> m_TxtName, m_TxtLvl, m_TxtLikeNum, m_TxtHelpNum, m_TxtLoadingTip;
    Ref<Image> m_ImgHeadIcon, m_ImgHelpIcon;
    Ref<Node> m_BtnLike, m_ImgLike, m_ImgHelpNum, m_RectAddOrDelFriendTipPos;
    Ref<Node> m_ImgAddFriendBtnIcon, m_ImgDelFriendBtnIcon, m_BtnHelp;
    Ref<Node> m_BtnHome, m_BtnHouse;
    BottomButton m_Home, m_FriendEntry, m_AddOrDelFriend, m_InviteCoo, m_House;
};

}  // namespace tamwick
