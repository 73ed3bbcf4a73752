#include "features/mine/page/first_tools_tip.h"

#include "foundation/game_config.h"
#include "items/item_mgr.h"
#include "ui/ui.h"

namespace tamwick {

Ref<UIPMineFirstGiveToolNPCTips> UIPMineFirstGiveToolNPCTips::ShowWithData(ItemIDAndNumUnit tool1,
                                                                           ItemIDAndNumUnit tool2,
                                                                           ItemIDAndNumUnit tool3) {
    const std::array<ItemIDAndNumUnit, 3> tools{tool1, tool2, tool3};
    if (std::ranges::none_of(tools, [](const ItemIDAndNumUnit& tool) { return tool.m_ItemNum > 0; })) return {};
    for (const ItemIDAndNumUnit& tool : tools) {
        if (tool.m_ItemNum > 0) ItemMgr::instance().AddItem(tool.m_ItemId, tool.m_ItemNum, /*ignoreCapacity=*/true);
    }
    const auto page = UISystem::CreateAndGetUIPage<UIPMineFirstGiveToolNPCTips>();
    page->m_Tools = tools;
    for (int k = 0; k < 3; ++k) {
        page->m_ImgItem[k]->node().SetActive(tools[k].m_ItemNum > 0);
        page->m_TxtNum[k]->SetText(fmt::format("+{}", tools[k].m_ItemNum));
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
        const ItemIDAndNumUnit tool = std::exchange(m_Tools[k], {});
        if (tool.m_ItemNum <= 0) continue;
        ItemMgr::instance().AddItemAndPlayUIEffect(
            tool.m_ItemId, tool.m_ItemNum,
            {.from = FlyFrom::Icon(m_ImgItem[k]->node().Position()), .ignoreCapacity = true, .onlyEffect = true});
    }
    UIModalPage::ClosePage();
}

}  // namespace tamwick
