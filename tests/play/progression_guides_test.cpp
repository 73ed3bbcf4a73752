/*
 * Plays the guides for the academy, the wonders and a wonder's own page in a started town, from
 * the first line to the end. The first two are asked for by setting a GameConfig flag and running
 * the idle check; the third starts when its page is shown while its bit in the saved settings is
 * clear. The tests then wait for the guide's pBeginThisGuide to fall and check that no mask page
 * is left over the screen.
 */
#include "drive/canvas_view.h"
#include "engine/canvas/canvas.h"
#include "engine/world/collider.h"
#include "features/progression/tech/tech_pages.h"
#include "features/progression/tech/technology_config.h"
#include "features/progression/wonders/miracle_building_page.h"
#include "features/progression/wonders/miracle_page.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "guide_state/pending_guides.h"
#include "player/player_mgr.h"
#include "support/play.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/store/store_page.h"
#include "town/town_helpers.h"
#include "ui/events/collider_click.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr int kFeedMill = 3040;

class ProgressionGuides : public Play {
protected:
    // Goes by the start of the page's name, so a mask page with something after UIGuideMask counts
    // too.
    static bool Masked() {
        const std::vector<std::string> pages = CanvasView::Pages();
        return std::ranges::any_of(pages, [](const std::string& page) { return page.starts_with("UIGuideMask"); });
    }
    // Needs a started town that has an academy, and returns once UIPTechnology is open. The idle
    // check is called by hand, so the flag has to be set before it.
    void StartTechGuide() {
        GameConfig::ToTechGuideWhenGameIdle = true;
        GameConfig::CheckIfGameIdle();
        WaitUntil("the guide runs", [] { return GuideTechMgr::pBeginThisGuide; });
        Wait(1);
        Tap(Vec2(640, 360));  // the first line goes on with any tap
        Wait(4.5f);           // the camera flies to the academy, and the arrow comes
        Look("tech_guide_academy");
        const std::string academy =
            BuildingMgr::instance().GetBuildingByConfigId(BuildingId::Technology)->node().Name();
        // Two entries are expected, one for each end of the bob, and the academy has to be what is
        // seen at both.
        EXPECT_EQ(SeenUnderTheArrow(), std::vector<std::string>(2, academy));
        Tap("UIPGuideNPC/BtnClick");  // the arrow's tap area over the academy
        WaitUntilVisible("UIPTechnology");
        Wait(1.2f);
    }
    // The buildings whose models a player sees first just under the tip of the arrow, at both ends of its bob: what
    // the arrow looks as if it points at.
    std::vector<std::string> SeenUnderTheArrow() {
        const Ref<Node> arrow = Target("UIPGuideNPC/ImgArrow").Find();
        if (!arrow) return {"no arrow"};
        // Both start at the present place, so an arrow that stands still gives two equal
        // rectangles.
        Rect lowest = Canvases::ScreenRect(arrow), highest = lowest;
        // Twenty-four waits of 0.05 s watch the arrow for 1.2 s.
        for (int frame = 0; frame < 24; ++frame) {
            Wait(0.05f);
            const Rect now = Canvases::ScreenRect(arrow);
            if (now.y < lowest.y) lowest = now;
            if (now.y > highest.y) highest = now;
        }
        const float unit = Canvas::Main()->PixelsPerUnit();
        std::vector<std::string> seen;
        for (const Rect& at : {lowest, highest}) {
            // The ray goes through a point 12 canvas units below the arrow's lower edge, at the
            // middle of its width: with x 600, y 300, width 40 and 2 pixels a unit, that is (620,
            // 276).
            const Ray ray = GameConfig::ScreenPosToRay({at.x + at.width / 2, at.y - 12 * unit});
            std::string name = "nothing";
            std::optional<float> nearest;
            for (const RaycastHit& hit : Physics::RaycastAll(ray)) {
                const Ref<Collider3DOnClick> place = hit.node->Get<Collider3DOnClick>();
                // Colliders that belong to no building, movable or not, are passed over.
                if (!place || (!place->m_Building && !place->m_CantMoveBuilding)) continue;
                // A ray may go through several buildings. The least distance along it wins,
                // whatever the order of the hits, and a hit without such a distance is dropped.
                const std::optional<float> along = Physics::SeenAlong(ray, *hit.node);
                if (along && (!nearest || *along < *nearest))
                    nearest = along, name = place->m_Building ? place->m_Building->node().Name() : hit.node->Name();
            }
            seen.push_back(name);
        }
        return seen;
    }
    static Target FirstResearchButton() {
        // The button is looked up when the target is used, as it can be had only while the page is
        // visible; until then the result is null.
        return {"the feed mill's research button", [] {
                    const Ref<UIPTechnology> page = UISystem::GetVisibleUIPage<UIPTechnology>();
                    return page ? page->GetUpgradeBtnByCell(TechId::First) : nullptr;
                }};
    }
};

TEST_F(ProgressionGuides, TheAcademyGuideLeadsThroughOneResearchAndLetsGo) {
    StartTown(Town(13).WithPlenty());
    StartTechGuide();
    Look("tech_guide_list");
    Tap(FirstResearchButton());
    WaitUntilVisible("UIPTechLvUp");
    Wait(1);
    Tap("UIPTechLvUp/TermArry/Term1Icon_1/BtnUp");
    WaitUntilVisible("UIPTechLvUpConfirm");
    Wait(1);
    Look("tech_guide_confirm");
    Tap("UIPTechLvUpConfirm/BtnUp");
    WaitUntil("the guide ends", [] { return !GuideTechMgr::pBeginThisGuide; });
    EXPECT_FALSE(GuideMgr::pWasBeginGuide);
    EXPECT_FALSE(Masked());
    // The count stands at 1, so the confirmed research took effect once and not twice.
    EXPECT_EQ(PlayerMgr::instance().GetTechUnit(TechId::First).m_EffectUpNumList[0], 1);
    EXPECT_TRUE(Visible("UIPTechnology"));
}

TEST_F(ProgressionGuides, WithItsWorkshopGoneTheAcademyGuideEndsWithoutAMask) {
    StartTown(Town(13).WithPlenty().Without(kFeedMill));
    StartTechGuide();
    // No tap comes between StartTechGuide and this wait: with no feed mill to lead to, the guide
    // has to end by itself.
    WaitUntil("the guide ends", [] { return !GuideTechMgr::pBeginThisGuide; });
    EXPECT_FALSE(GuideMgr::pWasBeginGuide);
    EXPECT_FALSE(Masked());
    // The page is the player's again.
    Tap("UIPTechnology/ImgRoot/BtnClose");
    WaitUntilGone("UIPTechnology");
}

TEST_F(ProgressionGuides, TheWonderGuideLeadsToTheCupInTheStore) {
    StartTown(Town(12).WithPlenty());
    GameConfig::ToMiracleGuideWhenGameIdle = true;
    GameConfig::CheckIfGameIdle();
    WaitUntil("the guide runs", [] { return GuideMiracleMgr::pBeginThisGuide; });
    Wait(1);
    Tap(Vec2(640, 360));
    Wait(1);
    Tap("UIPMainGameMenu/BtnMiracle");
    WaitUntilVisible("UIPMiracle");
    Wait(1);
    Look("wonder_guide_page");
    Tap({"the cup's build button", [] {
             const Ref<UIPMiracle> page = UISystem::GetVisibleUIPage<UIPMiracle>();
             return page ? page->GetLockBtnByCell(EffectId::DoubleCrops) : nullptr;
         }});
    WaitUntilVisible("UIPBuildingStore");
    Wait(1.5f);
    Look("wonder_guide_store");
    Tap({"the cup in the store", [] {
             const Ref<UIPBuildingStore> store = UISystem::GetVisibleUIPage<UIPBuildingStore>();
             return store ? store->GetStoreCellByBuildingId(BuildingId::Fengshoushengbei) : nullptr;
         }});
    WaitUntil("the guide ends", [] { return !GuideMiracleMgr::pBeginThisGuide; });
    EXPECT_FALSE(GuideMgr::pWasBeginGuide);
    EXPECT_FALSE(Masked());
    // The tap on the cup has to do its usual work as well as end the guide: the town is now in its
    // building editor.
    EXPECT_TRUE(BuildingMgr::instance().pIsBuildingEditorState());
}

TEST_F(ProgressionGuides, TheWonderPageGuideRunsOnceAndLeavesTheWonderPageOpen) {
    const uint64_t bit = ClientSettings::SettingBit(EClintSwitchSettings::FINISH_GUIDE_MIRACLE_BUILDING);
    StartTown(Town(12).WithBuilding(BuildingId::Fengshoushengbei, 31, 33).Edit([bit](PlayerDataFromLocal& data) {
        // Clears this one bit, so that the save counts the guide as not yet run and keeps its
        // other settings.
        data.settings &= ~bit;
    }));
    const Ref<UIPMiracleBuilding> page = UISystem::CreateAndGetUIPage<UIPMiracleBuilding>();
    // The page is opened here without a tap on the wonder, so it has to be given its building
    // before it is shown.
    page->SetUI(BuildingMgr::instance().GetBuildingByConfigId(BuildingId::Fengshoushengbei));
    page->AnimationShow();
    WaitUntil("the guide runs", [] { return GuideMiracleBuildingMgr::pBeginThisGuide; });
    // The finish mark is set while the guide still runs, so it does not depend on the player
    // reaching the last step.
    EXPECT_TRUE(PlayerMgr::instance().pFinishGuideMiracleBuilding());
    Wait(1);
    Look("wonder_building_guide");
    Tap(Vec2(640, 360));
    Wait(1.2f);
    Tap("UIPMiracleBuilding/ImgRoot/BtnUse");
    WaitUntil("the guide ends", [] { return !GuideMiracleBuildingMgr::pBeginThisGuide; });
    EXPECT_FALSE(Masked());
    WaitUntilVisible("UIPMiracle");
}

}  // namespace
}  // namespace tamwick
