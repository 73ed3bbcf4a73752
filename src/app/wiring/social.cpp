#include "app/wiring/wiring.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/gifts/gift_mgr.h"
#include "features/social/help/help_tree_grow_mgr.h"
#include "features/social/visit/sys_friend_help.h"
#include "features/social/visit/visit_menu.h"
#include "foundation/game_config.h"
#include "ui/ui_system.h"

namespace tamwick {

// The friends' manager tells the HUD of requests that wait while the friends page is closed.
void Wiring::ConnectSocial() {
    FriendMgr::instance().UnreadRequestsChanged.Connect(Forever, [](int unread) {
        if (UIRootMgr::PAGE_MAIN_GAME_MENU) Hud().ShowFriendEntryRedPoint(unread);
    });
    // A new day of tree help: the system friend's trees are drawn anew, and an open visit menu counts again.
    HelpTreeGrowMgr::instance().HelpDayTurned.Connect(Forever, [] {
        SysFriendHelpMgr::instance().OnTreeHelpDayTurned();
        const Ref<UIPVisitOtherMenu> menu = UISystem::GetVisibleUIPage<UIPVisitOtherMenu>();
        if (menu && GameConfig::m_IsVisitingOther) menu->RefreshHelpNumUI();
    });
}

}  // namespace tamwick
