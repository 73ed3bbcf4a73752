#include "guides/features/collection_guides.h"

#include "features/collections/collection_page.h"
#include "features/hud/uip_main_game_menu.h"
#include "guide_state/feature_guides.h"
#include "guides/guide_mgr.h"
#include "guides/town_guide.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using enum ARROW_GUIDE_POS;

// The museum's guide: the hall, its page, its three tabs and a shelf's name plate.
class CollectionScript final : public TownGuide<CollectionScript, GuideCollectionMgr::pBeginThisGuide> {
public:
    Sequence CorBeginPlay() {
        BuildingMgr& town = BuildingMgr::instance();
        Mask();
        co_await Seconds{0.2f};
        town.SetLimitSelectBuilding(BuildingId::Exhibitionhall);
        ShowGuidePage();
        Talk("GuideCollectionMgr.Text.1", {DIALOG_TYPE::LEFT_BOTTOM, 2});
        co_await TapAfter(0.5f);
        HideTalk();
        co_await Seconds{0.5f};

        m_Building = town.GetBuildingByConfigId(BuildingId::Exhibitionhall);
        if (m_Building) CameraTo(m_Building->node().Position() + Vec3(5, 0, 5), 0.3f, 2);
        co_await Seconds{3};
        if (!m_Building) co_return End();

        // The mask stays: only the arrow's tap counts here.
        Prompt("GuideCollectionMgr.Text.2", {DIALOG_TYPE::LEFT_BOTTOM, 6});
        pageGuide->ArrowBuilding(m_Building->NodeRef(), SelectBuilding(), -160);
        town.SetLimitSelectBuilding(BuildingId::Exhibitionhall);
        GuideCollectionMgr::m_OpenCollctionConfirm = false;
        co_await Seconds{0.8f};
        co_await AwaitArmed(&GuideCollectionMgr::m_OpenCollctionConfirm);
        co_await Leave(After::Mask);

        Talk("GuideCollectionMgr.Text.3", {DIALOG_TYPE::LEFT_TOP, 3});
        co_await TapAfter(0.5f);
        HideTalk(DIALOG);
        HideArrow();
        co_await Seconds{0.5f};

        // The tabs are only shown: the tap that goes on may fall anywhere.
        const char* const tabTalks[] = {"GuideCollectionMgr.Text.4", "GuideCollectionMgr.Text.5",
                                        "GuideCollectionMgr.Text.6"};
        for (int tab = 1; tab <= UIPCollection::TAB_COUNT; ++tab) {
            m_CollectionPage = UISystem::GetVisibleUIPage<UIPCollection>();
            if (!m_CollectionPage) co_return End();
            // Low on the screen, since the tabs are at the top of the page.
            Talk(tabTalks[tab - 1], {DIALOG_TYPE::LEFT_BOTTOM, 2}, DIALOG);
            pageGuide->ArrowButton(BOTTOM, m_CollectionPage->pTab(tab));
            co_await TapAfter(0.5f);
            HideTalk(DIALOG);
            HideArrow();
            if (tab > 1) Mask();
            co_await Seconds{0.5f};
        }

        m_CollectionPage = UISystem::GetVisibleUIPage<UIPCollection>();
        const Ref<UICollectionShelf> shelf =
            m_CollectionPage && !UIPCollection::m_ShelfList.empty() ? UIPCollection::m_ShelfList.front() : nullptr;
        if (!shelf) co_return End();
        Prompt("GuideCollectionMgr.Text.7", {DIALOG_TYPE::LEFT_BOTTOM, 2}, DIALOG);
        GuideCollectionMgr::m_ClickConfirm = false;
        const Ref<Node> plate = shelf->pImgBan();
        pageGuide->ArrowButton(BOTTOM, plate, m_GuideMask);
        Pulse(plate);
        co_await Seconds{0.5f};
        co_await AwaitArmed(&GuideCollectionMgr::m_ClickConfirm);
        StopPulse(plate);
        co_await Leave(After::Mask);
        End();
    }

private:
    // Arms the mask for a tap at once, so that a tap during the wait counts already, and waits for it.
    Sequence TapAfter(float seconds) {
        if (!m_GuideMask) Mask();
        m_GuideMask->SetClickMaskConfirm(0, true);
        co_await Seconds{seconds};
        co_await Until{[this] { return UIGuideMask::m_ClickMaskConfirm || !m_GuideMask; }};
        if (!UIGuideMask::m_ClickMaskConfirm) co_await TapToGoOn();
    }

    Ref<UIPCollection> m_CollectionPage;
};

// Points at the story-task button once the player is halfway through level 3.
class FirstPlotTaskScript final : public TownGuide<FirstPlotTaskScript, GuideFirstPlotTask::pBeginThisGuide> {
public:
    Sequence CorBeginPlay() {
        Mask();
        co_await Seconds{0.2f};
        ShowGuidePage();
        Talk("GuideFirstPlotTask.Text.1", {DIALOG_TYPE::LEFT_BOTTOM, 2});
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        HideTalk();
        Hud().ShowAllBottomBtns();
        GuideFirstPlotTask::m_ClickConfirm = false;
        Mask();
        co_await Seconds{0.5f};

        ShowGuidePage();
        Prompt("GuideFirstPlotTask.Text.2", {DIALOG_TYPE::LEFT_TOP, 9});
        const Ref<Node> button = Hud().pBtnPlotTask;
        if (!button || !button->ActiveInHierarchy()) co_return End();
        // From below, into the portrait that takes the tap: beside it the arrow would lie over the task's count.
        pageGuide->ArrowButton(BOTTOM, button, m_GuideMask);
        Pulse(button);
        co_await Seconds{0.3f};
        co_await Until{[] { return GuideFirstPlotTask::m_ClickConfirm; }};
        GuideFirstPlotTask::m_ClickConfirm = false;
        StopPulse(button);
        co_await Leave(After::Mask);

        // Below the task's dialog, which fills the screen's middle.
        co_await Line("GuideFirstPlotTask.Text.3", {DIALOG_TYPE::RIGHT_BOTTOM, 8});
        End();
    }
};

}  // namespace

void GuideCollectionMgr::BeginGuide() { CollectionScript::BeginInTown(pBeginThisGuide); }

void GuideCollectionMgr::DoDestroy() { CollectionScript::DestroyExisting(); }

void GuideFirstPlotTask::BeginGuide() { FirstPlotTaskScript::BeginInTown(pBeginThisGuide); }

void GuideFirstPlotTask::DoDestroy() { FirstPlotTaskScript::DestroyExisting(); }

}  // namespace tamwick
