#include "app/wiring/wiring.h"
#include "guides/idle_dispatcher.h"
#include "guides/soft_guides.h"
#include "guides/tutorial/first_session.h"
#include "guides/tutorial/tutorial_part.h"

namespace tamwick {

void Wiring::ConnectGuides() {
    GameConfig::IdleCheckRequested.Connect(Forever, IdleDispatcher::Run);
    TutorialPart::ConnectHints();
    GuideMgrPart1::ConnectSignals();
    GuideMgrPart2::ConnectSignals();
    GuideSoftStepMgr::ConnectSignals();
}

}  // namespace tamwick
