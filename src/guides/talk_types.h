#pragma once

#include "features/npc/actor/talk_bubble.h"
#include "guide_state/guide_mgr.h"

namespace tamwick {

// Whether a talk shows the little arrow that asks for a tap.
enum class DIALOG_TRIANGLE { SHOW, HIDE };
// Which of the speaker and the bubble a talk shows or hides.
enum class DIALOG_COMPONENT { NPC, DIALOG, NPC_DIALOG };
// The place of a talk in a run of talks on the tutorial page.
enum class NPC_CONTAIN_TYPE { First, Middle, Last };

}  // namespace tamwick
