#pragma once

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "guide_state/guide_mgr.h"

// The first session: its steps, and the signals with which features move it on. A feature tests the step and raises
// the signal, as in: if (GuideMgrPart2::pGuideProgress == PART_2_11) GuideMgrPart2::GuideNpcTalk12.Raise();

namespace tamwick {

class Node;

enum GUIDE_PART_1_ID {
    PART_1_0 = 0,  // not running
    PART_1_1 = 1001,
    PART_1_2,
    PART_1_3,
    PART_1_4,  // sow six fields
    PART_1_5,  // the fields are sown
    PART_1_6,
    PART_1_7,  // open the pen
    PART_1_8,
    PART_1_9,   // feed three animals
    PART_1_10,  // finish them at once
    PART_1_11,  // collect three times
    PART_1_12,
    PART_1_13,
    PART_1_14,
    PART_1_15,
    PART_1_16,
};

enum GUIDE_PART_2_ID {
    PART_2_0 = 0,  // not running
    PART_2_1 = 2001,
    PART_2_2,
    PART_2_3,
    PART_2_4,  // harvest six fields
    PART_2_5,  // the fields are harvested
    PART_2_6,
    PART_2_7,
    PART_2_8,
    PART_2_9,  // from here to PART_2_11 the tutorial itself places what the player picks in the store
    PART_2_10,
    PART_2_11,  // wait for the construction
    PART_2_12,  // confirm it
    PART_2_13,  // open the factory
    PART_2_14,
    PART_2_15,  // start a product
    PART_2_16,  // its box rides to the machine
    PART_2_17,  // finish it at once
    PART_2_18,
};

// What the tutorial's hand demonstrates on the fields.
enum class GUIDE_ACTION { SOW = 1, HARVEST = 2 };

// Sowing and the pen.
namespace GuideMgrPart1 {

inline GUIDE_PART_1_ID pGuideProgress = PART_1_0;
inline int pChildPro = 0;                    // how often the step's action has been done
inline bool m_DontPlaySpeedUpSound = false;  // the tutorial is finishing things by itself
inline Ref<Node> pRectBuildingClick;         // the highlighted area over a building

inline Signal<> GuideNpcTalk5, GuideNpcTalk6, GuideNpcTalk8, GuideNpcTalk10, GuideNpcTalk10_1, GuideNpcTalk10_2,
    GuideNpcTalk11, GuideNpcTalk12;
// Moves the arrow to the next field to sow.
inline Signal<> RefreshFarmArrow;
// Points the arrow at a widget (from a side, at an offset) and opens the mask over it.
inline Signal<Ref<Node>, ARROW_GUIDE_POS, float> RefreshArrowAndMask;

}  // namespace GuideMgrPart1

// Harvesting, the first construction and the factory.
namespace GuideMgrPart2 {

inline GUIDE_PART_2_ID pGuideProgress = PART_2_0;
inline int pChildPro = 0;
inline bool pBeginThisGuide = false;
inline Ref<Node> pRectBuildingClick;

inline Signal<> GuideNpcTalk5, GuideNpcTalk6, GuideNpcTalk12, GuideNpcTalk13, GuideNpcTalk14, GuideNpcTalk16,
    GuideNpcTalk17, GuideNpcTalk18;
inline Signal<> RefreshFarmArrow;
// The store has closed on a choice; carries the building's config id.
inline Signal<int> GuideToBuild;

inline bool IsPlacingBuilding() { return pGuideProgress >= PART_2_9 && pGuideProgress <= PART_2_11; }

}  // namespace GuideMgrPart2

// The demonstrations on the tutorial page (UIPGuidePart1), and the pages that teach a menu.
namespace GuideHints {

inline Signal<GUIDE_ACTION> PlaySowInMap;
inline Signal<> StopSowInMap;
inline Signal<> PlayBreedInMap, StopBreedInMap;
inline Signal<> PlayCollectMilkInMap, StopColletMilkInMap;
inline Signal<> PlayProductInMap, StopProductInMap;
inline Signal<Ref<Node>> PlayHarvestAppleInMap;  // carries the tree
inline Signal<> StopHarvestApple;
// Plays the page's arrow in (true) or out (false).
inline Signal<bool> PlayShowArrow;
// Create and show UIPGuideFeedPlay and UIPGuideProducePlay.
inline Signal<> ShowFeedPlayPage, ShowProducePlayPage;

}  // namespace GuideHints

namespace GuideHarvestApple {

inline bool pWasBeginGuide = false;  // taps keep a selected tree selected
inline bool m_OpenAppleItemListConfirm = false;
inline bool m_HarvestAppleItemListConfirm = false;
inline Ref<Node> pTreeBuilding;  // the root of the guide's tree

}  // namespace GuideHarvestApple

namespace GuideOrderListCenterMgr {
inline bool pWasBeginGuide = false;  // chapter 4 and the order board's lesson are to come at level 3
}

namespace GuideRenameMgr {
inline bool PageVillageNameCloseConfirm = false;
}

// The hints that lead the player somewhere without blocking.
namespace GuideSoftStepMgr {

// Where the arrow of the walk to the store stands.
constexpr int kStepStoreButton = 1;
constexpr int kStepStoreTab = 2;
constexpr int kStepStoreCell = 3;

inline bool pBeginGuide_ToStore = false;
inline int pToStoreStep = 0;
inline int pToStoreId = 0;  // the store row that the walk leads to
inline bool m_StoreBtnClickConfirm_1 = false;
inline bool m_StoreBtnClickConfirm_2 = false;
inline bool m_StoreBtnClickConfirm_3 = false;

inline bool pBeginGuide_PlayerPhoto = false;
inline int pToBigHeadPicStep = 0;
inline bool pBeginGuide_AchiAndPlayerBaseInfo = false;
inline Signal<> SetArrowToBigHeadPic, BeginPlayerInfoAndAchiGuide;
inline bool m_ClickConfirm = false;

inline Signal<int> BeginToStoreGuide;  // carries the store row's id
inline Signal<> OnBreakGuide;
inline Signal<> HideArrow;  // of the guide figure's page, when there is one

}  // namespace GuideSoftStepMgr

}  // namespace tamwick
