#include "items/barn/barn_unlock_page.h"

#include <algorithm>

#include "items/barn/barn_config.h"
#include "items/barn/barn_mgr.h"
#include "items/barn/barn_page.h"
#include "ui/ui.h"

namespace tamwick {

void UIPBarnUnlock::OnShow() {
    RefreshUI();
    UIModalPage::OnShow();
}

void UIPBarnUnlock::RefreshUI() {
    const BarnConfigUnit& level = BarnMgr::CurrentLevel();
    ClearCells();
    AddItemCells(level.m_ItemNeedList);

    const BarnConfigUnit* next = BarnConfigMgr::GetBarnConfigUnitByLv(level.m_Level + 1);
    const Ref<Text> gain = Child<Text>("ImageBG/TxtGain");
    gain->SetText(next ? GameConfig::GetString("UIPBarnUnlock.Gain", level.m_Capacity, next->m_Capacity)
                       : GameConfig::GetString("UIPBarnUnlock.Largest"));
    StandInTheFrame(
        std::ranges::none_of(level.m_ItemNeedList, [](const ItemIDAndNumUnit& need) { return need.m_ItemId > 0; }),
        gain->NodeRef(), Child("ImageBG/ImgBarn"));
    Tools::SetButtonEnabled(m_BtnOK, level.m_UpgradeAble);
}

// The page is drawn for a row of goods beside the barn and its words. Narrowed to no goods, as at the last level, the
// barn stands over the middle and its words take the empty row's room.
void UIPBarnUnlock::StandInTheFrame(bool noGoods, const Ref<Node>& gain, const Ref<Node>& barn) {
    if (!m_DrawnGain)
        m_DrawnGain = {gain->LocalPosition(), gain->Rect().Size(), barn->LocalPosition(), gain->SiblingIndex()};
    const bool empty = noGoods;
    const Ref<Node> row = Child("ImageBG/Content");
    gain->SetLocalPosition(empty ? row->LocalPosition() : m_DrawnGain->gainAt);
    gain->Rect().SetSize(empty ? Vec2(row->Rect().Width() - 40, m_DrawnGain->gainSize.y) : m_DrawnGain->gainSize);
    barn->SetLocalPosition(empty ? Vec3(0, m_DrawnGain->barnAt.y, m_DrawnGain->barnAt.z) : m_DrawnGain->barnAt);
    // Over the row, which is drawn after them.
    if (!empty) {
        gain->SetSiblingIndex(m_DrawnGain->index);
    } else if (gain->SiblingIndex() < row->SiblingIndex()) {
        gain->SetSiblingIndex(row->SiblingIndex());
    }
}

void UIPBarnUnlock::OnClickOK() {
    const BarnConfigUnit& level = BarnMgr::CurrentLevel();
    if (level.m_UpgradeAble) Pay(level.m_ItemNeedList);
}

void UIPBarnUnlock::OnConsumeSuccess(bool usedDiamond) { BarnMgr::instance().LevelUp(usedDiamond); }

void UIPBarnUnlock::OnItemBought() {
    if (const auto barnPage = UISystem::GetUIPage<UIPBarn>()) barnPage->ClickTab(UIPBarn::AllTab);
}

}  // namespace tamwick
