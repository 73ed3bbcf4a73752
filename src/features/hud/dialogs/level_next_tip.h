#pragma once

#include "features/hud/dialogs/stage_bar.h"
#include "features/hud/dialogs/unlock_list.h"
#include "ui/page/modal_page.h"

namespace tamwick {

// How far the level has come, its chests, and what the next one brings. The opener refreshes the unlock lists first.
class UIPLevelNextTip final : public UIModalPage {
public:
    void RefreshExpLvlNumUI();
    void OnCreateChild() override;

private:
    void OnShow() override;
    void OnHide() override;

    Ref<Text> m_TxtExp, m_TxtNextUnlockTip;
    Ref<Node> m_Top;
    StageBar m_Bar;
    UnlockList m_Unlocks;
};

}  // namespace tamwick
