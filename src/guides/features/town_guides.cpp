#include "guides/features/town_guides.h"

#include "features/hud/uip_main_game_menu.h"
#include "guide_state/feature_guides.h"
#include "guides/guide_mgr.h"
#include "guides/guide_script.h"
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
class RoadScript final : public Guide<RoadScript, GuideScript> {
public:
    void DoDestroy() override {
        GuideRoad::pBeginThisGuide = false;
        GuideMgr::ReleaseTown();
        GuideScript::DoDestroy();
    }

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
        GuideRoad::m_ClickConfirm = false;
        Mask();
        co_await Seconds{1};

        Prompt("GuideRoad.NpcTalk.2", {DIALOG_TYPE::LEFT_TOP, 4});
        const Ref<Node> editor = Hud().pBtnEditorEntry();
        if (!editor || !editor->ActiveInHierarchy()) co_return End();
        pageGuide->ArrowButton(TOP, editor, m_GuideMask);
        Pulse(editor);
        co_await Seconds{0.3f};
        co_await Until{[] { return GuideRoad::m_ClickConfirm; }};
        GuideRoad::m_ClickConfirm = false;
        StopPulse(editor);
        HideTalk();
        HideArrow();
        Mask();
        co_await Seconds{0.5f};

        Prompt("GuideRoad.NpcTalk.3", {DIALOG_TYPE::LEFT_TOP, 4});
        const Ref<Node> roads = Hud().pBtnRoadEditorEntry;
        if (!roads || !roads->ActiveInHierarchy()) co_return End();
        pageGuide->ArrowButton(TOP, roads, m_GuideMask);
        Pulse(roads);
        co_await Seconds{0.3f};
        co_await Until{[] { return GuideRoad::m_ClickConfirm; }};
        StopPulse(roads);
        HideTalk();
        HideArrow();
        Mask();
        co_await Seconds{0.5f};

        // The road editor's parts are only shown: the tap that goes on may fall anywhere.
        const struct {
            const char* key;
            int anchor;
            Ref<Node> part;
        } shown[] = {{"GuideRoad.NpcTalk.4", 3, Hud().pRoadPickBtnsPanel},  // above the picker, not over it
                     {"GuideRoad.NpcTalk.5", 4, Hud().m_ImgRoadDelSelect},
                     {"GuideRoad.NpcTalk.6", 4, Hud().m_BtnRoadEditorExit}};
        for (const auto& step : shown) {
            Talk(step.key, {DIALOG_TYPE::LEFT_TOP, step.anchor});
            if (step.part) pageGuide->ArrowButton(TOP, step.part);
            co_await Seconds{0.5f};
            co_await TapToGoOn();
            HideTalk();
            HideArrow();
            co_await Seconds{0.5f};
        }
        Talk("GuideRoad.NpcTalk.7", {DIALOG_TYPE::LEFT_TOP, 2});
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        HideTalk();
        HideArrow();
        co_await Seconds{0.5f};
        End();
    }

private:
    void End() {
        BuildingMgr::instance().ClearLimitSelectBuilding();
        GuideRoad::pBeginThisGuide = false;
        CloseGuidePage();
        DoDestroy();
    }

    Ref<Building> m_MainBuilding;
};

// What tells the two locked-land guides apart: their lines and their flags.
struct FirstLockGrass {
    static constexpr const char* kTalks[] = {"GuideLockGrassMgr.NpcTalk.1", "GuideLockGrassMgr.NpcTalk.2"};
    static bool& Running() { return GuideLockGrassMgr::pBeginThisGuide; }
    static bool& Tapped() { return GuideLockGrassMgr::m_ClickGrass; }
};
struct SecondLockGrass {
    static constexpr const char* kTalks[] = {"GuideLockGrassMgr_2.Text.1", "GuideLockGrassMgr_2.Text.2"};
    static bool& Running() { return GuideLockGrassMgr_2::pBeginThisGuide; }
    static bool& Tapped() { return GuideLockGrassMgr_2::m_ClickGrass; }
};

// Land still to be cleared: what a locked area is, and how it opens.
template <class Kind>
class LockGrassBase : public GuideScript {
public:
    void DoDestroy() override {
        Kind::Running() = false;
        GuideMgr::ReleaseTown();
        GuideScript::DoDestroy();
    }

    Sequence CorBeginPlay() {
        BuildingMgr& town = BuildingMgr::instance();
        Mask();
        co_await Seconds{0.2f};
        town.SetLimitSelectBuilding(BuildingId::BlockArea);
        ShowGuidePage();
        Talk(Kind::kTalks[0], {DIALOG_TYPE::LEFT_BOTTOM, 2});
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        HideTalk();
        co_await Seconds{0.5f};

        m_LockGrassBuilding = town.GetBuildingBlockAreaToGuide(kFirstLockedTileX, kFirstLockedTileY, true);
        if (m_LockGrassBuilding) {
            CameraTo(m_LockGrassBuilding->node().Position() + Vec3(2, 0, 2), 0.3f, 2);
            co_await Seconds{2.5f};
            UISystem::ClearUIGuideMask();
            Mask();
            co_await Seconds{0.5f};

            Talk(Kind::kTalks[1], {DIALOG_TYPE::LEFT_BOTTOM, 6});
            // Cleared before the arrow can be tapped, so that an early tap is not lost.
            Kind::Tapped() = false;
            pageGuide->ArrowBuilding(m_LockGrassBuilding->NodeRef(),
                                     {this,
                                      [this] {
                                          if (m_LockGrassBuilding) {
                                              BuildingMgr::instance().pBuildingSelect(m_LockGrassBuilding);
                                          }
                                      }},
                                     -20);
            co_await Seconds{0.5f};
            // Any locked area will do: its own dialog or tip opens and stays.
            town.SetLimitSelectBuilding(BuildingId::BlockArea);
            UISystem::ClearUIGuideMask();
            co_await Until{[] { return Kind::Tapped(); }};
            HideTalk();
            HideArrow();
            Mask();
            co_await Seconds{0.5f};
        }
        BuildingMgr::instance().ClearLimitSelectBuilding();
        Kind::Running() = false;
        CloseGuidePage();
        DoDestroy();
        Hud().ShowAllBottomBtns();
    }

private:
    Ref<Building> m_LockGrassBuilding;
};

}  // namespace

void GuideRoad::BeginGuide() {
    GuideMgr::ClearDistractions();
    GuideMgr::HoldTown();
    pBeginThisGuide = true;
    RoadScript& guide = RoadScript::instance();
    guide.Start(guide.CorBeginPlay());
}

void GuideRoad::DoDestroy() {
    if (const Ref<RoadScript> guide = RoadScript::Existing()) guide->DoDestroy();
}

namespace {

class LockGrassScript final : public Guide<LockGrassScript, LockGrassBase<FirstLockGrass>> {};
class LockGrassScript_2 final : public Guide<LockGrassScript_2, LockGrassBase<SecondLockGrass>> {};

template <class Script, class Kind>
void BeginLockGrass() {
    GuideMgr::ClearDistractions();
    GuideMgr::HoldTown();
    Kind::Running() = true;
    Script& guide = Script::instance();
    guide.Start(guide.CorBeginPlay());
}

template <class Script>
void EndLockGrass() {
    if (const Ref<Script> guide = Script::Existing()) guide->DoDestroy();
}

}  // namespace

void GuideLockGrassMgr::BeginGuide() { BeginLockGrass<LockGrassScript, FirstLockGrass>(); }
void GuideLockGrassMgr::DoDestroy() { EndLockGrass<LockGrassScript>(); }
void GuideLockGrassMgr_2::BeginGuide() { BeginLockGrass<LockGrassScript_2, SecondLockGrass>(); }
void GuideLockGrassMgr_2::DoDestroy() { EndLockGrass<LockGrassScript_2>(); }

}  // namespace tamwick
