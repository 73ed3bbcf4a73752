#pragma once

#include "ui/page/modal_page.h"

namespace tamwick {

class UIPConfirmDialog;

// Offers to open a locked chest for diamonds. The opener makes the page, sets the callback and shows it.
class UIPChestIsLock final : public UIModalPage {
public:
    // Called once: true when the price has been taken, false when the player left.
    using OnOpenChest = Callback<bool>;

    void SetOnOpenChest(OnOpenChest callback) { m_OpenChestEvent = std::move(callback); }
    void ClosePage() override { ClosePage(false); }
    void OnCreateChild() override;

private:
    void OnShow() override;
    void OnOpen();
    void OnConfirmYes();
    void ClosePage(bool opened);

    OnOpenChest m_OpenChestEvent;
    Ref<UIPConfirmDialog> m_ConfirmPage;
};

}  // namespace tamwick
