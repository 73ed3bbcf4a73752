#include "app/login/damaged_save_page.h"

#include "engine/canvas/text.h"
#include "foundation/game_text.h"
#include "ui/text/localize.h"
#include "ui/ui_system.h"

namespace tamwick {

namespace {

std::string TipOf(const std::optional<GameDataLocalStorge::Town>& town,
                  const GameDataLocalStorge::DamagedSave& damaged) {
    if (town) return GameConfig::GetString("UIPDamagedSave.Back", town->name, town->level);
    if (damaged.refused) return GameConfig::GetString("UIPDamagedSave.Refused");
    // Not that no copy exists: a separate server may hold one, which nothing can name.
    return GameConfig::GetString(damaged.accountUnknown ? "UIPDamagedSave.Unknown" : "UIPDamagedSave.New");
}

}  // namespace

std::string UIPDamagedSave::KeptText(const GameDataLocalStorge::DamagedSave& damaged) {
    std::error_code ignored;
    const std::filesystem::path whole = std::filesystem::absolute(damaged.keptAs, ignored);
    return GameConfig::GetString(damaged.refused ? "UIPDamagedSave.KeptRefused" : "UIPDamagedSave.Kept",
                                 whole.string());
}

void UIPDamagedSave::ShowWith(const std::optional<GameDataLocalStorge::Town>& town,
                              const GameDataLocalStorge::DamagedSave& damaged, Action then) {
    const auto page = UISystem::CreateAndGetUIPage<UIPDamagedSave>();
    page->m_TxtTip->SetText(TipOf(town, damaged));
    page->m_TxtKept->SetText(KeptText(damaged));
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
