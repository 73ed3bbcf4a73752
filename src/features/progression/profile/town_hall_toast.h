#pragma once

#include "ui/page/page_core.h"

namespace tamwick {

// A notice of something that waits at the town hall. It goes by itself, and a tap on it moves the camera there.
// Over a dialog it would lie on the dialog's tabs and buttons and take their taps, so it waits for the town to be in
// view again, and it makes way for a dialog that opens while it shows.
class UITownHallToast : public UIPageCore {
public:
    void OnCreateChild() override;

protected:
    // The town hall is open to the player, and no guide is running.
    static bool MayShow();
    void ShowFor(float seconds, std::string_view icon);

private:
    void OnHide() override;
    void OnTick(float deltaTime) override;
    void OnTap();
    Sequence CorHideAfter(float seconds);

    SequenceHandle m_AutoHide;
    // Seconds that it shows for, once it may show; none while it shows or before it is asked to.
    std::optional<float> m_Waiting;
};

}  // namespace tamwick
