/*
 * Three guides for the technologies, the wonder list and the page of a wonder, each a sequence
 * that talks, points an arrow at a button and waits for a flag. The flags belong to each guide's
 * own namespace, and one of them serves several steps in turn, so the steps must stay in order.
 * Pages are looked up once, at the step that needs them, and where a page or a tested button is
 * missing the guide ends through End(), since the awaited tap could not come.
 */
#include "guides/features/progression_guides.h"

#include "engine/canvas/recycling_list.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/tech/tech_pages.h"
#include "features/progression/tech/technology_config.h"
#include "features/progression/wonders/miracle_building_page.h"
#include "features/progression/wonders/miracle_page.h"
#include "guide_state/feature_guides.h"
#include "guides/guide_mgr.h"
#include "guides/town_guide.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/store/store_page.h"
#include "ui/guide_mask.h"
#include "ui/tools.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using enum ARROW_GUIDE_POS;

constexpr int kFirstTech = TechId::First;
constexpr int kFirstWonderEffect = EffectId::FirstWonder;
// The barn stands close behind the academy: the arrow bobs on the academy's own roof, not over the barn's yard.
constexpr float kOnTheRoof = -260;

// Leads from the academy through three buttons on three pages: the upgrade of the first
// technology, the first choice of the chooser and the button that confirms. The script opens none
// of these pages itself; it looks for each one after the tap before it.
class TechScript final : public TownGuide<TechScript, GuideTechMgr::pBeginThisGuide> {
public:
    Sequence CorBeginPlay() {
        co_await Opening("GuideTechMgr.NpcTalk.0", {DIALOG_TYPE::LEFT_BOTTOM, 2}, BuildingId::Technology);
        m_Building = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::Technology);
        co_await CameraToBuilding(Vec3(5, 0, 5), 0.1449f);
        if (!m_Building) co_return End();
        Mask();
        co_await Seconds{0.5f};
        co_await TapBuilding("GuideTechMgr.NpcTalk.1", {DIALOG_TYPE::LEFT_BOTTOM, 6}, BuildingId::Technology,
                             &GuideTechMgr::m_OpenTechMenuConfirm, kOnTheRoof);

        Prompt("GuideTechMgr.NpcTalk.2", {DIALOG_TYPE::LEFT_BOTTOM, 2});
        co_await Seconds{0.5f};
        // Asked for once, after the pause: a page that is not visible by now counts as missing,
        // and the guide ends below.
        const Ref<UIPTechnology> page = UISystem::GetVisibleUIPage<UIPTechnology>();
        // A missing page gives a null button, so the test of the button below covers the page as
        // well.
        const Ref<Node> upgrade = page ? page->GetUpgradeBtnByCell(kFirstTech) : nullptr;
        const TechConfigUnit* first = TechnologyConfigMgr::GetTechConfigUnit(kFirstTech, 1);
        // A locked technology's button would only say so, and the hole would stay for good.
        if (!upgrade || !upgrade->ActiveInHierarchy() || !first || !UIPTechnology::IsUnlocked(*first)) co_return End();
        // Scrolling is off while the arrow points at the button, because a moving list would carry
        // the button away from the hole. The page needs no test here, as the button came from it.
        page->pScrollRect()->SetEnabled(false);
        co_await Seconds{0.2f};
        pageGuide->ArrowButton(LEFT, upgrade, m_GuideMask);
        Pulse(upgrade);
        co_await Await(&GuideTechMgr::m_ClickConfirm);
        // The page may have gone during the wait for the tap, so the reference is tested again
        // before scrolling is given back.
        if (page) page->pScrollRect()->SetEnabled(true);
        StopPulse(upgrade);
        HideTalk();
        HideArrow();
        // The mask goes up again before the pause, so that the time until the next page is looked
        // up is covered too.
        Mask();
        co_await Seconds{0.5f};

        Prompt("GuideTechMgr.NpcTalk.3", {DIALOG_TYPE::LEFT_BOTTOM, 6});
        co_await Seconds{0.3f};
        const Ref<UIPTechLvUp> chooser = UISystem::GetVisibleUIPage<UIPTechLvUp>();
        // Index 0 is the first of the chooser's buttons; a chooser that is not visible gives null
        // and ends the guide below.
        const Ref<Node> firstEffect = chooser ? chooser->pBtnLvUp(0) : nullptr;
        // A button that cannot be raised only shows a tip, so the hole would stay for good.
        if (!firstEffect || !firstEffect->ActiveInHierarchy() || !Tools::IsButtonEnabled(firstEffect)) co_return End();
        pageGuide->ArrowButton(LEFT, firstEffect, m_GuideMask);
        Pulse(firstEffect);
        co_await Await(&GuideTechMgr::m_ClickConfirm);
        StopPulse(firstEffect);
        HideTalk();
        HideArrow();
        Mask();
        co_await Seconds{0.5f};

        Prompt("GuideTechMgr.NpcTalk.4", {DIALOG_TYPE::LEFT_BOTTOM, 2});
        co_await Seconds{0.3f};
        // Same pattern as the two pages before: one lookup after the pause, with null carried from
        // the page to its button and tested once.
        const Ref<UIPTechLvUpConfirm> confirm = UISystem::GetVisibleUIPage<UIPTechLvUpConfirm>();
        const Ref<Node> pay = confirm ? confirm->pBtnLvUp() : nullptr;
        if (!pay) co_return End();
        pageGuide->ArrowButton(TOP, pay, m_GuideMask);
        Pulse(pay);
        co_await Await(&GuideTechMgr::m_ClickConfirm);
        StopPulse(pay);
        co_await Leave(After::Mask);
        End();
    }
};

// Leads from the wonder button of the main menu to the list of wonders, and from there to one
// building's cell in the store. All three steps wait on the same m_ClickConfirm, so each must have
// its tap before the next arrow goes up.
class MiracleScript final : public TownGuide<MiracleScript, GuideMiracleMgr::pBeginThisGuide> {
public:
    Sequence CorBeginPlay() {
        Mask();
        co_await Seconds{0.2f};
        // The first arrow points at a button of the main menu, so the bottom buttons must be
        // showing by then. They are hidden again once it has been tapped.
        Hud().ShowAllBottomBtns();
        ShowGuidePage();
        Talk("GuideMiracleMgr.NpcTalk.0", {DIALOG_TYPE::LEFT_TOP, 3});
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        HideTalk();
        co_await Seconds{0.5f};

        Prompt("GuideMiracleMgr.NpcTalk.1", {DIALOG_TYPE::RIGHT_TOP, 7});
        const Ref<Node> entry = Hud().pBtnMiracle;
        // An inactive button cannot be tapped, so the wait below would not end.
        if (!entry || !entry->ActiveInHierarchy()) co_return End();
        pageGuide->ArrowButton(BOTTOM, entry, m_GuideMask);
        Pulse(entry);
        co_await Await(&GuideMiracleMgr::m_ClickConfirm);
        Hud().HideAllBottomBtns();
        StopPulse(entry);
        HideTalk();
        HideArrow();
        Mask();
        co_await Seconds{0.5f};

        Prompt("GuideMiracleMgr.NpcTalk.2", {DIALOG_TYPE::LEFT_TOP, 3});
        const Ref<UIPMiracle> wonders = UISystem::GetVisibleUIPage<UIPMiracle>();
        const Ref<Node> build = wonders ? wonders->GetLockBtnByCell(kFirstWonderEffect) : nullptr;
        if (!build || !build->ActiveInHierarchy()) co_return End();
        // The list must not scroll under the arrow. It is known to exist, since the button tested
        // above was taken from it.
        wonders->pScrollRect()->SetEnabled(false);
        pageGuide->ArrowButton(TOP, build, m_GuideMask);
        Pulse(build);
        co_await Await(&GuideMiracleMgr::m_ClickConfirm);
        // Tested again, because the list may have closed on the tap.
        if (wonders) wonders->pScrollRect()->SetEnabled(true);
        HideTalk();
        HideArrow();
        Mask();
        co_await Seconds{0.5f};

        Prompt("GuideMiracleMgr.NpcTalk.3", {DIALOG_TYPE::RIGHT_TOP, 7});
        const Ref<UIPBuildingStore> store = UISystem::GetVisibleUIPage<UIPBuildingStore>();
        co_await Seconds{0.7f};
        // The store was found before the pause but its cell is taken only after it, so a store
        // that went away in between gives no cell and the guide ends.
        const Ref<Node> cell = store ? store->GetStoreCellByBuildingId(BuildingId::Fengshoushengbei) : nullptr;
        if (!cell || !cell->ActiveInHierarchy()) co_return End();
        // Must name the same building as the cell the arrow points at.
        UIPBuildingStore::m_NeedFlashEffectStoreBtnBuildingId = BuildingId::Fengshoushengbei;
        Pulse(cell);
        pageGuide->ArrowButton(TOP, cell, m_GuideMask);
        co_await Await(&GuideMiracleMgr::m_ClickConfirm);
        StopPulse(cell);
        HideTalk();
        HideArrow();
        co_await Seconds{0.5f};
        End();
    }
};

// Two steps on a page that has to be visible from the start: a talk beside the wonder's name, then
// the button that uses the wonder. The first goes on with a tap to continue, the second only with
// the flag.
class MiracleBuildingScript final : public TownGuide<MiracleBuildingScript, GuideMiracleBuildingMgr::pBeginThisGuide> {
public:
    Sequence CorBeginPlay() {
        Mask();
        co_await Seconds{0.2f};
        const Ref<UIPMiracleBuilding> page = UISystem::GetVisibleUIPage<UIPMiracleBuilding>();
        if (!page) co_return End();
        ShowGuidePage();
        Talk("GuideMiracleBuildingMgr.NpcTalk.0", {DIALOG_TYPE::LEFT_TOP, 3});
        // This arrow only points: it is given no mask, and TapToGoOn ends the step, not a tap on
        // the name.
        pageGuide->ArrowButton(TOP, page->pTxtName(), 0, 0.4f);
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        HideTalk();
        HideArrow();
        co_await Seconds{0.5f};
        // A tap and two pauses have passed since the page was found. It may be gone, which the
        // first test catches, or still exist but be hidden, which the second catches.
        if (!page || !page->pVisible()) co_return End();

        Prompt("GuideMiracleBuildingMgr.NpcTalk.1", {DIALOG_TYPE::LEFT_TOP, 5});
        const Ref<Node> use = page->pBtnUse();
        pageGuide->ArrowButton(TOP, use, m_GuideMask);
        Pulse(use);
        co_await Await(&GuideMiracleBuildingMgr::m_ClickConfirm);
        StopPulse(use);
        HideTalk();
        HideArrow();
        Mask();
        co_await Seconds{0.5f};
        End();
    }
};

}  // namespace

void GuideTechMgr::BeginGuide() { TechScript::BeginInTown(pBeginThisGuide); }

void GuideTechMgr::DoDestroy() { TechScript::DestroyExisting(); }

void GuideMiracleMgr::BeginGuide() {
    // The wonder button is to be pointed at, so the bottom buttons stay.
    BuildingMgr::instance().ClearSelection();
    BubbleTipMgr::instance().ClearAllBubbleTip();
    GuideMgr::HoldTown();
    // Raised before Start, so the flag is already up when the sequence takes its first step.
    pBeginThisGuide = true;
    MiracleScript& guide = MiracleScript::instance();
    guide.Start(guide.CorBeginPlay());
}

void GuideMiracleMgr::DoDestroy() { MiracleScript::DestroyExisting(); }

void GuideMiracleBuildingMgr::Begin() {
    // The wonder stays selected and its page open.
    GuideMgr::HoldTown();
    // As in the wonder list's guide, the flag is up before the sequence starts.
    pBeginThisGuide = true;
    MiracleBuildingScript& guide = MiracleBuildingScript::instance();
    guide.Start(guide.CorBeginPlay());
}

void GuideMiracleBuildingMgr::DoDestroy() { MiracleBuildingScript::DestroyExisting(); }

}  // namespace tamwick
