/*
 * Builds the flag over an island and keeps it in place. Create binds the template's nodes, fills
 * them from the island's config and runs a first UpdateUI, which later moves and scales the flag.
 * Two switches hide it independently: SetVisible turns off the whole node, while UpdateUI turns
 * off just the children, so leaving the sea does not deactivate the node that has to notice the
 * return.
 */
#include "features/expedition/pages/island_flag.h"

#include <algorithm>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/templates.h"
#include "features/expedition/expedition_config.h"
#include "foundation/game_config.h"
#include "town/camera/camera_ctrl.h"
#include "town/town_helpers.h"
#include "ui/sprites.h"

namespace tamwick {
namespace {

const Vec3 kAboveIsland{0.3f, 3.2f, -0.3f};

}  // namespace

Ref<UIIslandFlag> UIIslandFlag::Create(const Ref<Node>& root, const IslandPtr& island) {
    const Ref<Node> node = Templates::Instantiate(TEMPLATE, root);
    if (!node) return {};
    node->SetLocalPosition(Vec3(0));
    node->SetLocalScale(Vec3(1));
    const Ref<UIIslandFlag> flag = node->GetOrAdd<UIIslandFlag>();
    flag->m_Island = island;
    flag->m_ImgProgress = node->Find("ImgProgress")->Get<Image>();
    flag->m_ImgIcon = node->Find("ImgIcon")->Get<Image>();
    flag->m_TxtName = node->Find("TxtName")->Get<Text>();
    flag->m_TxtTip = node->Find("TxtTip")->Get<Text>();
    if (island->m_Config) {
        flag->m_ImgIcon->SetSprite(GameConfig::GetSprite(island->m_Config->m_Icon));
        flag->SetName(island->m_Config->pName());
        // Guards the division; with no hit points the bar keeps the template's fill.
        if (island->m_Config->m_HP > 0)
            flag->SetProgress(static_cast<float>(island->m_CurrExpPoint) / static_cast<float>(island->m_Config->m_HP));
    }
    flag->UpdateUI();
    return flag;
}

// Half the points give 0.115 + 0.4425 = 0.5575. Values outside 0 to 1 are clamped first.
void UIIslandFlag::SetProgress(float v) { m_ImgProgress->SetFillAmount(0.115f + 0.885f * std::clamp(v, 0.0f, 1.0f)); }
void UIIslandFlag::SetName(std::string_view name) { m_TxtName->SetText(name); }
void UIIslandFlag::SetTip(std::string_view text) { m_TxtTip->SetText(text); }
float UIIslandFlag::pFill() const { return m_ImgProgress->FillAmount(); }
std::string UIIslandFlag::pTip() const { return std::string(m_TxtTip->GetText()); }

void UIIslandFlag::SetVisible(bool visible) {
    if (node().ActiveSelf() == visible) return;
    node().SetActive(visible);
    // Updates at once, so the flag does not reappear at the place and size it had when hidden.
    if (visible) UpdateUI();
}

void UIIslandFlag::UpdateUI() {
    // The flag does not keep its island alive; lock gives null once the island is gone.
    const IslandPtr island = m_Island.lock();
    if (GameConfig::m_IsOnScience && island && island->m_IslandTransform) {
        GameConfig::PlaceOverWorldPos(NodeRef(), island->m_IslandTransform->Position() + kAboveIsland);
        const float zoom = std::clamp(CameraCtrl::instance().GetCurrZoomFactor(), 0.0f, 1.0f);
        // The scale falls as the zoom factor rises: 1 at factor 0, 0.755 at 0.5 and 0.51 at 1.
        node().SetLocalScale(Vec3(0.51f + 0.49f * (1 - zoom)));
    }
    // Without its island's model the flag stays where it last stood; it shows with the sea all the same.
    const bool shown = GameConfig::m_IsOnScience;
    if (shown == m_Visiable) return;
    m_Visiable = shown;
    for (int i = 0; i < node().ChildCount(); ++i) node().Child(i)->SetActive(shown);
}

void UIIslandFlag::DoDestroy() { node().Destroy(); }

}  // namespace tamwick
