/*
 * Declares a modal page with one entry for each of two train texts, both built on a private
 * helper.
 */
#pragma once

#include "ui/page/modal_page.h"

namespace tamwick {

// Announces a new train. Only its button calls back.
class UIPNewUnlockTips final : public UIModalPage {
public:
    static Ref<UIPNewUnlockTips> ShowWithSecondNewTrain(Action onClickOK);
    static Ref<UIPNewUnlockTips> ShowWithThirdNewTrain(Action onClickOK);

    void OnCreateChild() override;
    void OnClickModalBackground() override;

private:
    static Ref<UIPNewUnlockTips> ShowWith(std::string_view tipKey, Action onClickOK);
    void OnShow() override;
    void OnOk();

    Action m_ClickOKCB;
    // Seconds since startup, set anew on each show to hold back early background taps.
    double m_OnShowTime = 0;
};

}  // namespace tamwick
