/*
 * Holds a start action back until the right code is typed, and drives a page that shows a list.
 * The gate page carries the caller's action from CheckOrShow to the click that passes, and the
 * code is stored on the way, so that a later check finds it and runs the action without a page.
 */
#include "app/dev/test_pages.h"

#include "app/update/check_update.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/recycling_list.h"
#include "engine/canvas/text.h"
#include "engine/scene/settings.h"
#include "player/local_storge_const.h"
#include "save/secrets.h"
#include "town/camera/camera_resolution_ctrl.h"
#include "ui/ui_system.h"

namespace tamwick {

void UIPTestCode::CheckOrShow(Action startUpdate) {
    if (LocalStorgeConst::GetTestCode() == Secrets::TEST_CODE) return startUpdate();
    const auto page = UISystem::CreateAndGetUIPage<UIPTestCode>();
    page->m_StartUpdate = std::move(startUpdate);
    page->AnimationShow();
}

void UIPTestCode::StartUpdate() { CheckUpdate::instance().StartCheckUpdate(); }

void UIPTestCode::OnCreateChild() {
    Clickable("BtnEnter", &UIPTestCode::OnClickEnter);
    m_InputField = Child<InputField>("InputField");
}

void UIPTestCode::OnClickEnter() { CheckCodeAndEnterGame(m_InputField->GetText()); }

void UIPTestCode::CheckCodeAndEnterGame(const std::string& code) {
    // A wrong code leaves the page and its action as they were, so the next click can try again.
    if (code != Secrets::TEST_CODE) return UISystem::pFloatTips().ShowFixedLine("Error Code");
    LocalStorgeConst::SaveTestCode(code);
    UISystem::pFloatTips().PopAllTips();
    // The action is the page's own member, so it has to run before the page is deleted.
    m_StartUpdate();
    UISystem::DeleteUIPage(this);
}

void UIPScrollTest::OnCreateChild() { Clickable("ImgClose", &UIPScrollTest::OnClickClose); }

void UIPScrollTest::OnShow() { CameraResolutionCtrl::pIsModelPageShowing(true); }

void UIPScrollTest::OnHide() { CameraResolutionCtrl::pIsModelPageShowing(false); }

void UIPScrollTest::OnClickClose() {
    if (pVisible()) UISystem::DeleteUIPage(this);
}

void OnCompress(const Bytes& /*input*/, const Bytes& output) {
    UISystem::pFloatTips().ShowFixedLine(fmt::format("compressed size={}", output.size()));
}

// A cell that shows its number.
class UICellTest final : public ScrollCellDataUnit {
public:
    void Describe(Settings& s) override { s("text", m_Text); }
    void ScrollCellIndex(int index) override {
        // Cells count from zero and their labels from one: index 0 reads "Item 1".
        if (m_Text) m_Text->SetText(fmt::format("Item {}", index + 1));
    }

private:
    Ref<Text> m_Text;
};
TAMWICK_COMPONENT(UICellTest);

}  // namespace tamwick
