#pragma once

#include "ui/page/page_core.h"
#include "ui/ui_system.h"

namespace tamwick {

// A dialog that leaves the town running: it closes on a tap beside it and deletes itself once hidden, but calls none
// of the modal hooks.
class UIPlainDialog : public UIPageCore {
public:
    void ClosePage() {
        if (pVisible()) AnimationHide();
    }
    void OnClickModalBackground() override { ClosePage(); }

protected:
    void OnHide() override { UISystem::DeleteUIPage(this); }
};

}  // namespace tamwick
