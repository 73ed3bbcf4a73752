#pragma once

#include "guide_state/feature_guides.h"

// The guides of helping friends, of the thank mails that answer help, and of the house.
namespace tamwick::GuideFriendsHelp {

// From level 5, once, while the system friend asks for help: into its town and to what it asks for.
void BeginGuide();
void DoDestroy();

}  // namespace tamwick::GuideFriendsHelp

namespace tamwick::GuideThankMail {

// The first thank mail: the town hall's mail bubble, the page, and its collect button.
void Begin();
void DoDestroy();

}  // namespace tamwick::GuideThankMail

namespace tamwick::GuideHouseMgr {

// When the house opens: into it and a room, the joystick, the first piece of furniture for free, and a friend's house.
void BeginGuide();
void DoDestroy();
bool IsRunning();

}  // namespace tamwick::GuideHouseMgr
