#pragma once

#include <vector>

#include "engine/canvas/recycling_list.h"
#include "features/social/friends/friend_mgr.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class InputField;
class Text;

// The rows of the friend manager on six tabs: who needs help, requests, friends, strangers, who helped, the guild.
// A tap on a row visits that town; its buttons accept, ask, send a gift or remove.
class UIPFriend final : public UIModalPage {
public:
    enum ETag { NeedHelp = 1, Requests = 2, Friends = 3, Strangers = 4, Helpers = 5, Guild = 6 };

    // Shared, because guides and the day's change read them while the page is open.
    static inline int m_TargetTag = 0;
    static inline int m_NowTag = 0;
    static inline std::vector<FriendRow> m_ShowingFriendList;
    static inline std::vector<Ref<Node>> m_ShowFriendCellList;

    static Ref<UIPFriend> AnimationShowAndToTag(int tag);
    static Ref<UIPFriend> Open() { return AnimationShowAndToTag(0); }

    void ClickTag(const Ref<Node>& button);
    void RefreshFriendList(float delay = 0);
    void RefreshGiftNumLeft();
    // Binds every live cell again to its own row, as at the day's change.
    void RebindCells();
    Ref<Node> GetFriendCellByFriendId(uint32_t id) const;
    Ref<Node> pTagBtn(int tag) const { return tag >= 1 && tag <= 6 ? m_AllTagBtns[tag - 1] : nullptr; }

    void OnCreateChild() override;

private:
    void OnShow() override;
    void OnHide() override;
    void OnTick(float deltaTime) override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void FillTag(int tag);
    void WriteRequestCount();
    void ShowRequestCount(int count);
    void RefreshCoopTagBtn();

    Ref<Node> m_ImgClose, m_BtnInvite, m_StrangerTip, m_ImgNPC, m_ImgGiftBg;
    Ref<Text> m_TxtStrangerTime, m_TxtRequests, m_TxtNpcTalk, m_TxtGiftNum;
    Ref<RecyclingList> m_ScrollRect;
    std::vector<Ref<Node>> m_AllTagBtns;
    int m_DelayedRefresh = 0;
};

// One row of the friends page.
class UIFriendCell final : public ScrollCellDataUnit {
public:
    static inline int LVL_NORMAL_FONT_SIZE = -1;

    void ScrollCellIndex(int idx) override;
    int pIdx() const { return m_Idx; }

private:
    void OnCreate() override;
    void OnClickCell();
    void OnClickAction();
    void OnClickRemove();

    int m_Idx = 0;
    // After a mail has gone, until the next binding, so that one tap sends one mail.
    bool m_ActionSilenced = false, m_RemoveSilenced = false;
    FriendRow m_FriendUnitData;
};

// Shows the player's own invite code and asks another player by theirs.
class UIPInviteFriend final : public UIModalPage {
public:
    void OnCreateChild() override;

private:
    void OnShow() override;
    void OnTyped();
    void OnInvite();

    Ref<InputField> m_InputField;
};

// Asks before a friendship ends.
class UIPDeleteFriend final : public UIModalPage {
public:
    using OnDeleteYes = Action;

    void SetInfo(OnDeleteYes callback, const std::string& friendName);
    void OnCreateChild() override;

private:
    OnDeleteYes m_DeleteYesEvent;
};

}  // namespace tamwick
