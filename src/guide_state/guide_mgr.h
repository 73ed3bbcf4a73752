#pragma once

#include "engine/core/signal.h"

// What features share with the guides, which live in a layer above them. Each guide has a namespace here with the
// flags that features read or set and the signals that they raise; the guide reopens that namespace for its script.
// Nothing here is saved.

namespace tamwick {

namespace GuideMgr {

// A blocking guide, a part of the first session or a story chapter is running. One flag, not a counter.
inline bool pWasBeginGuide = false;
// A hint that does not block is showing. It only keeps the game from counting as idle.
inline bool pWasBeginSoftGuide = false;
// The player is to work on fields: taps keep a selected field selected and long presses do nothing.
inline bool m_IsGuideFarmLandSelect = false;

}  // namespace GuideMgr

namespace GameConfig {

// Raised whenever the game may have become idle, so that a pending guide can start.
inline Signal<> IdleCheckRequested;

inline void CheckIfGameIdle() { IdleCheckRequested.Raise(); }

}  // namespace GameConfig

// The side of its target on which a guide's arrow or talk box stands.
enum class ARROW_GUIDE_POS {
    TOP,
    LEFT,
    RIGHT,
    BOTTOM,
    LEFT_TOP,
    LEFT_BOTTOM,
    RIGHT_TOP,
    RIGHT_BOTTOM,
    MIDDLE,
    TO_STORE
};

}  // namespace tamwick
