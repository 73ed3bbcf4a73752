/*
 * Swaps a building for a pooled marker by moving its whole node tree to an invisible layer, and
 * swaps it back. Show records each node's layer in m_ChildrenLayer before changing it, and Hide
 * restores from that list. The marker outlives Hide and is reused until Release.
 */
#include "town/building/invisible_flag.h"

#include "engine/gfx/sprite.h"
#include "engine/scene/node.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/layer_idx.h"
#include "town/building/building_config.h"
#include "town/node_pool.h"

namespace tamwick {

namespace {

NodePool s_Markers("InvisibleFlagGOCachePool");

const char* IconOf(const BuildingConfigUnit& config) {
    // The first match wins, so a flower building that also counts as decoration gets the first
    // icon.
    if (config.IsFlowersBuilding() || config.IsTreeGrowTypeBuilding()) return "building_hide_tip3";
    if (config.IsDecorationBuilding()) return "building_hide_tip4";
    if (config.IsMultiLineSlotBuilding() || config.IsMultiIndependentSlotBuilding()) return "building_hide_tip5";
    return "building_hide_tip1";
}

}  // namespace

void InvisibleFlag::Prepare(const BuildingConfigUnit& config) {
    if (m_HideFlagGO) return;
    m_HideFlagGO = s_Markers.TakeOrCreate(fmt::format("BuildingInvisibleFlag{}x{}", config.m_SizeX, config.m_SizeY));
    m_HideFlagGO->SetActive(false);
    const auto icon = m_HideFlagGO->GetInChildren<SpriteRenderer>();
    if (icon) icon->SetSprite(Sprite::Find(IconOf(config)));
}

void InvisibleFlag::Show(Ref<Node> root, const BuildingConfigUnit& config) {
    // A second Show must not reach MakeInvisible: it would record the invisible layer as the one
    // to restore, and Hide would leave the building unseen.
    if (std::exchange(m_InvisibleFlagShow, true)) return;
    Prepare(config);
    m_HideFlagGO->SetPosition(root->Position());
    m_HideFlagGO->SetActive(true);
    MakeInvisible(root);
}

void InvisibleFlag::MakeInvisible(Ref<Node> node) {
    m_ChildrenLayer.emplace_back(node, node->Layer());
    node->SetLayer(LayerIdx::LAYER_INVISIBLE);
    for (const Ref<Node>& child : node->Children()) MakeInvisible(child);
}

void InvisibleFlag::Hide() {
    if (!std::exchange(m_InvisibleFlagShow, false)) return;
    if (m_HideFlagGO) m_HideFlagGO->SetActive(false);
    for (const auto& [node, layer] : std::exchange(m_ChildrenLayer, {})) {
        // A node may have been destroyed while hidden.
        if (node) node->SetLayer(layer);
    }
}

void InvisibleFlag::Release() { s_Markers.Put(std::exchange(m_HideFlagGO, {})); }

}  // namespace tamwick
