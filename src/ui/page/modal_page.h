#pragma once

#include "ui/page/page_core.h"

namespace tamwick {

// A page that pauses the town while it is open calls these three; UIModalPage does so by itself.
namespace GameConfig {

// From OnShow: locks the camera, puts the HUD's buttons away and plays the opening sound.
void OnModalPageShow();
// From OnBeginAnimationHide: gives the camera back.
void OnModalPageBeginAnimationHide();
// From OnHide: brings the HUD back and lets waiting guides start.
void OnModalPageHide();

}  // namespace GameConfig

// What the three hooks raise for the town and the HUD.
namespace ModalPageSignals {

inline Signal<> Shown;
inline Signal<> BeganHiding;
inline Signal<> Hidden;

}  // namespace ModalPageSignals

// The usual dialog: calls the modal hooks, closes on a tap beside it, and deletes itself once hidden.
// An override of a hook calls the one here where the modal hook belongs, which is mostly last.
class UIModalPage : public UIPageCore {
public:
    enum class BackgroundTap { Closes, ClosesUnlessGuided, Ignored };

    explicit UIModalPage(BackgroundTap backgroundTap = BackgroundTap::Closes) : m_BackgroundTap(backgroundTap) {}

    // For the close button and the background.
    virtual void ClosePage();
    void OnClickModalBackground() override;

protected:
    void OnShow() override;
    void OnBeginAnimationHide() override;
    void OnHide() override;

private:
    void ReleaseTown();

    BackgroundTap m_BackgroundTap;
    bool m_HoldsTown = false;
};

}  // namespace tamwick
