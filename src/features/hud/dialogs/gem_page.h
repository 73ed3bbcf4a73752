/*
 * Keeps the page's widgets in arrays that share one gem index, from 0 to kGemCount - 1.
 */
#pragma once

#include <array>

#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;

// Sells the four gems for diamonds, one a tap.
class UIPGem final : public UIModalPage {
public:
    // Takes an item id, while ReduceDiamondAndGiveGem takes an index into the arrays.
    void ShowConfirmDialog(int gemId);
    void ReduceDiamondAndGiveGem(int idx);
    void OnSupplyComplete() { ReduceDiamondAndGiveGem(m_CurBuyGemIdx); }

    void OnCreateChild() override;

private:
    static constexpr int kGemCount = 4;

    void OnShow() override;
    void SetUI();
    void OnBuy(int idx);

    std::array<Ref<Image>, kGemCount> m_Icon;
    std::array<Ref<Text>, kGemCount> m_CountText, m_TexPrice;
    int m_CurBuyGemIdx = 0;
};

}  // namespace tamwick
