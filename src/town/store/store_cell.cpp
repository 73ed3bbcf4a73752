/*
 * Draws one card of the store list and answers taps on it. ScrollCellIndex binds the card to
 * either a row for sale or a stack of stored buildings, and ShowRow or ShowStack then fills in the
 * look, the foot and the red point. The two fields m_Config and m_Stack carry that choice over to
 * OnPointerClick, which sends the page a purchase or a stored building, or moves the camera when
 * the row is locked.
 */
#include "engine/canvas/recycling_list.h"
#include "engine/scene/settings.h"
#include "guide_state/guide_mgr.h"
#include "items/item_config.h"
#include "save/town_records.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/store/store_page.h"
#include "town/store/store_stock.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr Color LockedColor = Color::Grey(0.82f);

// One card of the store's list: a building for sale, or a stack of stored ones.
class UIBuildingStoreCell final : public ScrollCellDataUnit, public PointerClickHandler {
public:
    void ScrollCellIndex(int idx) override;
    void OnPointerClick(PointerEvent&) override;

private:
    void ShowStack(const RecycleRecord& stack);
    void ShowRow(StoreConfigUnit& row);
    void ShowLook(const std::string& name, std::string_view icon, bool locked);
    // The card's foot tells one of these three.
    enum class Foot { Price, LevelNeed, Stored };
    void ShowFoot(Foot foot);
    void LookAtStandingOne() const;

    Ref<UIPBuildingStore> Page() const { return node().GetInParent<UIPBuildingStore>(); }
    Text& Label(std::string_view path) const { return *node().Child(path)->Get<Text>(); }
    Image& Picture(std::string_view path) const { return *node().Child(path)->Get<Image>(); }
    void Switch(std::string_view path, bool on) const { node().Child(path)->SetActive(on); }

    // A sign's row has both while that sign is in storage.
    StoreConfigUnit* m_Config = nullptr;
    // When set, the card stands for a stored building, which takes precedence over buying: it is
    // never greyed, and a tap hands over the stack.
    RecycleRecord m_Stack;
};
TAMWICK_COMPONENT(UIBuildingStoreCell);

void UIBuildingStoreCell::ScrollCellIndex(int idx) {
    const Ref<UIPBuildingStore> page = Page();
    // The page shows rows or stacks, and idx counts within whichever it is. Both fields are
    // written anew as needed because a card is bound again while scrolling; a null m_Config marks
    // a card from the list of stacks.
    m_Config = page->ShownRows().empty() ? nullptr : page->ShownRows().at(idx);
    m_Config ? ShowRow(*m_Config) : ShowStack(page->ShownStacks().at(idx));

    const int flashedId = UIPBuildingStore::m_NeedFlashEffectStoreBtnBuildingId;
    // Cards of stacks have no row and so are never highlighted.
    page->setGlassMaskVisible_V(NodeRef(), m_Config && m_Config->m_RelevantBuildingId == flashedId);
}

void UIBuildingStoreCell::ShowStack(const RecycleRecord& stack) {
    m_Stack = stack;
    // Without a matching configuration the card stays usable, with a blank name and icon.
    const auto* building = BuildingConfigMgr::GetNearestBuildingConfigUnit(stack->m_BuildingId, stack->m_BuildingLvl);
    ShowLook(building ? building->pName() : "", building ? building->m_Icon : "", /*locked=*/false);
    ShowFoot(Foot::Stored);
    Switch("RedPoint", false);
}

void UIBuildingStoreCell::ShowRow(StoreConfigUnit& row) {
    // The row must name a building that has a level 1 entry.
    const BuildingConfigUnit& building = *BuildingConfigMgr::GetBuildingConfigUnit(row.m_RelevantBuildingId, 1);
    const bool mayBeStored = building.IsSignboardBuilding() && !row.m_LevelLimit;
    // Assigned in both cases, so a stack from the card's previous row cannot linger.
    m_Stack = mayBeStored ? BuildingMgr::instance().GetRecycleBuilding(building.m_Id) : nullptr;

    ShowLook(row.pName(), row.m_Icon_Goods, row.IsLocked() && !m_Stack);
    // A stored sign comes first, then the level requirement, and the price only when neither
    // applies.
    ShowFoot(m_Stack ? Foot::Stored : row.m_LevelLimit ? Foot::LevelNeed : Foot::Price);

    // Fields stay news for as long as there are more to buy.
    const bool isNew = !m_Stack && !row.IsLocked() && !row.m_IsScaned() && !GuideMgr::pWasBeginGuide;
    // Uses the value worked out before the row is marked as seen, so the point shows on this
    // binding and is gone on the next.
    Switch("RedPoint", isNew);
    if (isNew && !building.IsFarmLandBuilding()) row.m_IsScaned(true);
}

void UIBuildingStoreCell::ShowLook(const std::string& name, std::string_view icon, bool locked) {
    const Color tint = locked ? LockedColor : Color::White();
    Label("Text").SetText(name);
    Picture("Icon").SetSprite(GameConfig::GetSprite(icon));
    Picture("Icon").SetColor(tint);
    node().Get<Image>()->SetColor(tint);
}

void UIBuildingStoreCell::ShowFoot(Foot foot) {
    Switch("TxtLevelNeedTip", foot == Foot::LevelNeed);
    // Img serves both the price and the stored foot; its count is switched on for the latter
    // alone.
    Switch("Img", foot != Foot::LevelNeed);
    Switch("Img/TxtRecycleNum", foot == Foot::Stored);
    Switch("Img_BG", foot == Foot::Price);
    // The foot is tested first because a card from the list of stacks has no m_Config to read.
    Switch("Need", foot == Foot::Price && !m_Config->m_CanBuyUnlimited);

    if (foot == Foot::Stored) {
        const std::string caption = GameConfig::GetString("RecycleBuilding.Text1");
        Label("Img/TxtRecycleNum").SetText(caption + std::to_string(m_Stack->m_Num));
    } else if (foot == Foot::LevelNeed) {
        // The requirement shown is that of the first buying tier.
        Label("TxtLevelNeedTip").SetText(GameConfig::GetString("Common.T3", m_Config->m_BuyNeedList[0].m_LevelNeed));
    } else {
        Label("Img_BG/PriceText").SetText(std::to_string(m_Config->m_CurrPrice));
        Picture("Img_BG/PriceIcon").SetSprite(ItemConfigMgr::GetIcon(m_Config->m_CurrPriceType));
        // Owning 2 of at most 5 reads 2/5.
        Label("Need/TxtNum").SetText(fmt::format("{}/{}", m_Config->m_OwnNum, m_Config->m_OwnLimitNum));
    }
}

void UIBuildingStoreCell::OnPointerClick(PointerEvent&) {
    if (IsMultiTouch() || !Page()->pVisible()) return;
    // Without a stack the card has a row, so m_Config can be read here. A locked row is not
    // offered for sale; the tap looks for its building in the town instead.
    if (!m_Stack && m_Config->IsLocked()) return LookAtStandingOne();

    // Remembered for a stored sign too, but a card from the list of stacks leaves the last id as
    // it was.
    if (m_Config) StoreStock::instance().m_LastClickStoreGoodsId = m_Config->m_Id;
    if (m_Stack) return Page()->OnClickStoreItemRecycleBuilding(m_Stack);
    Page()->OnClickStoreItem(*m_Config, Picture("Img_BG/PriceIcon"), Label("Img_BG/PriceText").GetText());
}

void UIBuildingStoreCell::LookAtStandingOne() const {
    const Ref<Building> standing = BuildingMgr::instance().GetBuildingByConfigId(m_Config->m_RelevantBuildingId);
    // A row can be locked with no such building standing, and then the tap does nothing.
    if (!standing) return;
    // Aims 2 units above the building's position rather than at its base.
    const Vec3 roof = standing->node().Position() + Vec3(0, 2, 0);
    CameraCtrl::instance().MoveTo(roof, ECamMoveMethod::Linear, CameraCtrl::kKeepZoom, 0);
}

}  // namespace
}  // namespace tamwick
