/*
 * Runs the page on which a member picks one item to ask the guild for, and the queue of notes
 * about gifts received. ClickTab filters the item table into two parallel static lists, which the
 * cells read by index; a tapped cell hands its row to SetCurSelectItem, and only then can Request
 * send it and move on to the message bar. The notes wait in a static queue whose front is the one
 * on screen: CheckAndShow puts it up, OnShow times it, and OnHide drops it and arranges the next.
 */
#include "features/guild/pages/uip_request_item_coop_chat.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/scene/settings.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/pages/uip_coop_message_bar.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "foundation/game_config.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "ui/events/listeners.h"
#include "ui/tools.h"
#include "ui/ui.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/tab_motion.h"

namespace tamwick {
namespace {

constexpr Color kTabGrey{0.75f, 0.75f, 0.75f, 1};
constexpr int kTabs = 3;

}  // namespace

TAMWICK_COMPONENT(UIPRequestItemCoopChat);
TAMWICK_COMPONENT(UIRequestItemCell);
TAMWICK_COMPONENT(UIPCooItemResponseTip);

void UIPRequestItemCoopChat::OnCreateChild() {
    m_ScrollRect = Child<RecyclingList>("ImageBG/ScrollBG/Scroll Rect");
    m_RequestItemCnt = Child<Text>("IconKuang/TextCnt");
    m_RequestItemCnt->NodeRef()->SetActive(false);
    m_BtnClose = Clickable("ImageBG/BtnClose");
    m_BtnSearch = Clickable("IconKuang/BtnOk");
    m_SearchTip = Child<Text>("IconKuang/Tips");
    m_ItemName = Child<Text>("ImageBG/Name");
    m_ItemName->SetText("");
    m_ItemIcon = Child<Image>("IconKuang/Icon");
    for (int tab = 1; tab <= kTabs; ++tab)
        m_AllAdroningBtnList.push_back(Clickable(fmt::format("ImageBG/TagBtns/Btn{}", tab)));
    m_RemainHireTi = Child<Text>("ImageBG/Image/TxtCnt");
}

void UIPRequestItemCoopChat::OnShow() {
    m_ItemName->SetText("");
    m_ItemIcon->NodeRef()->SetActive(false);
    for (const Ref<Node>& tab : m_AllAdroningBtnList)
        if (const Ref<Image> image = tab->Get<Image>()) image->SetColor(kTabGrey);
    ClickTab(1);
    UIModalPage::OnShow();
    m_SearchTip->NodeRef()->SetActive(true);
    Tools::SetGrey(m_BtnSearch, true);
    // m_SelectItemConfig may still hold the pick of an earlier opening; this flag keeps Request
    // from sending it before a new pick.
    m_CanRequest = false;
    m_RequestItemCnt->NodeRef()->SetActive(false);
    m_RemainHireTi->SetText("");
}

void UIPRequestItemCoopChat::OnHide() {
    // The barn bubble waits afresh: the player has just been looking through the barn's goods.
    BubbleTipMgr::instance().pLastHanldeBarnTime(Time::SinceStartup());
    UIModalPage::OnHide();
}

// Rebuilds the rows for one tab. An item chosen before stays chosen and can still be requested,
// since neither m_SelectItemConfig nor m_CanRequest is touched.
void UIPRequestItemCoopChat::ClickTab(int tab) {
    m_ShowingLabel = tab;
    m_ShowingItemList.clear();
    m_ShowingItemConfigList.clear();
    const uint32_t level = PlayerMgr::instance().pLvl();
    // Count and row are sorted as one piece, which keeps the two static lists parallel: entry i of
    // one belongs to entry i of the other.
    struct Entry {
        ItemIDAndNumUnit held;
        const ItemConfigUnit* row;
    };
    std::vector<Entry> entries;
    for (const ItemConfigUnit* row : ItemConfigMgr::GetAllItemConfigUnit()) {
        // The level need is inclusive: at level 10 an item that needs 10 is offered and one that
        // needs 11 is not.
        if (row->m_BarnLabel != tab || static_cast<int>(level) < row->m_LevelNeed || row->m_RequestNum <= 0) continue;
        entries.push_back({{row->m_Id, static_cast<int>(ItemMgr::instance().GetItemCnt(row->m_Id))}, row});
    }
    // Items held in equal number keep the table's order. Counts of 5, 0 and 5 give the second row,
    // then the first, then the third.
    std::ranges::stable_sort(entries, {}, [](const Entry& e) { return e.held.m_ItemNum; });
    for (const Entry& entry : entries) {
        m_ShowingItemList.push_back(entry.held);
        m_ShowingItemConfigList.push_back(entry.row);
    }
    m_ScrollRect->SetTotalCount(static_cast<int>(entries.size()));
    m_ScrollRect->RefillCells(0);
    for (int i = 0; i < static_cast<int>(m_AllAdroningBtnList.size()); ++i) {
        const Ref<Node>& button = m_AllAdroningBtnList[i];
        const bool chosen = i + 1 == tab;
        if (const Ref<Image> image = button->Get<Image>()) image->SetColor(chosen ? Color::White() : kTabGrey);
        if (chosen) {
            TabMotion::Select(button, 1);
        } else {
            TabMotion::Deselect(button, 0.9f);
        }
    }
}

// Only this opens the way for Request. A null item is ignored and leaves the former choice
// standing.
void UIPRequestItemCoopChat::SetCurSelectItem(const ItemConfigUnit* item, const Sprite* sprite) {
    if (!item) return;
    m_SelectItemConfig = item;
    m_ItemName->SetText(item->pName());
    m_ItemIcon->NodeRef()->SetActive(true);
    m_ItemIcon->SetSprite(sprite);
    m_RequestItemCnt->SetText(std::to_string(item->m_RequestNum));
    m_RequestItemCnt->NodeRef()->SetActive(true);
    m_SearchTip->NodeRef()->SetActive(false);
    Tools::SetGrey(m_BtnSearch, false);
    m_CanRequest = true;
}

// If CooperativeItemRequest returns false the page stays open with the choice intact. Otherwise it
// hides and the message bar takes over: one that exists is updated in place, else one is opened.
void UIPRequestItemCoopChat::Request() {
    if (!m_CanRequest || !m_SelectItemConfig || !CooperativeBuilding::instance) return;
    if (!CooperativeBuilding::instance->CooperativeItemRequest(m_SelectItemConfig->m_Id)) return;
    AnimationHide();
    if (const Ref<UIPCoopMessageBar> bar = UISystem::GetUIPage<UIPCoopMessageBar>()) {
        bar->BeginUpdateItemRequestCD();
        bar->ShowList(false);
    } else {
        UIPCoopMessageBar::Open();
    }
}

void UIPRequestItemCoopChat::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_BtnClose) return AnimationHide();
    if (go == m_BtnSearch) return Request();
    for (int i = 0; i < static_cast<int>(m_AllAdroningBtnList.size()); ++i)
        if (go == m_AllAdroningBtnList[i]) return ClickTab(i + 1);
}

void UIRequestItemCell::OnCreate() {
    // The handler reads m_Idx at the moment of the tap, so it still fits when the list reuses the
    // cell for another row. The bounds are checked again because a tab change may have shortened
    // the lists since the cell was filled.
    EventClickListener::Get(NodeRef())->onPointerClick = {
        this, [this](PointerEvent&, Ref<Node>) {
            const auto page = UISystem::GetVisibleUIPage<UIPRequestItemCoopChat>();
            const auto& rows = UIPRequestItemCoopChat::m_ShowingItemConfigList;
            if (!page || m_Idx < 0 || m_Idx >= static_cast<int>(rows.size())) return;
            page->SetCurSelectItem(rows[m_Idx], GameConfig::GetSprite(rows[m_Idx]->m_Icon));
        }};
}

// An index out of range leaves the cell as it was, m_Idx included. The count shown is the one
// taken when the tab was built, not a live one.
void UIRequestItemCell::ScrollCellIndex(int idx) {
    const auto& rows = UIPRequestItemCoopChat::m_ShowingItemConfigList;
    if (idx < 0 || idx >= static_cast<int>(rows.size())) return;
    m_Idx = idx;
    if (const Ref<Node> icon = NodeRef()->Find("Icon"))
        icon->Get<Image>()->SetSprite(GameConfig::GetSprite(rows[idx]->m_Icon));
    if (const Ref<Node> count = NodeRef()->Find("Count"))
        count->Get<Text>()->SetText(std::to_string(UIPRequestItemCoopChat::m_ShowingItemList[idx].m_ItemNum));
}

// A size of 1 after the push means the queue was empty, so this gift has to start the display
// itself; later ones are reached through OnHide.
void UIPCooItemResponseTip::ShowWithData(int headIcon, uint32_t lvl, const std::string& name, int itemId, int itemNum) {
    m_TipList.push_back({headIcon, lvl, name, itemId, itemNum});
    if (m_TipList.size() == 1) CheckAndShow();
}

void UIPCooItemResponseTip::CheckAndShow() {
    // Before the game is entered a gift just stays queued, and it takes another call of
    // CheckAndShow to bring it up. m_Showing allows one note at a time.
    if (m_TipList.empty() || !GameConfig::IS_ENTER_GAME || m_Showing) return;
    m_Showing = true;
    Ref<UIPCooItemResponseTip> page = UISystem::GetUIPage<UIPCooItemResponseTip>();
    if (!page) page = UISystem::CreateAndGetUIPage<UIPCooItemResponseTip>();
    page->ShowWithData(m_TipList.front());
}

void UIPCooItemResponseTip::Clear() {
    m_TipList.clear();
    m_Showing = false;
}

void UIPCooItemResponseTip::ShowWithData(const DataUnit& data) {
    if (const Ref<Image> head = Child<Image>("ImgHead"))
        head->SetSprite(GameConfig::GetPlayerHeadIconSprite(data.m_HeadIcon));
    if (const Ref<Text> level = Child<Text>("ImgHead/ImgLvl/TxtLvl")) level->SetText(std::to_string(data.m_Lvl));
    const std::string from = GameConfig::GetString("coo.item.request.tip", data.m_Name);
    if (const Ref<Node> name = Child("TxtFrom")) {
        // With rich text off, markup characters in a member's name appear as they are.
        name->Get<Text>()->SetRichText(false);
        if (const Ref<TextWithEllipsis> cut = name->Get<TextWithEllipsis>()) {
            cut->SetTxtWithEllipsis(from);
        } else {
            name->Get<Text>()->SetText(from);
        }
    }
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(data.m_ItemId);
    if (const Ref<Image> icon = Child<Image>("ImgItemBg/ImgItem"))
        icon->SetSprite(item ? GameConfig::GetSprite(item->m_Icon) : nullptr);
    if (const Ref<Text> count = Child<Text>("ImgItemBg/TxtNum")) count->SetText(fmt::format("x{}", data.m_ItemNum));
    AnimationShow();
}

// The gift on screen is still in the queue, so a size above 1 means another waits. The stay is
// settled here, and a gift that arrives later does not shorten it. Three queued gifts stay 1.8,
// 1.8 and 3 seconds, with a gap of 0.5 after each of the first two.
void UIPCooItemResponseTip::OnShow() {
    UIPageCore::OnShow();
    // One alone stays longer; with more waiting each makes way sooner.
    const float stay = m_TipList.size() > 1 ? SHOW_WHILE_OTHERS_WAIT : SHOW_ALONE;
    GameConfig::DelayDo(stay, {this, [this] { AnimationHide(); }});
}

void UIPCooItemResponseTip::OnHide() {
    UIPageCore::OnHide();
    // The page gives itself up here, so what follows uses only static state and a delay bound to
    // Forever instead of this page.
    UISystem::DeleteUIPage(Ref<UIPageCore>(this));
    // The list may be empty already if Clear ran while the note was up.
    if (!m_TipList.empty()) m_TipList.erase(m_TipList.begin());
    if (m_TipList.empty()) {
        m_Showing = false;
        return;
    }
    // The next comes on a new page after a short breath; m_Showing stays set meanwhile.
    GameConfig::DelayDo(GAP, {Forever, [] {
                                  m_Showing = false;
                                  CheckAndShow();
                              }});
}

}  // namespace tamwick
