/*
 * Shows an item and its count on a modal page, and on hiding plays the item's flight from the
 * icon.
 */
#include "features/mine/page/dig_letter_page.h"

#include "items/item_mgr.h"
#include "ui/ui.h"

namespace tamwick {

Ref<UIPDigLetter> UIPDigLetter::ShowWithData(int itemId, int itemNum) {
    const auto page = UISystem::CreateAndGetUIPage<UIPDigLetter>();
    page->m_ItemId = itemId;
    page->m_ItemNum = itemNum;
    page->m_ImgItem->SetSprite(ItemConfigMgr::GetIcon(itemId));
    page->m_TxtItemNum->SetText(fmt::format("x{}", itemNum));
    page->AnimationShow();
    return page;
}

void UIPDigLetter::OnCreateChild() {
    m_ImgItem = Child<Image>("ImgBg/ImgItem/Icon");
    m_TxtItemNum = Child<Text>("ImgBg/ImgItem/TxtNum");
    Clickable("ImgBg/BtnClose", &UIPDigLetter::ClosePage);
}

void UIPDigLetter::OnHide() {
    // Experience and an unset id get no flight; onlyEffect asks for the effect alone.
    if (m_ItemId > 0 && m_ItemId != ItemId::Exp) {
        ItemMgr::instance().AddItemAndPlayUIEffect(
            m_ItemId, m_ItemNum,
            {.from = FlyFrom::Icon(m_ImgItem->node().Position()), .ignoreCapacity = true, .onlyEffect = true});
    }
    // Cleared so that hiding again without new data plays nothing.
    m_ItemId = 0;
    UIModalPage::OnHide();
}

}  // namespace tamwick
