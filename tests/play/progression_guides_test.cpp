#include "drive/canvas_view.h"
#include "features/progression/tech/tech_pages.h"
#include "features/progression/tech/technology_config.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "guide_state/pending_guides.h"
#include "player/player_mgr.h"
#include "support/play.h"
#include "town/building_mgr.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr int kFeedMill = 3040;

class ProgressionGuides : public Play {
protected:
    static bool Masked() {
        const std::vector<std::string> pages = CanvasView::Pages();
        return std::ranges::any_of(pages, [](const std::string& page) { return page.starts_with("UIGuideMask"); });
    }
    void StartTechGuide() {
        GameConfig::ToTechGuideWhenGameIdle = true;
        GameConfig::CheckIfGameIdle();
        WaitUntil("the guide runs", [] { return GuideTechMgr::pBeginThisGuide; });
        Wait(1);
        Tap(Vec2(640, 360));  // the first line goes on with any tap
        Wait(4.5f);           // the camera flies to the academy, and the arrow comes
        Look("tech_guide_academy");
        Tap("UIPGuideNPC/BtnClick");  // the arrow's tap area over the academy
        WaitUntilVisible("UIPTechnology");
        Wait(1.2f);
    }
    static Target FirstResearchButton() {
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
    EXPECT_EQ(PlayerMgr::instance().GetTechUnit(TechId::First).m_EffectUpNumList[0], 1);
    EXPECT_TRUE(Visible("UIPTechnology"));
}

TEST_F(ProgressionGuides, WithItsWorkshopGoneTheAcademyGuideEndsWithoutAMask) {
    StartTown(Town(13).WithPlenty().Without(kFeedMill));
    StartTechGuide();
    WaitUntil("the guide ends", [] { return !GuideTechMgr::pBeginThisGuide; });
    EXPECT_FALSE(GuideMgr::pWasBeginGuide);
    EXPECT_FALSE(Masked());
    // The page is the player's again.
    Tap("UIPTechnology/ImgRoot/BtnClose");
    WaitUntilGone("UIPTechnology");
}

}  // namespace
}  // namespace tamwick
