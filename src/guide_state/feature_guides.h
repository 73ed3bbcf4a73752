#pragma once

#include "engine/core/ref.h"
#include "engine/core/signal.h"

// The guides that introduce a feature when it unlocks. pBeginThisGuide says that the guide runs. The other flags are
// cleared by the guide and set by the feature when the player does what the guide waits for.

namespace tamwick {

class Furniture;
class Node;

namespace GuideBarnFull {
inline bool pBeginThisGuide = false;
inline bool m_OpenBarnConfirm = false;
}  // namespace GuideBarnFull

namespace GuideBoatOrderMgr {
inline bool pBeginThisGuide = false;
inline bool m_ClickConfirm = false;  // the boat page's send button was used
inline Signal<> BeginGuideWanted;    // the boat page asks for the next part of the guide
}  // namespace GuideBoatOrderMgr

namespace GuideCollectionMgr {
inline bool pBeginThisGuide = false;
inline bool m_ClickConfirm = false;          // a shelf's name plate was tapped
inline bool m_OpenCollctionConfirm = false;  // the collection page has shown
}  // namespace GuideCollectionMgr

// The guild's guide, written for when the guild opens; as long as the guild stays hidden nothing starts it.
namespace GuideCoop {
inline bool pBeginThisGuide = false;
inline bool m_ClickConfirm = false;  // the arrow over the guild hall was tapped
}  // namespace GuideCoop

namespace GuideFirstPlotTask {
inline bool pBeginThisGuide = false;
inline bool m_ClickConfirm = false;
}  // namespace GuideFirstPlotTask

namespace GuideFriends {
inline bool pBeginThisGuide = false;
inline bool m_ClickConfirm = false;  // the friends page opened, or a row's visit began
// The friends page showed tabs 1 to 5.
inline bool m_ClickConfirm_1 = false, m_ClickConfirm_2 = false, m_ClickConfirm_3 = false, m_ClickConfirm_4 = false,
            m_ClickConfirm_5 = false;
inline bool m_GoToHomeConfirm = false;      // a visited town is up, with its menu
inline bool m_ClickLikeBtnConfirm = false;  // the visit menu's like went
}  // namespace GuideFriends

namespace GuideFriendsHelp {
inline bool pBeginThisGuide = false;
inline bool m_ClickConfirm = false;
inline bool m_GoToHomeConfirm = false;  // a visited town is up, with its menu
inline bool m_IsCanClickUIP = true;     // the guide holds the visit menu's help button
inline int m_CurHelpBulidingFlag = 0;   // the help button's last choice
}  // namespace GuideFriendsHelp

namespace GuideSpeedHeart {
inline bool pBeginThisGuide = false;
inline bool m_ClickConfirm = false;  // a visited tree was tapped
}  // namespace GuideSpeedHeart

namespace GuideGivingTreeMgr {
inline bool pBeginThisGuide = false;  // the tree's mode opens during this guide alone
inline bool m_ClickConfirm = false;   // the tree's level bar was tapped
}  // namespace GuideGivingTreeMgr

namespace GuideHiveMgr {
inline bool pBeginThisGuide = false;
inline bool m_ClickConfirm = false;
inline Signal<> OnOpenHiveMenuConfirm;
}  // namespace GuideHiveMgr

namespace GuideHouseMgr {
inline bool CLICK_CONFIRM = false;     // a tab, a furniture cell or the confirm button was clicked
inline bool CLICK_BLOCK_TEMP = false;  // furniture cells ignore clicks
inline bool m_DontClickBottomBtns = false;
inline bool m_NextFree = false;         // a new piece costs nothing
inline Ref<Furniture> FIRST_FURNITURE;  // what the last click on a cell made, if anything
}  // namespace GuideHouseMgr

namespace GuideLockGrassMgr {
inline bool pBeginThisGuide = false;
inline bool m_ClickGrass = false;
}  // namespace GuideLockGrassMgr

namespace GuideLockGrassMgr_2 {
inline bool pBeginThisGuide = false;
inline bool m_ClickGrass = false;
}  // namespace GuideLockGrassMgr_2

namespace GuideMarketMgr {
inline bool pBeginThisGuide = false;
inline bool m_OpenMarketMenuConfirm = false;  // the market page has shown
}  // namespace GuideMarketMgr

namespace GuideMiracleMgr {
inline bool pBeginThisGuide = false;
inline bool m_ClickConfirm = false;
}  // namespace GuideMiracleMgr

namespace GuideMiracleBuildingMgr {
inline bool pBeginThisGuide = false;
inline bool m_ClickConfirm = false;
inline Signal<> BeginGuide;  // raised by the wonder's page the first time it shows
}  // namespace GuideMiracleBuildingMgr

namespace GuideTechMgr {
inline bool pBeginThisGuide = false;
inline bool m_ClickConfirm = false;
inline bool m_OpenTechMenuConfirm = false;
}  // namespace GuideTechMgr

namespace GuideRoad {
inline bool pBeginThisGuide = false;
inline bool m_ClickConfirm = false;
}  // namespace GuideRoad

namespace GuideThankMail {
inline bool pBeginThisGuide = false;
inline bool m_ClickConfirm = false;
inline Signal<> BeginGuide;  // raised by the first thank mail while the game is idle
}  // namespace GuideThankMail

namespace GuideBeast {
inline bool pBeginThisGuide = false;
inline bool m_ClickBeastConfirm = false;
// A tap on a beast's sign while the guide waits for one.
inline Signal<> OnClickBeast;
// The first idle moment after the daily sign-in with a beast to act on: its building, and whether it still visits.
inline Signal<Ref<Node>, bool> FirstShowHint;
}  // namespace GuideBeast

namespace GuideVisitor {
inline bool pBeginThisGuide = false;
inline bool m_ClickConfirm = false;
}  // namespace GuideVisitor

namespace GuideTrainCenterMgr {
inline Signal<> BeginGuide;  // raised with the train page open
inline bool m_TrainGuiding = false;
// The guide lets the train page close.
inline bool m_IsCanCloseDialog = false;
inline bool m_ClickConfirm = false;
inline bool m_TrainCanClickHomeNowComfirm = false;
inline bool m_TrainAwardsBackComfirm = false;
inline bool m_CollectTrainAwardsComfirm = false;
}  // namespace GuideTrainCenterMgr

// Fishing: the guide of the island and its rod game, and that of the duck trader.
namespace GuideFishingMgr {
inline bool pBeginThisGuide = false;
inline bool m_ClickConfirm = false;   // a step's tap, a dropped tool, a collected catch, the fish book's button
inline bool m_NoBaitConfirm = false;  // the tool dropped during a guide was not in stock
inline bool m_Hooked = false;         // the fight has begun
inline bool m_BaitInWater = false;    // the float has landed
// -1 while the guide leads the fight, 0 while it waits for the outcome, then 1 a fish, 2 lost, 3 another catch.
inline int m_FishingRes = -1;
}  // namespace GuideFishingMgr

namespace GuideDuckProduceMgr {
inline bool pBeginThisGuide = false;
inline bool m_ClickConfirm = false;
}  // namespace GuideDuckProduceMgr

// Expeditions
namespace GuideScienceStation {
inline bool pBeginThisGuide = false;
inline bool m_ClickConfirm = false;  // the arrow over the station or the island, or the load button, was tapped
}  // namespace GuideScienceStation

namespace GuideScienceFriendBoat {
inline bool pBeginThisGuide = false;
inline bool m_ClickConfirm = false;
}  // namespace GuideScienceFriendBoat

}  // namespace tamwick
