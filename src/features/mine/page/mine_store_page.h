#pragma once

#include <array>

#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;
struct MineStoreConfigUnit;

// Sells one mine tool in up to three bundles, for coins or diamonds.
class UIPMineStore final : public UIModalPage {
public:
    static Ref<UIPMineStore> ShowWithToolId(int toolId);

    int pToolId() const { return m_ToolId; }

private:
    struct Offer {
        Ref<Node> m_Panel, m_BtnBuy;
        Ref<Image> m_ImgPriceIcon, m_ImgItemIcon;
        Ref<Text> m_TxtPriceNum, m_TxtNum;
    };

    void OnCreateChild() override;
    void OnShow() override;
    void RefreshUI();
    void OnBuy(int priceIdx);

    int m_ToolId = 0;
    const MineStoreConfigUnit* m_StoreItem = nullptr;
    std::array<Offer, 3> m_Offers;
};

}  // namespace tamwick
