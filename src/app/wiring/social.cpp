#include "app/wiring/wiring.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/gifts/gift_mgr.h"

namespace tamwick {

// The friends' manager tells the HUD of requests that wait while the friends page is closed.
void Wiring::ConnectSocial() {
    FriendMgr::instance().UnreadRequestsChanged.Connect(Forever, [](int unread) {
        if (UIRootMgr::PAGE_MAIN_GAME_MENU) Hud().ShowFriendEntryRedPoint(unread);
    });
}

}  // namespace tamwick
