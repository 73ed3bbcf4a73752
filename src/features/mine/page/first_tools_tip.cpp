/*
 * Gives the player up to three tools and then plays their arrival. ShowWithData adds them to the
 * items, centres the pictures and starts the page, and OnShow keeps the page locked for
 * CLOSABLE_AFTER. Background taps and ClosePage both lead to ClosePageAndGetItems, which uses the
 * tools kept in m_Tools for the flights only.
 */
#include "features/mine/page/first_tools_tip.h"

#include "foundation/game_config.h"
#include "items/item_mgr.h"
#include "ui/ui.h"

namespace tamwick {

Ref<UIPMineFirstGiveToolNPCTips> UIPMineFirstGiveToolNPCTips::ShowWithData(ItemIDAndNumUnit tool1,
                                                                           ItemIDAndNumUnit tool2,
                                                                           ItemIDAndNumUnit tool3) {
    const std::array<ItemIDAndNumUnit, 3> tools{tool1, tool2, tool3};
    // With no tool to give, nothing is added and the returned Ref is empty.
    if (std::ranges::none_of(tools, [](const ItemIDAndNumUnit& tool) { return tool.m_ItemNum > 0; })) return {};
    for (const ItemIDAndNumUnit& tool : tools) {
        if (tool.m_ItemNum > 0) ItemMgr::instance().AddItem(tool.m_ItemId, tool.m_ItemNum, /*ignoreCapacity=*/true);
    }
    const auto page = UISystem::CreateAndGetUIPage<UIPMineFirstGiveToolNPCTips>();
    page->m_Tools = tools;
    // The pictures of the tools given stand side by side in the middle, however many there are.
    const int shown =
        static_cast<int>(std::ranges::count_if(tools, [](const auto& tool) { return tool.m_ItemNum > 0; }));
    // The spacing comes from the first two pictures, so it must be read before the loop moves
    // them.
    const float pitch =
        page->m_ImgItem[1]->node().Rect().AnchoredPosition().x - page->m_ImgItem[0]->node().Rect().AnchoredPosition().x;
    for (int k = 0, slot = 0; k < 3; ++k) {
        Node& picture = page->m_ImgItem[k]->node();
        picture.SetActive(tools[k].m_ItemNum > 0);
        page->m_TxtNum[k]->SetText(fmt::format("+{}", tools[k].m_ItemNum));
        if (tools[k].m_ItemNum <= 0) continue;
        // With a pitch of 100, three tools stand at -100, 0 and 100, two at -50 and 50, and one at
        // 0. The slot counts only shown tools, so a skipped one leaves no gap.
        const float x = (static_cast<float>(slot++) - static_cast<float>(shown - 1) / 2) * pitch;
        picture.Rect().SetAnchoredPosition({x, picture.Rect().AnchoredPosition().y});
    }
    page->AnimationShow();
    return page;
}

void UIPMineFirstGiveToolNPCTips::OnCreateChild() {
    for (int k = 0; k < 3; ++k) {
        m_ImgItem[k] = Child<Image>(fmt::format("ImgBg/ImgItem{}", k + 1));
        m_TxtNum[k] = Child<Text>(fmt::format("ImgBg/ImgItem{}/Text", k + 1));
    }
}

void UIPMineFirstGiveToolNPCTips::OnShow() {
    m_CanClosePage = false;
    GameConfig::DelayDo(CLOSABLE_AFTER, {this, [this] { m_CanClosePage = true; }});
    UIModalPage::OnShow();
}

void UIPMineFirstGiveToolNPCTips::OnClickModalBackground() { ClosePageAndGetItems(); }

void UIPMineFirstGiveToolNPCTips::ClosePageAndGetItems() {
    if (!m_CanClosePage || !pVisible()) return;
    m_CanClosePage = false;
    for (int k = 0; k < 3; ++k) {
        // Emptying the entry as it is read keeps a flight from being played twice.
        const ItemIDAndNumUnit tool = std::exchange(m_Tools[k], {});
        if (tool.m_ItemNum <= 0) continue;
        ItemMgr::instance().AddItemAndPlayUIEffect(
            tool.m_ItemId, tool.m_ItemNum,
            {.from = FlyFrom::Icon(m_ImgItem[k]->node().Position()), .ignoreCapacity = true, .onlyEffect = true});
    }
    // The base method is named because the override leads back here and would return at once,
    // m_CanClosePage being false by now.
    UIModalPage::ClosePage();
}

}  // namespace tamwick
