/*
 * Runs two sequences on one script object: the flight to the mine, which ends by opening the tool
 * demonstration, and the clay lesson over a cell of the mine page. Both entry points hold the town
 * before they start their sequence. The arrow over the mine reports its tap through the
 * namespace's flag, which the first sequence waits on.
 */
#include "guides/features/mine_guide.h"

#include "features/hud/uip_main_game_menu.h"
#include "features/mine/mine_building.h"
#include "guides/demos/mine_play_page.h"
#include "guides/guide_mgr.h"
#include "guides/guide_script.h"
#include "town/building_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick::GuideMineMgr {
namespace {

constexpr Vec3 kCameraOffset{-4, 0, 8};
constexpr float kCameraZoom = 0.6f, kCameraDelay = 0.5f;
constexpr float kArrowUpOffset = -90;

class Script final : public Guide<Script, GuideScript> {
public:
    Sequence CorBeginPlay() {
        Mask();
        // One reference decides both the flight here and the arrow further down.
        const Ref<MineBuilding> mine = MineBuilding::instance;
        if (mine) {
            CameraTo(mine->pTransform()->Position() + kCameraOffset, kCameraZoom, MOVE_TO_MINE_BUILDING_TIME,
                     kCameraDelay);
        }
        // Waits the same 2 seconds with or without a mine; the flight is given this same time.
        co_await Seconds{MOVE_TO_MINE_BUILDING_TIME};

        ShowGuidePage();
        Prompt("guide.mine.1", {DIALOG_TYPE::LEFT_BOTTOM, 2});
        Hud().HideAllBottomBtns(false);
        co_await Seconds{1};

        // The tap on the mine only goes on: while this guide runs the mine does not open. A town without the mine
        // has nothing to point at, and the guide goes straight on rather than wait under its mask for good.
        if (mine) {
            pageGuide->ArrowBuilding(mine->pTransform(), Confirm(&m_ClickConfirm), kArrowUpOffset);
            co_await Await(&m_ClickConfirm);
        }

        HideTalk();
        HideArrow();
        Hud().ShowAllBottomBtns(false);
        co_await Seconds{1};

        // The demonstration is asked for while the town is still held; the town is released only
        // by DoDestroy below.
        UIPGuideMinePlay::ShowWithToolGuide();
        CloseGuidePage();
        DoDestroy();
    }

    Sequence CorBeginClayPlay(int layerIdx, Ref<Node> clayCell) {
        Mask();
        co_await Seconds{0.2f};
        ShowGuidePage();
        // The cell may be null: the talk then runs without an arrow.
        if (clayCell) pageGuide->ArrowButton(ARROW_GUIDE_POS::TOP, clayCell);
        Talk("guide.mine.3", {DIALOG_TYPE::LEFT_BOTTOM, 2});
        co_await TapToGoOn();
        HideArrow();
        Talk("guide.mine.4", {DIALOG_TYPE::LEFT_BOTTOM, 2});
        co_await TapToGoOn();
        HideTalk();
        UIPGuideMinePlay::m_ClickConfirm = false;
        UIPGuideMinePlay::ShowWithClayGuide();
        co_await Await(&m_ClickConfirm);
        Talk("guide.mine.5", {DIALOG_TYPE::LEFT_BOTTOM, 2});
        co_await TapToGoOn();
        (void)layerIdx;
        CloseGuidePage();
        DoDestroy();
    }

    // The town is released here and not in the sequences, so that a guide cut short gives it back
    // just as one that reached its end does. It answers the HoldTown in BeginGuide and
    // BeginClayGuide.
    void DoDestroy() override {
        GuideMgr::ReleaseTown();
        GuideScript::DoDestroy();
    }
};

}  // namespace

void BeginGuide() {
    BuildingMgr& town = BuildingMgr::instance();
    town.pBuildingSelect(nullptr);
    town.pCantMoveBuildingSelect(nullptr);
    GuideMgr::HoldTown();
    Script& guide = Script::instance();
    guide.Start(guide.CorBeginPlay());
}

void BeginClayGuide(int layerIdx, const Ref<Node>& clayCell) {
    GuideMgr::HoldTown();
    Script& guide = Script::instance();
    guide.Start(guide.CorBeginClayPlay(layerIdx, clayCell));
}

void DoDestroy() {
    // With no script in existence nothing happens, and the town is not released either.
    if (const Ref<Script> guide = Script::Existing()) guide->DoDestroy();
}

// Raises the flag that the arrow over the mine also raises, so a call from outside lets the
// waiting sequence go on too.
void OnClick() { m_ClickConfirm = true; }

}  // namespace tamwick::GuideMineMgr
