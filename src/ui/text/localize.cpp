/*
 * Looks up a label's key in the text table and writes the result to its Text, on start, on later
 * enabling and on request.
 */
#include "ui/text/localize.h"

#include "engine/canvas/text.h"
#include "engine/scene/settings.h"
#include "foundation/game_text.h"

namespace tamwick {

TAMWICK_COMPONENT(Localize);

void Localize::Describe(Settings& s) {
    s("target", pTarget);
    s("key", pKey);
}

void Localize::RefreshAll(const Ref<Node>& root) {
    for (const auto& label : root->GetAllInChildren<Localize>()) {
        if (label->Enabled()) label->OnLocalize();
    }
}

void Localize::OnEnable() {
    // An enable that comes before OnStart is skipped, as OnStart fills the label itself.
    if (m_Started) OnLocalize();
}

void Localize::OnStart() {
    m_Started = true;
    OnLocalize();
}

void Localize::OnLocalize() {
    if (!pTarget) pTarget = node().Get<Graphic>();
    // Keeps the template's text as the key before it is overwritten, so later refreshes don't look
    // up a translation.
    if (const auto label = pTarget.As<Text>(); label && pKey.empty()) pKey = label->GetText();
    pValue(GameConfig::GetString(pKey));
}

void Localize::pValue(std::string_view text) {
    if (const auto label = pTarget.As<Text>(); label && !text.empty()) label->SetText(text);
}

}  // namespace tamwick
