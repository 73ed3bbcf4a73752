#pragma once

#include <string>

#include "ui/page/plain_dialog.h"

namespace tamwick {

class InputField;

// Renames the village. Callers make the page and show it.
class UIPVillageName final : public UIPlainDialog {
public:
    // What the last rename replaced, in case the server refuses the new name.
    static inline std::string VILLAGE_NAME_PREV;
    static void TakeBackRename();

    void OnCreateChild() override;

private:
    void OnShow() override;
    void OnHide() override;
    void OnOk();

    Ref<InputField> m_InputField;
};

}  // namespace tamwick
