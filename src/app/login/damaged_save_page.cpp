#include "app/login/damaged_save_page.h"

#include "engine/canvas/text.h"
#include "foundation/game_text.h"
#include "ui/text/localize.h"
#include "ui/ui_system.h"

namespace tamwick {

void UIPDamagedSave::ShowWith(std::optional<uint32_t> level, const std::filesystem::path& keptAs, Action then) {
    const auto page = UISystem::CreateAndGetUIPage<UIPDamagedSave>();
    page->m_TxtTip->SetText(level ? GameConfig::GetString("UIPDamagedSave.Back", *level)
                                  : GameConfig::GetString("UIPDamagedSave.New"));
    std::error_code ignored;
    const std::filesystem::path whole = std::filesystem::absolute(keptAs, ignored);
    page->m_TxtKept->SetText(GameConfig::GetString("UIPDamagedSave.Kept", whole.string()));
    page->m_Then = std::move(then);
    page->AnimationShow();
}

void UIPDamagedSave::OnCreateChild() {
    m_TxtTip = Child<Text>("ImageBG/Tip");
    // The notice's text is made here, with its figures, and no key may put it back.
    if (const auto key = m_TxtTip->node().Get<Localize>()) key->SetEnabled(false);
    m_TxtKept = Child<Text>("Kept");
    Clickable("BtnOk", [this] {
        if (pVisible()) AnimationHide();
    });
}

void UIPDamagedSave::OnHide() {
    const Action then = std::exchange(m_Then, {});
    UISystem::DeleteUIPage(this);
    then();
}

}  // namespace tamwick
