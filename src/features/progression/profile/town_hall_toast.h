#pragma once

#include "ui/page/page_core.h"

namespace tamwick {

// A notice of something that waits at the town hall. It goes by itself, and a tap on it moves the camera there.
class UITownHallToast : public UIPageCore {
public:
    void OnCreateChild() override;

protected:
    // The town hall is open to the player, and no guide is running.
    static bool MayShow();
    void ShowFor(float seconds, std::string_view icon);

private:
    void OnHide() override;
    void OnTap();
    Sequence CorHideAfter(float seconds);

    SequenceHandle m_AutoHide;
};

}  // namespace tamwick
