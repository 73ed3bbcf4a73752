/*
 * Ties the guides to the signals that start them. Some guides hook themselves up through a static
 * connect method of their own; for the others the signal is joined here to the function that
 * begins the guide. ConnectGuides only connects, so a guide joined here begins when its signal is
 * raised, not when this runs.
 */
#include "app/wiring/wiring.h"
#include "features/orders/train/train_page.h"
#include "features/social/visit/visit_mgr.h"
#include "guide_state/feature_guides.h"
#include "guides/features/boat_order_guide.h"
#include "guides/features/help_guides.h"
#include "guides/features/progression_guides.h"
#include "guides/features/social_guides.h"
#include "guides/features/storage_guides.h"
#include "guides/features/town_visitor_guides.h"
#include "guides/features/train_guide.h"
#include "guides/features/visit_guides.h"
#include "guides/idle_dispatcher.h"
#include "guides/soft_guides.h"
#include "guides/tutorial/first_session.h"
#include "guides/tutorial/tutorial_part.h"
#include "ui/ui_system.h"

namespace tamwick {

void Wiring::ConnectGuides() {
    GameConfig::IdleCheckRequested.Connect(Forever, IdleDispatcher::Run);
    TutorialPart::ConnectHints();
    GuideMgrPart1::ConnectSignals();
    GuideMgrPart2::ConnectSignals();
    GuideSoftStepMgr::ConnectSignals();
    // The page is looked up when the signal fires, not when it is connected, so Begin gets the
    // train page visible at that moment.
    GuideTrainCenterMgr::BeginGuide.Connect(Forever,
                                            [] { GuideTrainCenterMgr::Begin(UISystem::GetVisibleUIPage<UIPTrain>()); });
    GuideBoatOrderMgr::Connect();
    GuideBeast::ListenForFirstShowHint();
    GuideMiracleBuildingMgr::BeginGuide.Connect(Forever, GuideMiracleBuildingMgr::Begin);
    GuideHiveMgr::ConnectSignals();
    VisitMgr::SpeedHeartGuideWanted.Connect(Forever, GuideSpeedHeart::BeginGuide);
    GuideThankMail::BeginGuide.Connect(Forever, GuideThankMail::Begin);
}

}  // namespace tamwick
