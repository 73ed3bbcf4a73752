/*
 * Keeps the number of flowers left on a flower bed and changes the bed's look when they run out.
 * New and loaded beds both set the number through SetFlowerCnt, which also updates the open number
 * tip and swaps in the bare model at zero. A newly built bed offers its flowers to the bee hives.
 * Once bare, a selected bed offers the axe, and RemoveFlower clears it from the town.
 */
#include "features/production/plants/flowers.h"

#include "engine/text/text3d.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/hud/tips/world_tips.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/production/animals/bee_factory.h"
#include "features/production/strip/ui_item_list.h"
#include "foundation/game_text.h"
#include "fx/effects/fade_game_object.h"
#include "net/net_code_mgr.h"
#include "town/building_mgr.h"
#include "town/town_helpers.h"

namespace tamwick {
namespace {

constexpr Vec3 kNumberTipOffset{0, 1.6f, 0};
constexpr float kClearFadeTime = 2;
constexpr float kClearedTextHeight = 2;
constexpr float kUploadDelay = 1;

}  // namespace

void Flowers::InitWithNew() { SetFlowerCnt(m_Building->pConfig().m_HarvestItem.m_ItemNum); }

void Flowers::InitWithData(const BuildingUnitData& data) { SetFlowerCnt(data.m_FlowerGatherNum); }

void Flowers::WriteTo(BuildingUnitData& data) const { data.m_FlowerGatherNum = m_FlowerCnt; }

void Flowers::OnNewBuild() {
    for (const auto& hive : BuildingMgr::instance().GetBuildingListByConfigType<BeeFactory>(EBuildingConfigType::Bee)) {
        // The count is tested again before each slot, because feeding a hive may use up the
        // flowers.
        for (int slot = 0; slot < kMaxSlots && m_FlowerCnt > 0; ++slot) hive->FeedFrom(slot, this);
    }
}

void Flowers::SetFlowerCnt(int count) {
    const bool changed = std::exchange(m_FlowerCnt, count) != count;
    if (m_FlowersNumTip) m_FlowersNumTip->SetText(std::to_string(count));
    if (count < 1) BubbleTipMgr::instance().OnFlowersNumZero(m_Building);
    // Going from 3 to 0 swaps the model, while setting 0 again does not. The bubble tip above is
    // told of an empty bed either way.
    if (changed && count == 0) ShowBareModel();
}

void Flowers::ShowBareModel() {
    const Ref<Node> bare = BuildingMgr::GetMyBuildingGO(m_Building->pConfig().m_ModelId + "0");
    // The bare model is fetched before the old one is destroyed, so a bed without one keeps its
    // present look.
    if (!bare) return;
    m_Building->pBuildingGO()->Destroy();
    bare->SetParent(NodeRef());
    bare->SetLocalPosition(Vec3(0));
    bare->SetActive(m_Building->pVisible());
    m_Building->pBuildingGO(bare);
    // The building knows nothing of the new node yet. Its clicks, its renderers and a fade already
    // in force must be set up again.
    m_Building->AddClickTarget(bare);
    m_Building->OnBuildingGORenderersChange();
    if (m_Building->pIsFadeOut()) m_Building->FadeOut(0, true);
}

void Flowers::OnSelect() {
    // The tip is made once per selection, and SetFlowerCnt keeps its number current while it is
    // open.
    if (!m_FlowersNumTip) m_FlowersNumTip = GameConfig::CreateCommonNumberTip(NodeRef(), m_FlowerCnt, kNumberTipOffset);
    if (m_FlowerCnt < 1) UIItemList::Get()->ShowItemListByNoRepeatRefresh({ItemId::Axe}, EItemListType::Axe);
}

void Flowers::OnDeselect() {
    RemoveNumberTip();
    UIItemList::HideIfShown();
}

void Flowers::RemoveNumberTip() {
    if (m_FlowersNumTip) GameConfig::DestroyCommonNumberTip(std::exchange(m_FlowersNumTip, nullptr));
}

void Flowers::RemoveFlower() {
    // A copy does the fading, because the real model goes with the building below. It loses its
    // colliders so that it cannot catch taps during its two seconds.
    const Ref<Node> ghost = m_Building->pBuildingGO()->Clone();
    ghost->SetPosition(m_Building->pBuildingGO()->Position());
    RemoveColliders(ghost);
    FadeGameObject::FadeOut(ghost, kClearFadeTime);
    ghost->DestroyAfter(kClearFadeTime);

    BubbleTipMgr::instance().OnFlowersRemove(m_Building);
    Hud().CreateTipsTextUI(NodeRef(), GameConfig::GetString("ClearBuilding.Text.1"), kClearedTextHeight);
    // The steps above still use the building and its node, so the deletion comes after them. The
    // upload follows it, so that the bed is already gone from the town when the data is sent.
    BuildingMgr::instance().DeleteBuilding(m_Building);
    NetCodeMgr::instance().BeginUploadGameDataDelay(kUploadDelay);
}

}  // namespace tamwick
