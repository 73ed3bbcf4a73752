#include "app/login/damaged_save_page.h"

#include "engine/canvas/text.h"
#include "foundation/game_text.h"
#include "ui/text/localize.h"
#include "ui/ui_system.h"

namespace tamwick {

namespace {

std::string_view TipKey(std::optional<uint32_t> level, const GameDataLocalStorge::DamagedSave& damaged) {
    if (level) return "UIPDamagedSave.Back";
    // Not that no copy exists: a separate server may hold one, which nothing can name.
    return damaged.accountUnknown ? "UIPDamagedSave.Unknown" : "UIPDamagedSave.New";
}

}  // namespace

void UIPDamagedSave::ShowWith(std::optional<uint32_t> level, const GameDataLocalStorge::DamagedSave& damaged,
                              Action then) {
    const auto page = UISystem::CreateAndGetUIPage<UIPDamagedSave>();
    const std::string_view key = TipKey(level, damaged);
    page->m_TxtTip->SetText(level ? GameConfig::GetString(key, *level) : GameConfig::GetString(key));
    std::error_code ignored;
    const std::filesystem::path whole = std::filesystem::absolute(damaged.keptAs, ignored);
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
