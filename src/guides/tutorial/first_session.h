#pragma once

#include "guide_state/tutorial.h"

// The hands-on parts of the first session, as the story, the demonstrations and the parts themselves call them.
// Features reach them through the signals of guide_state/tutorial.h. docs/guides.md has the whole chain.
namespace tamwick {

namespace GuideMgrPart1 {

void ConnectSignals();
// On leaving the elder's house: a short scene, then sowing and the pen.
void BeginGuide();
// After that scene.
void GuideBeginPart1();
// After the demonstrations of sowing and of feeding.
void GuideNpcTalk4();
void GuideNpcTalk9();

}  // namespace GuideMgrPart1

namespace GuideMgrPart2 {

void ConnectSignals();
// After chapter 2: apples and the harvest.
void GuideBeginPart2();
void OnFinishHarvestConfirm();
// After chapter 3: the store and the factory.
void GuideNpcTalk7();
// After the demonstrations of harvesting and of producing.
void GuideNpcTalk4();
void GuideNpcTalk15();

}  // namespace GuideMgrPart2

namespace GuideHarvestApple {

void BeginGuide();
// After its demonstration.
void OnClickHarvestPlayConfirm();

}  // namespace GuideHarvestApple

namespace GuideOrderListCenterMgr {
// After chapter 4: the first order.
void BeginGuide();
}  // namespace GuideOrderListCenterMgr

namespace GuideRenameMgr {
// The village's name, and with it the end of the first session.
void BeginGuide();
}  // namespace GuideRenameMgr

namespace FirstSession {

// Whether the town is still as the lessons need it. A login in the middle of them finds that it is not.
bool CanBegin();
// Makes the newcomer an ordinary player, on the first day of signing in.
void Graduate();

}  // namespace FirstSession
}  // namespace tamwick
