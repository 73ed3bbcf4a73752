/*
 * Runs the guide of the building and road editors, and two guides of locked land that share one
 * script. Each is a coroutine that talks, points an arrow and waits for a flag or a tap. The road
 * guide reuses one click flag for two buttons, so the order of clearing and waiting matters. The
 * locked-land script is a template that takes its texts and flags from a small struct, so the two
 * guides differ in data and not in steps.
 */
#include "guides/features/town_guides.h"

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

// The land that the guide shows first, if it is still locked.
constexpr int kFirstLockedTileX = 36, kFirstLockedTileY = 39;

// The building editor and the road editor, from the HUD's buttons.
class RoadScript final : public TownGuide<RoadScript, GuideRoad::pBeginThisGuide> {
public:
    Sequence CorBeginPlay() {
        BuildingMgr& town = BuildingMgr::instance();
        Mask();
        co_await Seconds{0.2f};
        Hud().ShowAllBottomBtns();
        m_MainBuilding = town.GetBuildingByConfigId(BuildingId::Main);
        town.SetLimitSelectBuilding(BuildingId::Main);
        ShowGuidePage();
        Talk("GuideRoad.NpcTalk.1", {DIALOG_TYPE::LEFT_BOTTOM, 2});
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        HideTalk();
        Hud().ShowAllBottomBtns();
        // Cleared before the editor button gets its arrow, so a click from earlier cannot pass the
        // first wait. It is not cleared after the arrow is up, so a tap during the short pause
        // that follows still counts.
        GuideRoad::m_ClickConfirm = false;
        Mask();
        co_await Seconds{1};

        Prompt("GuideRoad.NpcTalk.2", {DIALOG_TYPE::LEFT_TOP, 4});
        const Ref<Node> editor = Hud().pBtnEditorEntry();
        // With no visible button there would be nothing to tap and the wait would never finish, so
        // the guide ends here. The road button below is treated the same way.
        if (!editor || !editor->ActiveInHierarchy()) co_return End();
        pageGuide->ArrowButton(TOP, editor, m_GuideMask);
        Pulse(editor);
        co_await Seconds{0.3f};
        co_await Until{[] { return GuideRoad::m_ClickConfirm; }};
        // Both buttons report through this one flag. Left true, it would let the road button's
        // wait pass at once on the editor button's click.
        GuideRoad::m_ClickConfirm = false;
        StopPulse(editor);
        co_await Leave(After::Mask);

        Prompt("GuideRoad.NpcTalk.3", {DIALOG_TYPE::LEFT_TOP, 4});
        const Ref<Node> roads = Hud().pBtnRoadEditorEntry;
        if (!roads || !roads->ActiveInHierarchy()) co_return End();
        pageGuide->ArrowButton(TOP, roads, m_GuideMask);
        Pulse(roads);
        co_await Seconds{0.3f};
        co_await Until{[] { return GuideRoad::m_ClickConfirm; }};
        StopPulse(roads);
        co_await Leave(After::Mask);

        // The road editor's parts are only shown: the tap that goes on may fall anywhere.
        const struct {
            const char* key;
            int anchor;
            // May be null: the line is then shown without an arrow, and a tap still goes on.
            Ref<Node> part;
        } shown[] = {{"GuideRoad.NpcTalk.4", 3, Hud().pRoadPickBtnsPanel},  // above the picker, not over it
                     {"GuideRoad.NpcTalk.5", 4, Hud().m_ImgRoadDelSelect},
                     {"GuideRoad.NpcTalk.6", 4, Hud().m_BtnRoadEditorExit}};
        // The anchor goes with the part: the picker's line sits at 3 and the other two at 4, all
        // on the left at the top.
        for (const auto& step : shown) {
            Talk(step.key, {DIALOG_TYPE::LEFT_TOP, step.anchor});
            if (step.part) pageGuide->ArrowButton(TOP, step.part);
            co_await Seconds{0.5f};
            co_await TapToGoOn();
            co_await Leave(After::Pause);
        }
        co_await Line("GuideRoad.NpcTalk.7", {DIALOG_TYPE::LEFT_TOP, 2});
        End();
    }

private:
    Ref<Building> m_MainBuilding;
};

// What tells the two locked-land guides apart: their lines and their flags.
struct FirstLockGrass {
    static constexpr const char* kTalks[] = {"GuideLockGrassMgr.NpcTalk.1", "GuideLockGrassMgr.NpcTalk.2"};
    // A reference to the flag itself and not a copy of its value. The base template takes it as an
    // argument, which requires a variable of static storage.
    static constexpr bool& kRunning = GuideLockGrassMgr::pBeginThisGuide;
    static constexpr bool& kTapped = GuideLockGrassMgr::m_ClickGrass;
};
struct SecondLockGrass {
    static constexpr const char* kTalks[] = {"GuideLockGrassMgr_2.Text.1", "GuideLockGrassMgr_2.Text.2"};
    static constexpr bool& kRunning = GuideLockGrassMgr_2::pBeginThisGuide;
    static constexpr bool& kTapped = GuideLockGrassMgr_2::m_ClickGrass;
};

// Land still to be cleared: what a locked area is, and how it opens.
template <class Self, class Kind>
class LockGrassScript : public TownGuide<Self, Kind::kRunning> {
public:
    // The base class depends on the template's parameters, so its members are reached through
    // this->; without it the compiler would not look them up there.
    Sequence CorBeginPlay() {
        co_await this->Opening(Kind::kTalks[0], {DIALOG_TYPE::LEFT_BOTTOM, 2}, BuildingId::BlockArea);
        this->m_Building =
            BuildingMgr::instance().GetBuildingBlockAreaToGuide(kFirstLockedTileX, kFirstLockedTileY, true);
        // When no area is found, the guide goes from its opening line straight to the end, and the
        // buttons still come back.
        if (this->m_Building) {
            co_await this->CameraToBuilding(Vec3(2, 0, 2), 0.3f);
            this->Mask();
            co_await Seconds{0.5f};

            // The arrow stands on one area, but the selection limit set below is by kind, so
            // tapping another locked area also sets the flag and ends the wait.
            this->Talk(Kind::kTalks[1], {DIALOG_TYPE::LEFT_BOTTOM, 6});
            // Cleared before the arrow can be tapped, so that an early tap is not lost.
            Kind::kTapped = false;
            this->pageGuide->ArrowBuilding(this->m_Building->NodeRef(), this->SelectBuilding(), -20);
            co_await Seconds{0.5f};
            // Any locked area will do: its own dialog or tip opens and stays.
            BuildingMgr::instance().SetLimitSelectBuilding(BuildingId::BlockArea);
            UISystem::ClearUIGuideMask();
            co_await this->AwaitArmed(&Kind::kTapped);
            co_await this->Leave(TownGuideScript::After::Mask);
        }
        this->End();
        // Reached with or without an area. It touches the HUD only, not the script that has just
        // ended.
        Hud().ShowAllBottomBtns();
    }
};

// Passing itself as Self gives each guide a script type of its own, so starting or destroying one
// does not act on the other.
class FirstLockGrassScript final : public LockGrassScript<FirstLockGrassScript, FirstLockGrass> {};
class SecondLockGrassScript final : public LockGrassScript<SecondLockGrassScript, SecondLockGrass> {};

}  // namespace

void GuideRoad::BeginGuide() { RoadScript::BeginInTown(pBeginThisGuide); }
void GuideRoad::DoDestroy() { RoadScript::DestroyExisting(); }
void GuideLockGrassMgr::BeginGuide() { FirstLockGrassScript::BeginInTown(pBeginThisGuide); }
void GuideLockGrassMgr::DoDestroy() { FirstLockGrassScript::DestroyExisting(); }
void GuideLockGrassMgr_2::BeginGuide() { SecondLockGrassScript::BeginInTown(pBeginThisGuide); }
void GuideLockGrassMgr_2::DoDestroy() { SecondLockGrassScript::DestroyExisting(); }

}  // namespace tamwick
