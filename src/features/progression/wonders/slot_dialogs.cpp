/*
 * Runs the two dialogs that change a wonder slot: one opens a locked slot for items, the other
 * empties a slot after a confirmation. The caller sets the slot before showing either. When items
 * are lacking, a confirm dialog offers them for diamonds and answers through a callback; paying
 * from stock or with diamonds both end in Open. Buying a single item only adds it to the stock and
 * redraws the costs. The wonder page, if there, is told to redraw after a change.
 */
#include "features/progression/wonders/slot_dialogs.h"

#include "engine/scene/settings.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "features/progression/wonders/miracle_page.h"
#include "features/progression/wonders/miracle_slot_config.h"
#include "features/progression/wonders/wonder.h"
#include "items/item_config.h"
#include "items/item_info.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/tools.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kNarrowWidth = 440;  // wide enough for the title ribbon and the close button beside it
constexpr float kWidthPadding = 80;
constexpr float kCloseInset = 26;
constexpr Vec2 kItemInfoOffset{0, 20};

// Null also when the page exists but is hidden; it needs no redraw then, as it refreshes itself
// when shown.
Ref<UIPMiracle> ActiveWonderPage() {
    const Ref<UIPMiracle> page = UISystem::GetUIPage<UIPMiracle>();
    return page && page->Atom_IsVisible() ? page : nullptr;
}

}  // namespace

TAMWICK_COMPONENT(UIPMiracleSlotUnlock);
TAMWICK_COMPONENT(UIPUnEquipMiracleSlotConfirm);

void UIPMiracleSlotUnlock::OnCreateChild() {
    Clickable("BtnClose", &UIPMiracleSlotUnlock::ClosePage);
    Clickable("BtnOK", &UIPMiracleSlotUnlock::OnOk);
    Child("Content/ItemForCopy")->SetActive(false);
}

// RefreshUI looks up the slot by m_MiracleId, so that has to be set before the dialog shows.
void UIPMiracleSlotUnlock::OnShow() {
    Child<Text>("BtnOK/Text")->SetText(GameConfig::GetString("UIPAreaUnlock.BtnOkText"));
    RefreshUI();
    UIModalPage::OnShow();
}

// Builds the cost rows from scratch, on showing and again after a single item is bought, so the
// old clones are destroyed first.
void UIPMiracleSlotUnlock::RefreshUI() {
    const MiracleSlotConfig* slot = MiracleSlotConfigMgr::GetMiracleSlotConfigUnit(m_MiracleId);
    for (Ref<Node>& row : m_ItemGOList) {
        if (row) row->Destroy();
    }
    // Sized by the cost entries, not by the rows shown, so index j means the same cost here, in
    // the config and in OnBuy. Entries that cost nothing keep a null row.
    m_ItemGOList.assign(slot ? slot->m_UnlockNeedItemList.size() : 0, nullptr);
    m_ItemNeedList.assign(m_ItemGOList.size(), {});
    if (!slot) return;

    const Ref<Node> copy = Child("Content/ItemForCopy");
    int rows = 0;
    for (size_t j = 0; j < slot->m_UnlockNeedItemList.size(); ++j) {
        const ItemIDAndNumUnit& need = slot->m_UnlockNeedItemList[j];
        if (!need.IsValid()) continue;
        const Ref<Node> row = copy->Clone(copy->Parent());
        row->SetLocalScale(copy->LocalScale());
        m_ItemGOList[j] = row;
        m_ItemNeedList[j] = need;
        const uint32_t owned = ItemMgr::instance().GetItemCnt(need.m_ItemId);
        const bool enough = std::cmp_greater_equal(owned, need.m_ItemNum);
        row->Child("TxtNum")->Get<Text>()->SetText(fmt::format("{}/{}", owned, need.m_ItemNum));
        row->Child("ImgTick")->SetActive(enough);
        if (const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(need.m_ItemId)) {
            row->Child("ImgIcon")->Get<Image>()->SetSprite(GameConfig::GetSprite(item->m_Icon));
            UIItemInfo::Init(row->Child("ImgIcon"), item, kItemInfoOffset.x, kItemInfoOffset.y);
        }
        const Ref<Node> buy = row->Child("BtnBuy");
        buy->SetActive(!enough);
        Clickable(buy, [this, j] { OnBuy(static_cast<int>(j)); });
        // The template is hidden, and its clone starts out hidden too.
        row->SetActive(true);
        ++rows;
    }
    // With a template 150 wide, three rows give 150 * 3 + 80 = 530; one row or none gives 440.
    const float width = rows < 2 ? kNarrowWidth : copy->Rect().Width() * static_cast<float>(rows) + kWidthPadding;
    RectTransform& frame = Child("Frame")->Rect();
    frame.SetSizeDelta({width, frame.SizeDelta().y});
    // The close button keeps to the frame's corner.
    const Ref<Node> close = Child("BtnClose");
    // Measured from the middle of the frame: a width of 440 puts the button at 220 - 26 = 194.
    close->SetLocalPosition({width / 2 - kCloseInset, close->LocalPosition().y, 0});
}

void UIPMiracleSlotUnlock::OnOk() {
    if (!pVisible()) return;
    const MiracleSlotConfig* slot = MiracleSlotConfigMgr::GetMiracleSlotConfigUnit(m_MiracleId);
    if (!slot) return;
    std::vector<ItemIDAndNumUnit> lack;
    // Kept as a member because OnSupplyComplete needs it after the confirm dialog; cleared so that
    // nothing is left over from an earlier try.
    m_OwnerItems.clear();
    if (ItemMgr::instance().CanConsume(slot->m_UnlockNeedItemList, lack, m_OwnerItems)) {
        ItemMgr::instance().Consume(slot->m_UnlockNeedItemList);
        Open(false);
    } else {
        UIPConfirmDialog::ShowWithItemLack(lack, {this, &UIPMiracleSlotUnlock::OnSupplyComplete}, true);
    }
}

// Reached only after the cost is paid. The slot is opened before the page redraws, since the page
// reads the slot's state. Slot numbers count from 1 here, so slot 3 lights index 2.
void UIPMiracleSlotUnlock::Open(bool withDiamonds) {
    MiracleMgr::instance().OpenSlot(m_MiracleId);
    NetCodeMgr::instance().BeginUploadUnlockMiracleSlot(m_MiracleId, withDiamonds);
    if (const Ref<UIPMiracle> page = ActiveWonderPage()) {
        page->RefreshMiracleSlotUI();
        page->PlayCurStar(m_MiracleId - 1);
    }
    ClosePage();
}

// Offers the missing part of one cost. It is stored in m_ItemNeedSupply, from which the callback
// knows what to add.
void UIPMiracleSlotUnlock::OnBuy(int costIndex) {
    if (!pVisible() || costIndex < 0 || costIndex >= static_cast<int>(m_ItemNeedList.size())) return;
    const std::vector<ItemIDAndNumUnit> one{m_ItemNeedList[costIndex]};
    std::vector<ItemIDAndNumUnit> lack, owned;
    if (ItemMgr::instance().CanConsume(one, lack, owned) || lack.empty()) return;
    m_ItemNeedSupply = lack.front();
    UIPConfirmDialog::ShowWithItemLack(lack, {this, &UIPMiracleSlotUnlock::OnSupplyOneItemComplete}, true);
}

// Checks the diamonds before anything is taken: with 20 diamonds and a price of 30, neither
// diamonds nor items change.
void UIPMiracleSlotUnlock::OnSupplyComplete(const std::vector<ItemIDAndNumUnit>& /*lack*/, int diamondPrice) {
    PlayerMgr& player = PlayerMgr::instance();
    if (std::cmp_less(player.pDiamond(), diamondPrice)) {
        UIPLackOfCurrency::ShowWithDiamond();
        return;
    }
    player.AddDiamond(-diamondPrice, true);
    // Takes only the items the player had; the diamonds stand in for the rest.
    ItemMgr::instance().Consume(m_OwnerItems);
    Open(true);
}

void UIPMiracleSlotUnlock::OnSupplyOneItemComplete(const std::vector<ItemIDAndNumUnit>& /*lack*/, int diamondPrice) {
    PlayerMgr& player = PlayerMgr::instance();
    if (std::cmp_less(player.pDiamond(), diamondPrice)) {
        UIPLackOfCurrency::ShowWithDiamond();
        return;
    }
    player.AddDiamond(-diamondPrice, true);
    // Bought items go in even when the storage is full. The slot stays locked until the player
    // presses OK.
    ItemMgr::instance().AddItemAndPlayUIEffect(m_ItemNeedSupply.m_ItemId, m_ItemNeedSupply.m_ItemNum,
                                               {.ignoreCapacity = true});
    NetCodeMgr::instance().BeginUploadGetItemWithDiamond(m_ItemNeedSupply.m_ItemId, m_ItemNeedSupply.m_ItemNum);
    RefreshUI();
    if (const Ref<UIPMiracle> page = ActiveWonderPage()) page->RefreshMiracleSlotUI();
}

void UIPUnEquipMiracleSlotConfirm::OnCreateChild() {
    Clickable("BtnClose", &UIPUnEquipMiracleSlotConfirm::ClosePage);
    Clickable("BtnBack", &UIPUnEquipMiracleSlotConfirm::ClosePage);
    Clickable("BtnUnequip", &UIPUnEquipMiracleSlotConfirm::OnUnequip);
    // Closes the dialog when an effect runs out, so it does not go on asking about one that has
    // ended.
    MiracleMgr::instance().Ended.Connect(this, [this](int, int) {
        if (pVisible()) ClosePage();
    });
}

void UIPUnEquipMiracleSlotConfirm::SetUI(int slotIndex, std::string_view effectName, const Sprite* icon, int level) {
    m_UpEquipIdx = slotIndex;
    Child<Text>("Tips1")->SetText(effectName);
    Child<Image>("Icon")->SetSprite(icon);
    Child<Text>("Icon/StarObj/Text")->SetText(std::to_string(level));
}

void UIPUnEquipMiracleSlotConfirm::OnUnequip() {
    if (!pVisible()) return;
    const auto& slots = PlayerMgr::instance().m_MiracleArry;
    // Read before UnEquipMiracle, which empties the slot; the id is still needed afterwards to
    // redraw the effect's row.
    const int effectId =
        m_UpEquipIdx >= 0 && m_UpEquipIdx < static_cast<int>(slots.size()) ? slots[m_UpEquipIdx].m_EffectId : 0;
    if (MiracleMgr::instance().UnEquipMiracle(m_UpEquipIdx) == 1) {
        if (const Ref<UIPMiracle> page = UISystem::GetUIPage<UIPMiracle>()) {
            page->RefreshMiracleSlotUI();
            page->RefreshCell(effectId);
        }
        Wonder::OnItemNumChangeOrUnEquip();
    }
    ClosePage();
}

}  // namespace tamwick
