/*
 * Asks a yes-or-no question and runs the callback that fits the answer. ShowWithCallback stores
 * both callbacks on the page, each button hands one of them to Answer, and Answer runs it and
 * closes the page. The close button counts as cancel.
 */
#include "features/hud/dialogs/little_dialog.h"

#include "ui/ui.h"

namespace tamwick {

void UIPCommonLittleDialog::ShowWithCallback(std::string_view message, OnYes onYes, OnCancel onCancel) {
    const auto page = UISystem::CreateAndGetUIPage<UIPCommonLittleDialog>();
    page->m_YesEvent = std::move(onYes);
    page->m_CancelEvent = std::move(onCancel);
    page->AnimationShow();
    // OnShow sets the title and the button labels but not this text, so it does not overwrite the
    // message.
    page->Child<Text>("BG/Text")->SetText(message);
}

void UIPCommonLittleDialog::OnCreateChild() {
    Clickable("BG/BtnClose", [this] { Answer(m_CancelEvent); });
    Clickable("BG/BtnCancel", [this] { Answer(m_CancelEvent); });
    Clickable("BG/BtnOK", [this] { Answer(m_YesEvent); });
}

void UIPCommonLittleDialog::OnShow() {
    UIModalPage::OnShow();
    Child<Text>("BG/Title")->SetText(GameConfig::GetString("UICooperative.Leave.Title"));
    Child<Text>("BG/BtnCancel/Text")->SetText(GameConfig::GetString("UICooperative.Leave.Cancle"));
    Child<Text>("BG/BtnOK/Text")->SetText(GameConfig::GetString("UICooperative.Leave.Yes"));
}

void UIPCommonLittleDialog::Answer(Action& event) {
    if (!pVisible()) return;
    // The member is emptied before the callback runs, so no answer can run it twice. The default
    // onCancel is empty, so an empty Action has to be callable.
    std::exchange(event, {})();
    ClosePage();
}

}  // namespace tamwick
