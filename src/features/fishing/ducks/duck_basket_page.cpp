/*
 * Shows the trader's two goods counting up and, on a tap beside them, moves them into the player's
 * items. OnShow builds two cells and starts one reveal and two counts, which run side by side on
 * their own timers. Each count sets one flag, and taps are ignored until both are set. A
 * successful tap ends by telling DuckProduceMgr, which then starts the rest.
 */
#include "features/fishing/ducks/duck_basket_page.h"

#include "features/fishing/ducks/duck_produce_mgr.h"
#include "items/barn/barn_mgr.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kReveal = 0.8f, kBeforeCount = 1.5f, kCountStep = 0.1f;

}  // namespace

Ref<UIPItemsInDuckProduce> UIPItemsInDuckProduce::ShowWithData(const DuckBasket& items, std::string_view tip) {
    const auto page = UISystem::CreateAndGetUIPage<UIPItemsInDuckProduce>();
    if (!page) return nullptr;
    // Must come before Show, because OnShow builds the cells and starts the counts from m_Items.
    page->m_Items = items;
    page->Show();
    page->m_TxtTip->SetText(tip);
    page->m_TxtTip->NodeRef()->SetActive(false);
    return page;
}

void UIPItemsInDuckProduce::OnCreateChild() {
    m_ItemsRoot = Child("Items");
    m_ItemForCopy = Child("Items/Item");
    m_TxtTip = Child<Text>("TxtTip");
    m_ItemPosRect = Child("ItemPos");
}

void UIPItemsInDuckProduce::OnShow() {
    m_ItemsRoot->SetActive(false);
    m_CanClose_0 = m_CanClose_1 = false;
    for (const Ref<Node>& cell : m_ItemsTransform) {
        if (cell) cell->Destroy();
    }
    m_ItemsTransform.clear();
    for (int k = 0; k < 2; ++k) {
        const Ref<Node> cell = m_ItemForCopy->Clone(m_ItemsRoot);
        cell->SetName(fmt::format("Item{}", k));
        // The template is switched off at the end of OnShow, so on a later show the clones would
        // come out inactive without this.
        cell->SetActive(true);
        const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(m_Items[k].m_ItemId);
        if (const Ref<Node> icon = cell->Find("ImgIcon"); icon && item) {
            icon->Get<Image>()->SetSprite(GameConfig::GetSprite(item->m_Icon));
        }
        const Ref<Text> count = cell->Find("TxtNum") ? cell->Find("TxtNum")->Get<Text>() : nullptr;
        if (count) count->SetText("");
        m_ItemsTransform.push_back(cell);
        Start(CorCount(k, count, m_Items[k].m_ItemNum));
    }
    m_ItemForCopy->SetActive(false);
    Start(CorReveal());
    UIModalPage::OnShow();
}

Sequence UIPItemsInDuckProduce::CorReveal() {
    co_await Seconds{kReveal};
    m_TxtTip->NodeRef()->SetActive(true);
    m_ItemsRoot->SetActive(true);
    PlayTween::Play(m_ItemsRoot, "Show");
}

// A count of 3 shows x0, x1 and x2 for 0.1 s each after the 1.5 s wait, then x3 at about 1.8 s. A
// count of 0 skips the loop. The flag is set even without a text, or the page could never be
// closed.
Sequence UIPItemsInDuckProduce::CorCount(int idx, Ref<Text> text, int count) {
    co_await Seconds{kBeforeCount};
    for (int shown = 0; shown < count; ++shown) {
        if (text) text->SetText(fmt::format("x{}", shown));
        co_await Seconds{kCountStep};
    }
    if (text) text->SetText(fmt::format("x{}", count));
    (idx == 0 ? m_CanClose_0 : m_CanClose_1) = true;
}

void UIPItemsInDuckProduce::OnClickModalBackground() {
    if (!pCanClose() || !pVisible()) return;
    ItemMgr& items = ItemMgr::instance();
    // Room is checked for both goods together, before either is added. When it is lacking, the
    // page closes without OnCollectItems, so the trader keeps his own copy and can show it again.
    if (!items.CanAddItems(m_Items)) {
        UISystem::DeleteUIPage(this);
        BarnMgr::instance().ShowBarnFull();
        return;
    }
    for (int k = 0; k < 2; ++k) {
        const Ref<Node> icon = m_ItemsTransform[k] ? m_ItemsTransform[k]->Find("ImgIcon") : nullptr;
        items.AddItemAndPlayUIEffect(m_Items[k].m_ItemId, m_Items[k].m_ItemNum,
                                     {.from = icon ? FlyFrom::Icon(icon->Position()) : FlyFrom{}});
    }
    m_Items = {};
    UISystem::DeleteUIPage(this);
    DuckProduceMgr::instance().OnCollectItems();
}

}  // namespace tamwick
