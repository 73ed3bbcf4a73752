#pragma once

#include "items/cost_page.h"

namespace tamwick {

// Asks for the level and the items that it takes to open something, such as a locked area.
class UIPAreaUnlock final : public UIPCostPage {
public:
    UIPAreaUnlock() : UIPCostPage(BackgroundTap::ClosesUnlessGuided) {}

    // `onConsumeCB` hears whether diamonds were used. Empty texts mean those for land. A list without even an empty
    // slot opens nothing.
    static Ref<UIPAreaUnlock> ShowWithData(int needLevel, ItemSpan needItemList, Callback<bool> onConsumeCB,
                                           std::string_view title = {}, std::string_view btnTitle = {});

private:
    void OnShow() override;
    void OnClickOK() override;
    void OnClickBuy(ItemIDAndNumUnit need) override;
    void OnConsumeSuccess(bool usedDiamond) override { m_OnConsumeCB(usedDiamond); }
    void OnItemBought() override { RefreshUI(); }

    void RefreshUI();

    std::string m_Title;
    std::string m_BtnTitle;
    int m_NeedLevel = 0;
    ItemList m_ItemNeedList;
    Callback<bool> m_OnConsumeCB;
};

}  // namespace tamwick
