/*
 * Turns taps on the boat page into actions: loading a box from stock, with coupons or with
 * diamonds, asking friends for help, and thanking them. OnPointerClick matches the tapped node
 * against the known buttons and leaves the rest to CheckClickBox, which picks the box that the
 * load panel's buttons then work on. Supply and OnItemLackOk are two ways to pay for that box and
 * meet in OnSupplyComplete, which marks it loaded and grants its prizes. The selection must
 * therefore stay in place from the tap until the payment is through.
 */
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/boat/boat_npc_tips.h"
#include "features/orders/boat/boat_order_building.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/boat/boat_order_page.h"
#include "features/orders/boat/boat_point_rank_page.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "features/social/friends/friend_mgr.h"
#include "guide_state/feature_guides.h"
#include "items/item_config.h"
#include "items/item_info.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/tween/button_effects.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

BoatOrderMgr& Mgr() { return BoatOrderMgr::instance(); }

constexpr Color kAskGray{0.5f, 0.5f, 0.5f, 0.5f};

int Coupons() { return static_cast<int>(ItemMgr::instance().GetItemCnt(ItemId::Coupon)); }

Ref<Node> Tip(const Ref<Node>& at, std::string_view text) {
    return Hud().CreateTipsTextUI(at->Position(), text, 0, 0, false);
}

}  // namespace

void UIPBoatOrderList::OnPointerClick(const Ref<Node>& clicked) {
    if (clicked == m_ImgClose) {
        ClosePage();
    } else if (clicked == m_ImgHelp) {
        UIPBoatOrderNPCTips::ShowWithHelp();
    } else if (clicked == m_ImgBg || clicked == m_ImgTileBg) {
        HideLoadPanel();
    } else if (clicked == m_LoadPanel.m_BtnAsk) {
        AskHelp();
    } else if (clicked == m_LoadPanel.m_BtnSupply) {
        Supply(false);
    } else if (clicked == m_LoadPanel.m_BtnCoupon) {
        Supply(true);
    } else if (clicked == m_BtnSend) {
        Send();
    } else if (clicked == m_BtnRefresh) {
        Refresh();
    } else if (clicked == m_BtnRank) {
        UISystem::CreateAndGetUIPage<UIPBoatPointRank>()->AnimationShow();
    } else {
        // Boxes have no branch of their own, so every node not named above is tried as one; a node
        // that is no box changes nothing.
        CheckClickBox(clicked);
    }
}

void UIPBoatOrderList::Send() {
    // The boat does not leave from here: the tips page is opened with a pointer to this page's
    // award widgets, and the guide flag is raised before it shows.
    GuideBoatOrderMgr::m_ClickConfirm = true;
    UIPBoatOrderNPCTips::ShowWithData(&m_GroupAwardUIArr);
}

void UIPBoatOrderList::Refresh() { Mgr().Refresh(); }

void UIPBoatOrderList::CheckClickBox(const Ref<Node>& clicked) {
    const int coupons = Coupons();
    for (int g = 0; g < 3; ++g) {
        for (int b = 0; b < 3; ++b) {
            BoxUI& box = (*m_BoxUIArrs[g])[b];
            // A box without a unit is passed over, so tapping an empty place keeps the earlier
            // selection.
            if (box.m_Box->NodeRef() != clicked || !box.m_BoxUnit) continue;
            m_SelectGroupIdx = g + 1;
            m_SelectBoxIdx = b + 1;
            m_SelectBoxUI = &box;
            m_SelectBoxUIArr = m_BoxUIArrs[g];
            // A loaded box needs no panel. Passing false lets a repeated tap show the thanks
            // again, where the sweep in CheckAndTryThankHelp stays silent.
            if (box.m_BoxUnit->m_IsLoaded) {
                TryThankItemHelper(box, g + 1, b + 1, false);
                HideLoadPanel();
                box.m_Box->PlaySelect2();
                return;
            }
            // Where the panel opens depends on the row. The first row opens down with offset -10
            // and the last up with 10. The middle row opens up with offset 0 and the item brief to
            // the left if the player has a coupon, otherwise down with 10.
            LoadPanelDir dir = LoadPanelDir::DOWN;
            float offset = -10;
            bool briefLeft = false;
            if (g == 1) {
                dir = coupons > 0 ? LoadPanelDir::UP : LoadPanelDir::DOWN;
                offset = coupons > 0 ? 0 : 10;
                briefLeft = coupons > 0;
            } else if (g == 2) {
                dir = LoadPanelDir::UP;
                offset = 10;
            }
            ShowLoadPanel(box.m_Box->pImgItemIcon()->Position(), box, *m_BoxUIArrs[g], dir, offset, briefLeft);
            box.m_Box->PlaySelect1();
            return;
        }
    }
}

void UIPBoatOrderList::ShowLoadPanel(Vec3 worldPos, BoxUI& boxUI, BoxUIArr& boxUIArr, LoadPanelDir dir, float upOffset,
                                     bool itemBriefLeft) {
    m_LoadPanel.Open(worldPos, upOffset, dir, boxUI.m_NeedData, itemBriefLeft ? Vec2(-150, -110) : Vec2(0, 50),
                     [this](int id) { return OnLongPressItemInfo(id); });
    // The ask button's look depends on the whole row, not just this box: one request in the row
    // turns it gray for all three.
    HasHelp(boxUIArr) ? SetAskItemHelpBtnGray() : SetAskItemHelpBtnNormal();
}

void UIPBoatOrderList::HideLoadPanel() { m_LoadPanel.Close(); }

bool UIPBoatOrderList::HasHelp(const BoxUIArr& boxUIArr) {
    return std::ranges::any_of(boxUIArr, [](const BoxUI& box) {
        // The unit is tested before its flag is read, and boxes switched off do not count. A box
        // that asked still counts after it is loaded, because m_IsLoaded is not looked at.
        return box.m_BoxUnit && box.m_RectTransform->ActiveSelf() && box.m_BoxUnit->m_IsHelp;
    });
}

void UIPBoatOrderList::SetAskItemHelpBtnGray() {
    if (const Ref<Graphic> face = m_LoadPanel.m_BtnAsk->Get<Graphic>()) face->SetColor(kAskGray);
    // Only the colour and the press effect go. The node remains the panel's ask button, and
    // AskHelp answers a tap on it with a tip.
    if (const Ref<UITweenClickScale> press = m_LoadPanel.m_BtnAsk->Get<UITweenClickScale>()) press->DestroyNow();
}

void UIPBoatOrderList::SetAskItemHelpBtnNormal() {
    if (const Ref<Graphic> face = m_LoadPanel.m_BtnAsk->Get<Graphic>()) face->SetColor(Color::White());
    // Adds the press effect only if it is missing, so opening the panel many times does not stack
    // copies.
    m_LoadPanel.m_BtnAsk->GetOrAdd<UITweenClickScale>();
}

void UIPBoatOrderList::Supply(bool useCoupon) {
    // A true result completes the load at once. OnItemLackOk, handed over as a callback, is the
    // other way to OnSupplyComplete, after the diamond price has been accepted.
    if (m_LoadPanel.TakeNeed(m_SelectBoxUI, useCoupon, {}, {this, &UIPBoatOrderList::OnItemLackOk})) {
        OnSupplyComplete();
    }
}

// A friend may have loaded the box while the question was open: then nothing is paid.
void UIPBoatOrderList::OnItemLackOk(int diamondPrice) {
    if (m_LoadPanel.PayShortfall(m_SelectBoxUI, diamondPrice)) OnSupplyComplete();
}

void UIPBoatOrderList::OnSupplyComplete() {
    // Needs a selected box that holds a unit. The reference names the element in the row, so it
    // outlasts the clearing of m_SelectBoxUI further down.
    BoxUI& box = *m_SelectBoxUI;
    const ItemIDAndNumUnit need = box.m_NeedData.m_Need;
    box.m_Box->HideHelpFlag();
    box.m_Box->ShowTick();
    box.m_Box->PlayLoad(need.m_ItemId, need.m_ItemNum);
    box.m_BoxUnit->m_IsLoaded = true;

    const Vec3 from = box.m_Box->pImgTick()->Position();
    int granted = 0;
    for (const ItemIDAndNumUnit& award : box.m_NeedData.m_Award) {
        // Boat points are skipped here, neither granted nor counted for the delay.
        if (!award.IsValid() || award.m_ItemId == ItemId::BoatPoint) continue;
        // A full barn takes a box's prize all the same, as the order board's.
        ItemMgr::instance().AddItemAndPlayUIEffect(
            award.m_ItemId, award.m_ItemNum,
            {.from = FlyFrom::Icon(from), .ignoreCapacity = true, .delayShow = 0.5f * static_cast<float>(granted)});
        // Counts granted prizes only, so a skipped entry leaves no gap: with coins, boat points
        // and an item, the coins fly at 0 seconds and the item at 0.5.
        ++granted;
        if (award.m_ItemId == ItemId::Coin) {
            StoryTaskMgr::instance().CheckStoryTaskAndNotifyOnGetCoinByBigBoatOrder(award.m_ItemNum);
        }
    }
    // Comes after the loaded mark and the prizes, so that the upload begins with both already in
    // place.
    NetCodeMgr::instance().BeginUploadGameData();

    m_SelectBoxUI = nullptr;
    m_SelectBoxUIArr = nullptr;
    HideLoadPanel();
    RefreshNumNeedUI(false, false);
    // Zeroed after the redraw, so the group and box numbers still name the loaded box while
    // RefreshNumNeedUI runs.
    m_SelectGroupIdx = m_SelectBoxIdx = 0;
    if (BoatOrderBuilding::instance) BoatOrderBuilding::instance->ShowBoatBox();
    CheckGuide();
}

void UIPBoatOrderList::AskHelp() {
    // The selection can outlive the panel, so a visible panel is required as well as a selected
    // box.
    if (!m_LoadPanel.m_Visible || !m_SelectBoxUI || !m_SelectBoxUI->m_BoxUnit) return;
    BoxUI& box = *m_SelectBoxUI;
    if (box.m_BoxUnit->m_IsHelp) {
        // The box keeps its tip, and while it holds one further taps make no second copy.
        if (!box.m_HelpSentTip) box.m_HelpSentTip = Tip(m_LoadPanel.m_BtnAsk, GameConfig::GetString("Common.T71"));
        return;
    }
    // A row carries one request at a time. If box 1 has asked, a tap for box 3 ends here with a
    // tip and sets no flag.
    if (m_SelectBoxUIArr && HasHelp(*m_SelectBoxUIArr)) {
        if (!box.m_HelpSentByOtherSeatTip) {
            box.m_HelpSentByOtherSeatTip = Tip(m_LoadPanel.m_BtnAsk, GameConfig::GetString("Common.T73"));
        }
        return;
    }
    // Set before the upload begins, and from here on HasHelp reports the row as taken.
    box.m_BoxUnit->m_IsHelp = true;
    SetAskItemHelpBtnGray();
    box.m_Box->ShowHelpFlag();
    box.m_Box->SetReqHelpColor();
    NetCodeMgr::instance().BeginUploadGameData();
    HideLoadPanel();
}

void UIPBoatOrderList::TryThankItemHelper(BoxUI& boxUI, int groupNum, int boxNum, bool fromStartOut) {
    BoatBoxUnit* unit = boxUI.m_BoxUnit;
    // Thanks are due only for a box that asked and has a helper; player id 0 stands for no helper.
    if (!unit || unit->m_HelpPlayerId == 0 || !unit->m_IsHelp) return;
    // A friend's thanks name their village.
    const FriendRow helper = FriendMgr::instance().GetFriendUnit(unit->m_HelpPlayerId);
    std::string tip;
    // The first call marks the box before sending, so the server is told once. A later tap only
    // repeats a tip, and a later sweep, with fromStartOut true, leaves without one.
    if (!unit->m_IsThankItemHelper) {
        unit->m_IsThankItemHelper = true;
        boxUI.m_Box->ShowHelperIcon(false);
        NetCodeMgr::instance().BeginUploadBoatOrderThankItemHelper(unit->m_HelpPlayerId, groupNum, boxNum);
        // The helper may not be in the friend list; the row is then null and a text without a
        // village name is used.
        tip = helper ? GameConfig::GetString("Common.T51") + helper->GetVillageName()
                     : GameConfig::GetString("Common.T53");
    } else if (!fromStartOut) {
        tip = helper ? GameConfig::GetString("Common.T52") + helper->GetVillageName()
                     : GameConfig::GetString("Common.T54");
    } else {
        return;
    }
    Tip(boxUI.m_Box->pImgHelper(), tip);
}

void UIPBoatOrderList::CheckAndTryThankHelp() {
    for (int g = 0; g < 3; ++g) {
        // Group and box numbers go out counted from 1, as in CheckClickBox: element [2][0] is sent
        // as group 3, box 1.
        for (int b = 0; b < 3; ++b) TryThankItemHelper((*m_BoxUIArrs[g])[b], g + 1, b + 1, true);
    }
}

}  // namespace tamwick
