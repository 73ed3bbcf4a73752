#pragma once

#include "guide_state/tutorial.h"

// Where the story hands over to the hands-on parts of the first session. docs/guides.md has the whole chain.
namespace tamwick {

namespace GuideMgrPart1 {
// On leaving the elder's house: sowing and the pen.
void BeginGuide();
}  // namespace GuideMgrPart1

namespace GuideMgrPart2 {
// At the end of chapter 2: apples and the harvest.
void GuideBeginPart2();
// At the end of chapter 3: the store and the factory.
void GuideNpcTalk7();
}  // namespace GuideMgrPart2

namespace GuideOrderListCenterMgr {
// At the end of chapter 4: the first order, and then the village's name.
void BeginGuide();
}  // namespace GuideOrderListCenterMgr

}  // namespace tamwick
