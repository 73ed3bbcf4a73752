#pragma once

#include <optional>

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
    void StandInTheFrame(bool noGoods, const Ref<Node>& gain, const Ref<Node>& barn);

    // Where the template put the words and the barn.
    struct Drawn {
        Vec3 gainAt;
        Vec2 gainSize;
        Vec3 barnAt;
        int index;
    };
    std::optional<Drawn> m_DrawnGain;
};

}  // namespace tamwick
