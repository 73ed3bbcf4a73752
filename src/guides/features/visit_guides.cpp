#include "guides/features/visit_guides.h"

#include "features/social/gifts/airballoon.h"
#include "features/social/gifts/gift_mgr.h"
#include "features/social/visit/visit_menu.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/game_config.h"
#include "guides/guide_mgr.h"
#include "guides/guide_script.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick::GuideSpeedHeart {
namespace {

const Vec3 kTreeCameraOffset{0.6f, 0, 0.6f};
constexpr float kTreeZoom = 0.6f;
constexpr float kArrowOffset = 5;
// The heart over a visited tree that a tap helps.
constexpr std::string_view kHeartName = "tree_help";

class Script final : public Guide<Script, GuideScript> {
public:
    Sequence CorBeginPlay(Vec3 treePos, Ref<Node> tree) {
        Mask();
        co_await Seconds{0.2f};
        ShowGuidePage();
        Talk("GuideSpeedHeart.Text.1", {DIALOG_TYPE::LEFT_BOTTOM, 2});
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        HideTalk();
        co_await Seconds{0.5f};

        // Nearer the tree, and with the town's name board clear of the visit's card, as where the visit opened.
        const Vec3 over = VisitMgr::instance().FramedClearOfTheMenu(treePos + kTreeCameraOffset, tree, kTreeZoom);
        CameraCtrl::instance().MoveTo(over, ECamMoveMethod::Linear, kTreeZoom, 0.5f);
        co_await Seconds{1};
        Mask();
        co_await Seconds{0.5f};
        Talk("GuideSpeedHeart.Text.2", {DIALOG_TYPE::LEFT_BOTTOM, 3});
        // Down onto the heart that the words ask for, which floats over the tree: pointed at the tree, the arrow
        // would come down through the heart and hide it.
        if (const Ref<Node> heart = tree ? tree->Find(kHeartName) : nullptr)
            pageGuide->ArrowBuilding(heart, {}, 0);
        else if (tree)
            pageGuide->ArrowBuilding(tree, {}, kArrowOffset);
        co_await Seconds{0.5f};
        UISystem::ClearUIGuideMask();
        // A tap on any visited tree goes on, helped or not; leaving the visit ends the guide.
        m_ClickConfirm = false;
        co_await Until{[] { return m_ClickConfirm || !GameConfig::m_IsVisitingOther; }};
        HideTalk();
        HideArrow();
        co_await Seconds{0.5f};
        DoDestroy();
    }

    void DoDestroy() override {
        pBeginThisGuide = false;
        if (const Ref<UIPVisitOtherMenu> menu = UISystem::GetVisibleUIPage<UIPVisitOtherMenu>()) {
            menu->ShowAllBottomBtn();
        }
        CloseGuidePage();
        GuideMgr::ReleaseTown();
        GuideScript::DoDestroy();
    }
};

}  // namespace

void BeginGuide(Vec3 treePos, Ref<Node> tree) {
    BuildingMgr::instance().ClearSelection();
    // The visited town's chest waits until the guide is done; the teardown brings it back.
    if (const Ref<Airballoon> chest = GiftMgr::instance().pOthersHomeAirballoon()) chest->HideSelf();
    GuideMgr::HoldTown();
    if (const Ref<UIPVisitOtherMenu> menu = UISystem::GetVisibleUIPage<UIPVisitOtherMenu>()) menu->HideAllBottomBtn();
    pBeginThisGuide = true;
    Script& guide = Script::instance();
    guide.Start(guide.CorBeginPlay(treePos, std::move(tree)));
}

}  // namespace tamwick::GuideSpeedHeart
