#include "guides/features/storage_guides.h"

#include "engine/canvas/recycling_list.h"
#include "engine/canvas/text.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/production/animals/uip_hive_menu.h"
#include "guide_state/feature_guides.h"
#include "guides/guide_mgr.h"
#include "guides/town_guide.h"
#include "items/barn/barn_page.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"
#include "town/store/store_page.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using enum ARROW_GUIDE_POS;

// The barn is nearly full: where to see how full, how to make it bigger, and what can be sold.
class BarnFullScript final : public TownGuide<BarnFullScript, GuideBarnFull::pBeginThisGuide> {
public:
    Sequence CorBeginPlay() {
        co_await Opening("GuideBarnFull.Text.1", {DIALOG_TYPE::LEFT_BOTTOM, 2}, BuildingId::Barn);
        m_Building = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::Barn);
        co_await CameraToBuilding(Vec3(4, 0, 4), 0.3f);
        if (!m_Building) co_return End();
        Mask();
        co_await Seconds{0.5f};
        co_await TapBuilding("GuideBarnFull.Text.2", {DIALOG_TYPE::LEFT_TOP, 3}, BuildingId::Barn,
                             &GuideBarnFull::m_OpenBarnConfirm, -100);

        // The count, the upgrade and the list are only shown: the tap that goes on may fall anywhere.
        // At the top: the count that it points at is low on the page.
        Talk("GuideBarnFull.Text.3", {DIALOG_TYPE::LEFT_TOP, 3});
        co_await Seconds{0.5f};
        if (!ShowOnBarn([](const UIPBarn& barn) { return barn.p_TxtCnt()->NodeRef(); }, -0.2f)) co_return End();
        co_await TapToGoOn();
        HideTalk(DIALOG);
        HideArrow();
        Mask();
        co_await Seconds{0.5f};

        Talk("GuideBarnFull.Text.4", {DIALOG_TYPE::LEFT_BOTTOM, 2}, DIALOG);
        co_await Seconds{0.5f};
        if (!ShowOnBarn([](const UIPBarn& barn) { return barn.pBtn_Ok(); }, 0)) co_return End();
        co_await TapToGoOn();
        co_await Leave(After::Mask);

        Talk("GuideBarnFull.Text.5", {DIALOG_TYPE::LEFT_BOTTOM, 3});
        co_await Seconds{0.5f};
        if (!ShowOnBarn([](const UIPBarn& barn) { return barn.pScrollRect()->NodeRef(); }, -0.1f)) co_return End();
        co_await TapToGoOn();
        co_await Leave(After::Mask);
        End();
    }

private:
    // Points above a part of the open barn page; false when the page has gone.
    bool ShowOnBarn(Ref<Node> (*part)(const UIPBarn&), float yOffset) {
        m_BarnPage = UISystem::GetVisibleUIPage<UIPBarn>();
        if (!m_BarnPage) return false;
        pageGuide->ArrowButton(TOP, part(*m_BarnPage), 0, yOffset);
        return true;
    }

    Ref<UIPBarn> m_BarnPage;
};

// The hive wants flower beds: from the hive's menu to the store's flower bed.
class HiveScript final : public TownGuide<HiveScript, GuideHiveMgr::pBeginThisGuide> {
public:
    void OnOpenHiveMenuConfirm() {
        Mask();
        m_OpenHiveMenuConfirm = true;
    }

    Sequence CorBeginPlay() {
        co_await Opening("GuideHiveMgr.NpcTalk.0", {DIALOG_TYPE::LEFT_BOTTOM, 2}, BuildingId::Hive);
        m_Building = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::Hive);
        co_await CameraToBuilding(Vec3(3, 0, 3), 0.3f);
        if (!m_Building) co_return End();
        Mask();
        co_await Seconds{0.5f};
        co_await TapBuilding("GuideHiveMgr.NpcTalk.1", {DIALOG_TYPE::LEFT_BOTTOM, 2}, BuildingId::Hive,
                             &m_OpenHiveMenuConfirm, -80);

        // Above the menu: its plant button, which the arrow shows, is at the bottom.
        Prompt("GuideHiveMgr.NpcTalk.2", {DIALOG_TYPE::LEFT_TOP, 3});
        co_await Seconds{0.5f};
        m_HivePage = UISystem::GetVisibleUIPage<UIPHiveMenu>();
        const Ref<Node> plant = m_HivePage ? m_HivePage->pBtnGotoPlant() : nullptr;
        if (!plant || !plant->ActiveInHierarchy()) co_return End();
        pageGuide->ArrowButton(TOP, plant, m_GuideMask);
        Pulse(plant);
        co_await Await(&GuideHiveMgr::m_ClickConfirm);
        StopPulse(plant);
        HideTalk();
        HideArrow();
        Mask();
        if (m_Building) {
            const TilePos tile = m_Building->pTilePos();
            CameraTo(TilemapMgr::GetWorldPos({tile.x - 1, tile.y + 2}), 0.1449f, 1);
        }
        co_await Seconds{0.5f};

        const Ref<UIPBuildingStore> store = UISystem::GetVisibleUIPage<UIPBuildingStore>();
        if (!store) co_return End();
        store->pScrollView()->SetEnabled(false);
        co_await Seconds{0.7f};
        const Ref<Node> cell = store ? store->GetStoreCellByBuildingId(BuildingId::Flowers) : nullptr;
        if (!cell || !cell->ActiveInHierarchy()) co_return End();
        UIPBuildingStore::m_NeedFlashEffectStoreBtnBuildingId = BuildingId::Flowers;
        Pulse(cell);
        // From the right, into the cell's picture, over the locked cell beside it: above, the cell has its name and
        // the store its title, and below, the price.
        pageGuide->ArrowButton(RIGHT, cell, m_GuideMask);
        co_await Await(&GuideHiveMgr::m_ClickConfirm);
        StopPulse(cell);
        if (store) store->pScrollView()->SetEnabled(true);
        HideArrow();
        co_await Seconds{0.5f};
        End();
    }

private:
    Ref<UIPHiveMenu> m_HivePage;
    bool m_OpenHiveMenuConfirm = false;
};

}  // namespace

void GuideBarnFull::BeginGuide() { BarnFullScript::BeginInTown(pBeginThisGuide); }

void GuideBarnFull::DoDestroy() { BarnFullScript::DestroyExisting(); }

void GuideHiveMgr::BeginGuide() {
    if (BuildingMgr::instance().GetBuildingByConfigId(BuildingId::Flowers)) {
        Hud().ShowAllBottomBtns();
        return;
    }
    HiveScript::BeginInTown(pBeginThisGuide);
}

void GuideHiveMgr::DoDestroy() { HiveScript::DestroyExisting(); }

void GuideHiveMgr::ConnectSignals() { HiveScript::Hear(OnOpenHiveMenuConfirm, &HiveScript::OnOpenHiveMenuConfirm); }

}  // namespace tamwick
