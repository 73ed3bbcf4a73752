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
    if (!damaged.accountUnknown) return GameConfig::GetString("UIPDamagedSave.New");
    // Not that no copy exists: a separate server may hold one, which it hands out only with the save's password.
    return GameConfig::GetString(damaged.lockedOut != 0 ? "UIPDamagedSave.LockedOut" : "UIPDamagedSave.Unknown");
}

}  // namespace

std::string UIPDamagedSave::KeptText(const GameDataLocalStorge::DamagedSave& damaged) {
    std::error_code ignored;
    const std::filesystem::path whole = std::filesystem::absolute(damaged.keptAs, ignored);
    return GameConfig::GetString(damaged.refused ? "UIPDamagedSave.KeptRefused" : "UIPDamagedSave.Kept",
                                 whole.string());
}

void UIPDamagedSave::ShowWith(const std::optional<GameDataLocalStorge::Town>& town,
                              const GameDataLocalStorge::DamagedSave& damaged, Action then, Action others) {
    const auto page = UISystem::CreateAndGetUIPage<UIPDamagedSave>();
    page->m_TxtTip->SetText(TipOf(town, damaged));
    page->m_TxtKept->SetText(KeptText(damaged));
    page->m_Then = std::move(then);
    const bool offered = town && !damaged.others.empty() && others;
    page->m_Others = offered ? std::move(others) : Action();
    // Alone, the button that keeps the town stands in the middle; with the other towns beside it, to its right.
    if (page->m_BtnOthers) page->m_BtnOthers->SetActive(offered);
    if (const Ref<Node> ok = page->Child("BtnOk"); ok && !offered) {
        ok->Rect().SetAnchoredPosition({0, ok->Rect().AnchoredPosition().y});
    }
    page->AnimationShow();
}

void UIPDamagedSave::OnCreateChild() {
    m_TxtTip = Child<Text>("ImageBG/Tip");
    // The notice's text is made here, with its figures, and no key may put it back.
    if (const auto key = m_TxtTip->node().Get<Localize>()) key->SetEnabled(false);
    m_TxtKept = Child<Text>("Kept");
    Clickable("BtnOk", [this] { Close(false); });
    m_BtnOthers = Clickable("BtnOthers", [this] { Close(true); });
}

void UIPDamagedSave::Close(bool others) {
    if (!pVisible() || !m_Then || std::exchange(m_Closing, true)) return;
    m_AskedForOthers = others && static_cast<bool>(m_Others);
    AnimationHide();
}

void UIPDamagedSave::OnHide() {
    const Action then = std::exchange(m_AskedForOthers ? m_Others : m_Then, {});
    m_Then = {};
    m_Others = {};
    UISystem::DeleteUIPage(this);
    if (then) then();
}

}  // namespace tamwick
