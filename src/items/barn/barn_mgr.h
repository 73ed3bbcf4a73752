#pragma once

#include "engine/core/signal.h"
#include "engine/core/singleton.h"

namespace tamwick {

struct BarnConfigUnit;

// The barn's upgrades, and the two ways in which the player is told of them: a dialog and a bubble.
class BarnMgr : public Singleton<BarnMgr> {
public:
    // For whoever collects something that the barn refuses. Does nothing while another confirm dialog is up.
    void ShowBarnFull();
    // Opens the upgrade page.
    void OnConfirmYes();

    // The row of the barn as it stands.
    static const BarnConfigUnit& CurrentLevel();
    bool CanBarnUpgrade() const;
    // Goes up a level, once its needs have been paid.
    void LevelUp(bool usedDiamonds);
    Signal<> LevelledUp;

    // Shows or hides the bubble once the counts have been still for a moment.
    void OnItemNumChange();

private:
    void RefreshUpgradeTip();

    int m_CheckCanBarnUpgradeDelayId = 0;
};

}  // namespace tamwick
