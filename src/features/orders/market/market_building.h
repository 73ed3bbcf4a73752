#pragma once

#include "town/building/building_function_compt.h"

namespace tamwick {

// The market in the town: opens its page, and floats a sign while the merchant or new offers want a look.
class Market final : public BuildingFunctionCompt {
public:
    static constexpr int FLAG_MERCHANT = 1, FLAG_NEW_OFFERS = 2;

    void OnSelect() override;
    void OnNewBuild() override;
    void DoDestroy() override;

    void RefreshTipIcon();
    void ShowMarketRefreshTip() { SetFlag(FLAG_NEW_OFFERS, true); }
    void HideMarketRefreshTip() { SetFlag(FLAG_NEW_OFFERS, false); }
    void ShowMarketerableTip() { SetFlag(FLAG_MERCHANT, true); }
    void HideMarketerableTip() { SetFlag(FLAG_MERCHANT, false); }

    int pTipFlag() const { return m_TipFlag; }
    Ref<Node> pTip() const { return m_Tip; }

private:
    void SetFlag(int flag, bool on);
    void OnClickTip();

    Ref<Node> m_Tip;
    int m_TipFlag = 0;
};

}  // namespace tamwick
