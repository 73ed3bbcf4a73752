#pragma once

#include "guide_state/feature_guides.h"

// The guides of the guest at the town hall and of the wild beasts, and the hint that points at a beast after the daily
// sign-in. Each starts from the idle dispatcher.
namespace tamwick {

namespace GuideVisitor {
void BeginGuide();
}  // namespace GuideVisitor

namespace GuideBeast {
void BeginGuide();
// Connects the hint that the beast's building asks for; once, at start-up.
void ListenForFirstShowHint();
}  // namespace GuideBeast

}  // namespace tamwick
