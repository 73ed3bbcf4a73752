#pragma once

#include "items/cost_page.h"

namespace tamwick {

// Shows what the next barn level needs, sells what is missing, and upgrades.
class UIPBarnUnlock final : public UIPCostPage {
public:
    void OnItemNumChange() { RefreshUI(); }

private:
    void OnShow() override;
    void OnClickOK() override;
    void OnConsumeSuccess(bool usedDiamond) override;
    void OnItemBought() override;

    void RefreshUI();
};

}  // namespace tamwick
