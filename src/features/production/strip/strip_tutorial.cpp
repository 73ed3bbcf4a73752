/*
 * Maps the stages of a strip drag onto tutorial signals: demonstrations stop when the icon is
 * picked up and may start again when it is let go. No state is kept here; each call compares the
 * guides' current progress with fixed steps, so a step that advances during a drag changes what
 * the later calls do. After a normal drag the order is OnDragBegan, OnDragEnded, ReportFieldsDone,
 * OnReleased; a press that never became a drag reaches only OnReleased.
 */
#include "features/production/strip/strip_tutorial.h"

#include "engine/scene/node.h"
#include "guide_state/tutorial.h"
#include "net/net_code_mgr.h"
#include "town/building_mgr.h"

namespace tamwick::StripTutorial {
namespace {

constexpr int kSownEvent = 7;
constexpr int kHarvestedEvent = 11;

bool At(GUIDE_PART_1_ID step) { return GuideMgrPart1::pGuideProgress == step; }
bool At(GUIDE_PART_2_ID step) { return GuideMgrPart2::pGuideProgress == step; }

void ShowProductHint(bool shown) {
    (shown ? GuideHints::PlayProductInMap : GuideHints::StopProductInMap).Raise();
    GuideHints::PlayShowArrow.Raise(shown);
}

void ShowBreedHint(bool shown) {
    (shown ? GuideHints::PlayBreedInMap : GuideHints::StopBreedInMap).Raise();
    GuideHints::PlayShowArrow.Raise(shown);
}

}  // namespace

bool IsSowing() { return At(PART_1_4) || At(PART_1_5); }

void OnDragBegan() {
    if (At(PART_1_4) || At(PART_2_4)) {
        GuideHints::StopSowInMap.Raise();
        DestroyAndForget(At(PART_1_4) ? GuideMgrPart1::pRectBuildingClick : GuideMgrPart2::pRectBuildingClick);
    } else if (At(PART_1_9)) {
        ShowBreedHint(false);
    } else if (At(PART_2_15)) {
        ShowProductHint(false);
    }
    if (GuideHarvestApple::pWasBeginGuide) GuideHints::StopHarvestApple.Raise();
}

void OnDragEnded(bool isSure, bool workedOnTown) {
    // A stroke that sowed even one field leaves the sowing demonstration off; only a drag without
    // effect brings it back.
    if (At(PART_1_4) && !workedOnTown) GuideHints::PlaySowInMap.Raise(GUIDE_ACTION::SOW);

    const EGameUIMode mode = BuildingMgr::m_GameUIMode;
    if (mode == EGameUIMode::ProductUI && At(PART_2_15)) ShowProductHint(!isSure);
    // The breed hint returns after every drag at this step, wherever the icon was dropped, while
    // the recipe hint above returns only after a drop on the strip or a cancel.
    if (mode == EGameUIMode::BreedUI && At(PART_1_9)) ShowBreedHint(true);

    using namespace GuideHarvestApple;
    if (pWasBeginGuide && m_OpenAppleItemListConfirm && !m_HarvestAppleItemListConfirm) {
        GuideHints::PlayHarvestAppleInMap.Raise(pTreeBuilding);
    }
}

void ReportFieldsDone() {
    // One of the two steps holds past this point, so failing the 1_5 test below means 2_5.
    if (!At(PART_1_5) && !At(PART_2_5)) return;
    NetCodeMgr::instance().BeginUploadEvent("guide", At(PART_1_5) ? kSownEvent : kHarvestedEvent);
}

void OnReleased() {
    if (At(PART_1_5)) {
        GuideMgrPart1::GuideNpcTalk6.Raise();
    } else if (At(PART_2_5)) {
        GuideMgrPart2::GuideNpcTalk6.Raise();
    }
}

}  // namespace tamwick::StripTutorial
