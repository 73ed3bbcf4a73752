#pragma once

namespace tamwick {

// The part of the HUD that strips it down while the player is elsewhere or a dialog is open, and restores it.
class HudModes {
public:
    void OnEnterVisitOther();
    void OnExitVisitOther();
    void OnEnterHouse();
    // Another player's house is left by OnEnterVisitOther.
    void OnEnterOtherHouse();
    void OnExitHouse();
    void OnEnterFinishHunter() { LeaveTown(); }
    void OnExitFinishHunter() { ReturnToTown(false); }
    void OnEnterHunting() { LeaveTown(); }
    void OnExitHunting() { ReturnToTown(false); }

    // The HUD's share of GameConfig::OnModalPageShow and OnModalPageHide.
    void OnModalPageShow();
    void OnModalPageHide();

private:
    static void StripTopBar(bool keepCurrencies);
    static void RestoreTopBar();
    static void LeaveTown();
    static void ReturnToTown(bool fromExitHouse);
};

}  // namespace tamwick
