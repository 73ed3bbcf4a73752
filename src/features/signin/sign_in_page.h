#pragma once

#include "ui/page/modal_page.h"

namespace tamwick {

// The week of sign-in awards. Today's is ticked off, and paid when the page closes. SignInMgr opens it.
class UIPSignIn final : public UIModalPage {
public:
    UIPSignIn() : UIModalPage(BackgroundTap::Ignored) {}
    void OnCreateChild() override;
    // Closes the page as soon as the player could, and then calls back.
    void AutoClaim(Action onComplete);

private:
    void OnShow() override;
    void OnHide() override;
    void OnOk();
    Ref<Node> Day(int day) const;
    void FillDay(int day) const;
    Sequence CorFillTick();
    Sequence CorAutoClaim();

    Ref<Node> m_BtnOk;
    int m_GetAwardDay = 1;
};

}  // namespace tamwick
