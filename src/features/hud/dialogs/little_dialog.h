#pragma once

#include "ui/page/modal_page.h"

namespace tamwick {

// Asks whether to leave the guild. A tap beside it calls neither callback.
class UIPCommonLittleDialog final : public UIModalPage {
public:
    using OnYes = Action;
    using OnCancel = Action;

    static void ShowWithCallback(std::string_view message, OnYes onYes, OnCancel onCancel = {});

    void OnCreateChild() override;

private:
    void OnShow() override;
    void Answer(Action& event);

    OnYes m_YesEvent;
    OnCancel m_CancelEvent;
};

}  // namespace tamwick
