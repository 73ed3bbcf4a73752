/*
 * Builds each question on one shared page and runs its callback on OK. The ShowWith functions go
 * through Ask, which resets the look, replaces m_Question and starts the show; they then switch on
 * the picture, items or price they need. Those steps must follow Ask, which would undo them. OnOk
 * takes the question out of the page, starts the hide and calls back. Prices are only displayed
 * here, and taking them is left to the callback.
 */
#include "features/hud/dialogs/confirm_dialog.h"

#include "features/hud/dialogs/item_slot.h"
#include "guide_state/guide_mgr.h"
#include "items/item_info.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

using GameConfig::GetString;

constexpr int kSlotsThatFit = 3;
constexpr float kSlotPitch = 160;
constexpr Vec2 kRaisedItems{0, 20};
constexpr Vec2 kLoneContent{0, -70};

}  // namespace

// Callers that get false are expected to go ahead without asking, as the chest page does.
bool UIPConfirmDialog::IsWanted() { return PlayerMgr::instance().pShowDiamondConfirm() && !GuideMgr::pWasBeginGuide; }

bool UIPConfirmDialog::IsShowing() { return !!UISystem::GetVisibleUIPage<UIPConfirmDialog>(); }

Ref<UIPConfirmDialog> UIPConfirmDialog::ShowWithSpeedUp(int diamonds, Action callback) {
    const auto page = ShowWithBuyOther(GetString("UIPConfirmDialog.NowFinish.Title"),
                                       GetString("UIPConfirmDialog.NowFinish.Tips"), "clock", ItemId::Diamond, diamonds,
                                       GetString("UIPConfirmDialog.NowFinish.BtnText"), std::move(callback));
    // The button to stop asking is offered only while confirmation is still on. The hook means "do
    // not ask", so it is the opposite of the setting.
    const bool asks = PlayerMgr::instance().pShowDiamondConfirm();
    page->m_BtnHookAskAgain->SetActive(asks);
    page->m_ImgHookAskAgain->SetActive(!asks);
    return page;
}

Ref<UIPConfirmDialog> UIPConfirmDialog::ShowWithBuyOther(std::string_view title, std::string_view content,
                                                         std::string_view sprite, int priceItemId, int price,
                                                         std::string_view caption, Action callback) {
    const auto page = ShowWithTip(title, content, sprite, caption, std::move(callback));
    page->SetPrice(priceItemId, price);
    return page;
}

Ref<UIPConfirmDialog> UIPConfirmDialog::ShowWithBuyItem(std::string_view title, std::string_view content, int itemId,
                                                        int itemNum, int priceItemId, int price,
                                                        std::string_view caption, Action callback,
                                                        bool closeOnItemChange) {
    return ShowWithBuyItem(title, content, Items{{itemId, itemNum}}, priceItemId, price, caption, std::move(callback),
                           closeOnItemChange);
}

Ref<UIPConfirmDialog> UIPConfirmDialog::ShowWithBuyItem(std::string_view title, std::string_view content,
                                                        std::span<const ItemIDAndNumUnit> items, int priceItemId,
                                                        int price, std::string_view caption, Action callback,
                                                        bool closeOnItemChange) {
    Items shown;
    // Invalid entries are dropped first, so they take up no slot and add nothing to the price.
    std::ranges::copy_if(items, std::back_inserter(shown), &ItemIDAndNumUnit::IsValid);
    const auto page = Ask(title, content, caption, std::move(callback));
    const int listPrice = page->SetItems(shown);
    // With a list price of 35, a price of 0 shows 35 and a price of 20 shows 20. The list price is
    // in diamonds, so leaving the price out suits only a diamond priceItemId.
    page->SetPrice(priceItemId, price > 0 ? price : listPrice);
    // Set after Ask, which replaces the whole question and with it this flag.
    page->m_Question.m_CloseOnItemChange = closeOnItemChange;
    return page;
}

Ref<UIPConfirmDialog> UIPConfirmDialog::ShowWithItemLack(std::span<const ItemIDAndNumUnit> missing,
                                                         BuyItemCallback callback, bool closeOnItemChange) {
    const auto page =
        Ask(GetString("UIPItemLack.Title"), GetString("UIPItemLack.Tips"), GetString("Act.Begin.Text"), {});
    const int price = page->SetItems(missing);
    page->SetPrice(ItemId::Diamond, price);
    // Replaces the question that Ask stored. m_Callback stays empty, which is what makes OnOk take
    // the purchase branch. The items are copied because the span may not outlive this call, while
    // OK comes later.
    page->m_Question = {.m_BuyItemCallback = std::move(callback),
                        .m_BuyItemArray = Items(missing.begin(), missing.end()),
                        .m_BuyItemDiamonPrice = price,
                        .m_CloseOnItemChange = closeOnItemChange};
    return page;
}

Ref<UIPConfirmDialog> UIPConfirmDialog::ShowWithTip(std::string_view title, std::string_view content,
                                                    std::string_view sprite, std::string_view caption,
                                                    Action callback) {
    const auto page = Ask(title, content, caption, std::move(callback));
    page->SetPicture(sprite);
    return page;
}

Ref<UIPConfirmDialog> UIPConfirmDialog::ShowWithLevelLow(Action callback) {
    const auto page = Ask(GetString("UIPConfirmDialog.LVLow.Title"), GetString("UIPConfirmDialog.LVLow.Tip"), "",
                          std::move(callback));
    page->m_BtnOk->SetActive(false);
    // Without picture and button the text moves 70 down, counted from the template position so
    // that repeated calls do not add up.
    page->m_TxtTitle2->node().Rect().SetAnchoredPosition(page->m_ContentPos + kLoneContent);
    return page;
}

void UIPConfirmDialog::OnItemNumChange() {
    const auto page = UISystem::GetVisibleUIPage<UIPConfirmDialog>();
    // Questions asked without closeOnItemChange stay open, as the flag is false by default.
    if (page && page->m_Question.m_CloseOnItemChange) page->ClosePage();
}

void UIPConfirmDialog::OnCreateChild() {
    m_BtnOk = Clickable("BtnOk", &UIPConfirmDialog::OnOk);
    m_ImgBtnIcon = Child<Image>("BtnOk/Root/ImgIcon");
    m_TxtBtnNum = Child<Text>("BtnOk/Root/TxtNum");
    m_TxtBtnName = Child<Text>("BtnOk/Root/TxtName");
    m_ImgIcon = Child<Image>("ImgBg/ItemRoot/ImgIcon");
    m_TxtNum = Child<Text>("ImgBg/ItemRoot/ImgIcon/TxtNum");
    Clickable("ImgClose", &UIPConfirmDialog::ClosePage);
    m_TxtTitle = Child<Text>("TxtTile");
    m_TxtTitle2 = Child<Text>("ImgBg/TxtTile");
    m_TxtBookTime = Child<Text>("ImgBg/ImgBook/TxtTime");
    m_ItemsRoot = Child("ImgBg/ItemRoot");
    m_BtnHookAskAgain = Clickable("NoAskBtn", &UIPConfirmDialog::OnToggleAskAgain);
    m_ImgHookAskAgain = Child("NoAskBtn/Hook");

    // Recorded once, before any question moves or widens the page. ResetLook and the layout steps
    // all start from these values.
    m_ItemsRootPos = m_ItemsRoot->Rect().AnchoredPosition();
    m_ContentPos = m_TxtTitle2->node().Rect().AnchoredPosition();
    m_Width = pRectTransform().Width();
}

Ref<UIPConfirmDialog> UIPConfirmDialog::Ask(std::string_view title, std::string_view content, std::string_view caption,
                                            Action callback) {
    const auto page = UISystem::CreateAndGetUIPage<UIPConfirmDialog>();
    // The page may still carry the last question's look, so everything optional is switched off
    // before the new texts go in.
    page->ResetLook();
    page->m_Question = {.m_Callback = std::move(callback)};
    page->m_TxtTitle->SetText(title);
    page->m_TxtTitle2->SetText(content);
    page->m_TxtBtnName->SetText(caption);
    page->AnimationShow();
    return page;
}

// A callback may ask the next question while the last one is still fading, on this very page.
void UIPConfirmDialog::ResetLook() {
    // Clones belong to the question that made them. The list is emptied along with them, so
    // SetItems starts again from the template's own slot.
    for (const Ref<Node>& slot : std::exchange(m_ExtraSlots, {})) Tools::Destroy(slot);
    // The number is hidden separately although it sits under the icon, because SetPicture turns on
    // the icon alone and must not bring back an old count.
    for (const Ref<Node>& part : {m_ImgIcon->NodeRef(), m_TxtNum->NodeRef(), m_ImgBtnIcon->NodeRef(),
                                  m_TxtBtnNum->NodeRef(), m_TxtBookTime->node().Parent(), m_BtnHookAskAgain}) {
        part->SetActive(false);
    }
    m_BtnOk->SetActive(true);
    Tools::SetGrey(m_BtnOk, false);
    m_ItemsRoot->Rect().SetAnchoredPosition(m_ItemsRootPos);
    m_TxtTitle2->node().Rect().SetAnchoredPosition(m_ContentPos);
    pRectTransform().SetWidth(m_Width);
}

void UIPConfirmDialog::SetPicture(std::string_view sprite) {
    m_ImgIcon->node().SetActive(true);
    m_ImgIcon->SetSprite(GameConfig::GetSprite(sprite));
    m_ImgIcon->SetRaycastTarget(false);  // an earlier question's item tip must not answer
}

// The template's icon serves as the first slot and clones of it as the others; these are kept in
// m_ExtraSlots for ResetLook to destroy. With no items the first slot is hidden and the price is
// 0.
int UIPConfirmDialog::SetItems(std::span<const ItemIDAndNumUnit> items) {
    const int count = static_cast<int>(items.size());
    std::vector slots{m_ImgIcon->NodeRef()};
    slots.front()->SetActive(count > 0);
    m_ImgIcon->SetRaycastTarget(true);
    // Switched on before the cloning below, so that the copies have a visible number and answer
    // touches too.
    m_TxtNum->node().SetActive(true);
    while (std::ssize(slots) < count) slots.push_back(m_ExtraSlots.emplace_back(slots.front()->Clone(m_ItemsRoot)));

    int price = 0;
    for (int i = 0; i < count; ++i) {
        UIItemInfo::ShowItem(slots[i], items[i].m_ItemId, kItemTipHeight);
        // Clones have no member for their number, so it is reached as the slot's first child,
        // which must stay first in the template.
        slots[i]->Child(0)->Get<Text>()->SetText(std::to_string(items[i].m_ItemNum));
        // Two items at 10 diamonds and three at 5 give 20 + 15 = 35.
        price += items[i].m_ItemNum * DiamondPriceOf(items[i].m_ItemId);
    }
    // Three slots fit the template's width, and each further one adds 160: five items make the
    // page 320 wider. The max keeps fewer than three from narrowing it.
    pRectTransform().SetWidth(m_Width + kSlotPitch * static_cast<float>(std::max(0, count - kSlotsThatFit)));
    RaiseItems();
    return price;
}

void UIPConfirmDialog::SetPrice(int itemId, int amount) {
    m_ImgBtnIcon->node().SetActive(true);
    ShowItem(*m_ImgBtnIcon, itemId);
    m_TxtBtnNum->node().SetActive(true);
    m_TxtBtnNum->SetText(std::to_string(amount));
}

void UIPConfirmDialog::RaiseItems() { m_ItemsRoot->Rect().SetAnchoredPosition(m_ItemsRootPos + kRaisedItems); }

void UIPConfirmDialog::OnOk() {
    if (!pVisible()) return;
    // Taken out before the callback runs, because the callback may ask the next question on this
    // page and fill m_Question again. The hide also starts first, so that the new question's show
    // comes after it.
    const Question question = std::exchange(m_Question, {});
    AnimationHide();
    if (question.m_Callback) return question.m_Callback();
    // Reached when there is no plain callback; it receives the items and total that
    // ShowWithItemLack stored, not freshly computed ones.
    question.m_BuyItemCallback(question.m_BuyItemArray, question.m_BuyItemDiamonPrice);
}

void UIPConfirmDialog::OnToggleAskAgain() {
    if (!pVisible()) return;
    PlayerMgr& player = PlayerMgr::instance();
    // Takes effect at once, whether or not the player then presses OK: with confirmation on, one
    // press turns it off, shows the hook and makes IsWanted false.
    player.pShowDiamondConfirm(!player.pShowDiamondConfirm());
    m_ImgHookAskAgain->SetActive(!player.pShowDiamondConfirm());
}

}  // namespace tamwick
