/*
 * Declares a dialog that holds a language choice in m_CurSelectLangue, moved by Choose and applied
 * by OnUse according to m_CurMode.
 */
#pragma once

#include "foundation/ids.h"
#include "ui/page/plain_dialog.h"

namespace tamwick {

enum class ESelectLangueMode { SystemSetting, CooperativeSetting };

// Chooses the game's language, or a guild's.
class UIPSelectLangue final : public UIPlainDialog {
public:
    void SetSelectLangueMode(ESelectLangueMode curMode) { m_CurMode = curMode; }

    void OnCreateChild() override;
    void OnClickModalBackground() override;

private:
    void OnShow() override;
    void OnHide() override;
    Ref<Node> ButtonOf(ELangType language) const;
    void Choose(ELangType language);
    void OnUse();

    Ref<Node> m_ImgSelected;
    ESelectLangueMode m_CurMode = ESelectLangueMode::SystemSetting;
    // OnShow overwrites this through Choose, so the default does not decide which button is
    // ticked.
    ELangType m_CurSelectLangue = ELangType::ENG;
};

}  // namespace tamwick
