/*
 * Puts the village name on the sign, shows two buttons while it is selected, and swaps signs
 * during placement. Lifting a second sign moves the standing one out of sight, and ending the lift
 * brings it back unless it has been destroyed meanwhile.
 */
#include "town/kinds/signboard.h"

#include "engine/scene/templates.h"
#include "engine/text/text3d.h"
#include "features/hud/dialogs/village_name_page.h"
#include "features/hud/tips/world_tips.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"
#include "town/store/store_page.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr Vec2 kNameFrame{20, 5};
constexpr Vec3 kButtonsOffset{0, 0.5f, 0};
constexpr Vec3 kOutOfSight{0, 0, -1000};

}  // namespace

Vec3 Signboard::GetNameOffset(int /*configId*/) { return {0.84f, 2.09f, 1.317f}; }

Vec4 Signboard::GetNameMargin(int configId) {
    if (configId == BuildingId::Sign01) return {9.629143f, 2.94923f, 8.553604f, 1.387888f};
    return {9.861423f, 2.88221f, 8.612667f, 1.515681f};
}

void Signboard::InitTamwickName() {
    if (m_Name) return;
    const int configId = m_Building->pConfig().m_Id;
    const Vec4 margin = GetNameMargin(configId);
    m_Name = Templates::Instantiate("3D/TamwickName", NodeRef())->Get<Text3D>();
    // The margins are taken off both sides of the frame. For Sign01 the width is 20 - 9.629143 -
    // 8.553604, about 1.82, and the height 5 - 2.94923 - 1.387888, about 0.66.
    m_Name->SetBox(kNameFrame - Vec2(margin.x + margin.z, margin.y + margin.w));
    m_Name->node().SetLocalPosition(GetNameOffset(configId));
    GameConfig::AddNameBoard(m_Name->NodeRef(), NodeRef());
    RefreshName(PlayerMgr::instance().pVillageName());
}

void Signboard::RefreshName(std::string_view name) {
    // The name can change before the text has been made; InitTamwickName then fetches the current
    // one itself.
    if (!m_Name) return;
    m_Name->SetText(name);
    GameConfig::NoteSignChanged();
}

void Signboard::OnSelect() {
    // Selecting a selected building tells it so again, and a second set of buttons would replace
    // the only reference to the first.
    if (m_SelectTipUI) return;
    m_SelectTipUI = Hud().CreateSignboardTipUI(NodeRef(), kButtonsOffset, /*autoHide=*/false);
    EventClickListener::Get(m_SelectTipUI->Child(0))->onPointerClick = {this, &Signboard::OnClickChangeName};
    EventClickListener::Get(m_SelectTipUI->Child(1))->onPointerClick = {this, &Signboard::OnClickToStore};
}

void Signboard::OnClickChangeName() {
    DestroyAndForget(m_SelectTipUI);
    UISystem::CreateAndGetUIPage<UIPVillageName>()->AnimationShow();
}

void Signboard::OnClickToStore() {
    const StoreConfigUnit* goods = StoreConfigMgr::GetStoreConfigUnitByBuildType(EBuildingConfigType::Name);
    // Without a store row for signs the buttons stay up and nothing opens.
    if (!goods) return;
    DestroyAndForget(m_SelectTipUI);
    const Ref<UIPBuildingStore> store = UIPBuildingStore::AnimationShowAndShowLabel(goods->m_Label);
    store->SlideRightTagBtns();
    store->ShowDescSubLabel(goods->m_Son_Label);
}

void Signboard::OnEnterEdit() {
    DestroyAndForget(m_SelectTipUI);
    // The order is read one frame later, so the name takes the one that the building has by then.
    GameConfig::DelayFramesDo(1, {this, &Signboard::SortNameWithBuilding});
    const Ref<Building> standing = BuildingMgr::instance().GetBuildingByConfigType(EBuildingConfigType::Name);
    // The check of m_OldSign keeps a sign that is already away from being shifted twice, as it is
    // shifted back only once.
    if (!standing || standing == m_Building || m_OldSign) return;
    m_OldSign = standing->pTransform();
    m_OldSign->SetPosition(m_OldSign->Position() + kOutOfSight);
}

void Signboard::OnExitEdit() {
    GameConfig::DelayFramesDo(1, {this, &Signboard::SortNameWithBuilding});
    BringOldSignBack();
}

void Signboard::DoDestroy() {
    // Cancelling a new sign calls OnExitEdit and then this. The first call empties m_OldSign, so
    // the second one moves nothing.
    BringOldSignBack();
    DestroyAndForget(m_SelectTipUI);
    if (m_Name) m_Name->node().Destroy();
}

void Signboard::SortNameWithBuilding() {
    if (m_Name) m_Name->SetSortingOrder(m_Building->GetSortingOrder());
}

// One that has been replaced is in storage by now.
void Signboard::BringOldSignBack() {
    const Ref<Node> oldSign = std::exchange(m_OldSign, {});
    if (!oldSign || oldSign->Dying()) return;
    oldSign->SetPosition(oldSign->Position() - kOutOfSight);
    BuildingMgr::instance().HideBuildingsOutCamera();
}

}  // namespace tamwick
