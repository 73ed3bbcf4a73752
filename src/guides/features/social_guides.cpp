/*
 * Runs two scripted tours in the town: one of the friends page, with a visit to the built-in
 * friend, and one of the giving tree. Each tour is a coroutine that shows a line, points an arrow
 * and suspends until a tap or a flag lets it go on. Most of those flags belong to the guide's
 * namespace and are set from outside the script, so a step that needs a new tap clears its flag
 * before it waits. A page can close while a coroutine is suspended, so page handles are tested
 * again after waits.
 */
#include "guides/features/social_guides.h"

#include "engine/base/time.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/social/friends/friend_page.h"
#include "features/social/tree/giving_tree_mgr.h"
#include "features/social/tree/giving_tree_pages.h"
#include "features/social/visit/visit_menu.h"
#include "foundation/game_config.h"
#include "guides/guide_mgr.h"
#include "guides/town_guide.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using enum ARROW_GUIDE_POS;

class FriendsScript final : public TownGuide<FriendsScript, GuideFriends::pBeginThisGuide> {
public:
    Sequence CorBeginPlay() {
        using namespace GuideFriends;
        Mask();
        co_await Seconds{0.2f};
        Hud().ShowAllBottomBtns();
        ShowGuidePage();
        Talk("GuideFriends.Text.1", {DIALOG_TYPE::LEFT_BOTTOM, 2});
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        HideTalk();
        Hud().ShowAllBottomBtns();
        Mask();
        co_await Seconds{0.5f};

        ShowGuidePage();
        co_await TapButton("GuideFriends.Text.2", {DIALOG_TYPE::LEFT_TOP, 4}, TOP, Hud().pBtnFriendEntry());
        // The page is opened from here and its handle kept for the tab loop. It opens on the
        // friends tab, which is the tab 3 that the loop leaves for last.
        m_FriendsPage = UIPFriend::AnimationShowAndToTag(UIPFriend::Friends);
        co_await Leave(After::Mask);

        // Tabs 1, 2, 4 and 5 pass at once when they have been shown before; tab 3 is shown already, so it waits anew.
        struct Tab {
            int tag;
            // Points at the namespace's own flag, so that clearing it through the table clears
            // what the page sets.
            bool* shown;
            const char* key;
            bool fresh;
        };
        // The order ends on tab 3, so the player is back on the friends list when the built-in
        // friend's row is looked up after the loop.
        for (const Tab& tab : {Tab{1, &m_ClickConfirm_1, "GuideFriends.Text.3", false},
                               Tab{2, &m_ClickConfirm_2, "GuideFriends.Text.4", false},
                               Tab{4, &m_ClickConfirm_4, "GuideFriends.Text.5", false},
                               Tab{5, &m_ClickConfirm_5, "GuideFriends.Text.6", false},
                               Tab{3, &m_ClickConfirm_3, "GuideFriends.Text.7", true}}) {
            // Tested on each pass, since the page may have closed during the waits of the pass
            // before. The row lookup after the loop then yields null and the guide ends without a
            // visit.
            if (!m_FriendsPage) break;
            const Ref<Node> tabButton = m_FriendsPage->pTagBtn(tab.tag);
            // Below, so that the tabs stay in sight.
            Prompt(tab.key, {DIALOG_TYPE::LEFT_BOTTOM, 2});
            pageGuide->ArrowButton(LEFT, tabButton, m_GuideMask, 0, 0.4f);
            Pulse(tabButton);
            if (tab.fresh) *tab.shown = false;
            // The least time that a tab's arrow stays up. If tab 1 was shown before, its flag is
            // already true and the loop below falls through, so the step takes this half second
            // and the one after the arrow goes.
            co_await Seconds{0.5f};
            while (!*tab.shown) co_await NextFrame{};
            *tab.shown = false;
            StopPulse(tabButton);
            HideTalk();
            HideArrow();
            co_await Seconds{0.5f};
        }

        Prompt("GuideFriends.Text.8", {DIALOG_TYPE::LEFT_BOTTOM, 2});
        // Discards earlier taps. Nothing suspends between here and the wait below, so a tap on the
        // row cannot fall in between and be lost.
        m_ClickConfirm = false;
        const Ref<Node> row = m_FriendsPage ? m_FriendsPage->GetFriendCellByFriendId(0) : nullptr;
        if (row) {
            pageGuide->ArrowButton(RIGHT, row, m_GuideMask);
            while (!m_ClickConfirm) co_await NextFrame{};
            // The visit returns here from each of its early exits too, so it never calls End()
            // itself.
            co_await InTheBuiltInFriendsTown();
        } else {
            co_await Leave(After::Pause);
        }
        End();
    }

private:
    // The row's tap starts the visit: the like button there, then the way home, which the player takes alone.
    Sequence InTheBuiltInFriendsTown() {
        using namespace GuideFriends;
        // The caller leaves the row's line and arrow up, so they are taken down here.
        HideTalk();
        HideArrow();
        Mask();
        // The town comes after a blink; should it never come, the guide ends rather than leave its mask up.
        m_GoToHomeConfirm = false;
        // The limit counts from this moment: asked at 100 seconds, the wait gives up once the
        // clock has passed 115.
        const float asked = Time::SinceStartup();
        co_await Until{[asked] { return m_GoToHomeConfirm || Time::SinceStartup() - asked > kVisitWaitSeconds; }};
        if (!m_GoToHomeConfirm) co_return;
        Mask();
        co_await Seconds{0.5f};

        const Ref<UIPVisitOtherMenu> menu = UISystem::GetVisibleUIPage<UIPVisitOtherMenu>();
        const Ref<Node> like = menu ? menu->pBtnLike() : nullptr;
        if (!like) co_return;
        // Offline a like goes nowhere and would never be counted, so the guide then only points at the button.
        const bool usable = like->ActiveInHierarchy() && GameConfig::CheckIfOnline(/*noTip=*/true);
        // Below, so that the visit's card with its like button stays in sight.
        if (usable) {
            Prompt("GuideFriends.Text.9", {DIALOG_TYPE::LEFT_BOTTOM, 2});
            pageGuide->ArrowButton(BOTTOM, like, m_GuideMask);
            Pulse(like);
            m_ClickLikeBtnConfirm = false;
            // Going home some other way ends the wait too.
            co_await Until{[] { return m_ClickLikeBtnConfirm || !GameConfig::m_IsVisitingOther; }};
            StopPulse(like);
            co_await Leave(After::Mask);
            // Tested after Leave() as well as in the wait, because the player can go home during
            // either. The home button's step makes sense only while the visit lasts.
            if (!GameConfig::m_IsVisitingOther) co_return;
            ShowGuidePage();
        } else {
            Talk("GuideFriends.Text.9", {DIALOG_TYPE::LEFT_BOTTOM, 2});
            pageGuide->ArrowButton(BOTTOM, like);
            co_await Seconds{0.5f};
            co_await TapToGoOn();
            co_await Leave(After::Pause);
        }

        // The menu was found before the like step and its waits, so it may have closed since.
        if (!menu) co_return;
        const Ref<Node> home = menu->pBtnHome();
        Talk("GuideFriends.Text.10", {DIALOG_TYPE::LEFT_BOTTOM, 4});
        if (home) {
            // From above: on its left the arrow would hide the friends button.
            pageGuide->ArrowButton(TOP, home);
            Pulse(home);
        }
        co_await Seconds{0.5f};
        co_await TapToGoOn();
        if (home) StopPulse(home);
        co_await Leave(After::Pause);
    }

    // Longer than a visit waits for its answer.
    static constexpr float kVisitWaitSeconds = 15;

    // Held as a member because the tab loop and the row step use it across many suspensions. Test
    // it before use after any wait.
    Ref<UIPFriend> m_FriendsPage;
};

class GivingTreeScript final : public TownGuide<GivingTreeScript, GuideGivingTreeMgr::pBeginThisGuide> {
public:
    // Goes from the tree itself to a fruit, the level bar and two parts of the information page.
    // Only the tree is indispensable: without it the guide ends, while a missing fruit, bar or
    // page costs just its arrow and the line is still shown.
    Sequence CorBeginPlay() {
        co_await Opening("GuideGivingTreeMgr.NpcTalk.0", {DIALOG_TYPE::LEFT_BOTTOM, 2}, BuildingId::GivingTree);
        m_Building = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::GivingTree);
        co_await CameraToBuilding(Vec3(6, 0, 6), 0.3f);
        Mask();
        co_await Seconds{0.5f};
        if (!m_Building) co_return End();

        // Cleared before the arrow is armed: a player who taps at once, before the mask lifts, is not forgotten.
        m_IntoGivingTreeConfirm = false;
        Prompt("GuideGivingTreeMgr.NpcTalk.1", {DIALOG_TYPE::LEFT_BOTTOM, 3});
        pageGuide->ArrowBuilding(m_Building->NodeRef(), {this, &GivingTreeScript::OnClickTree}, -140);
        co_await Seconds{1};
        BuildingMgr::instance().SetLimitSelectBuilding(BuildingId::GivingTree);
        // A tap during the second above has already set the flag and put the mask up. This lifts
        // that mask, but the loop then falls through at once and the mask goes up again below.
        UISystem::ClearUIGuideMask();
        while (!m_IntoGivingTreeConfirm) co_await NextFrame{};
        HideTalk();
        HideArrow();
        Mask();
        co_await Seconds{1};

        Talk("GuideGivingTreeMgr.NpcTalk.2", {DIALOG_TYPE::LEFT_TOP, 3});
        co_await Seconds{0.5f};
        if (const Ref<Node> fruit = GivingTreeMgr::instance().GetOneKernelTrans())
            pageGuide->ArrowBuilding(fruit, {}, 10);
        co_await TapToGoOn();
        co_await Leave(After::Mask);

        Prompt("GuideGivingTreeMgr.NpcTalk.3", {DIALOG_TYPE::LEFT_TOP, 3});
        co_await Seconds{0.5f};
        const Ref<Node> bar = GivingTreeMgr::instance().pTreeProgressUI();
        // The wait belongs inside the test: with no bar to tap, nothing would ever set the flag
        // and the guide would hang.
        if (bar) {
            pageGuide->ArrowButton(BOTTOM, bar, m_GuideMask);
            Pulse(bar);
            GuideGivingTreeMgr::m_ClickConfirm = false;
            while (!GuideGivingTreeMgr::m_ClickConfirm) co_await NextFrame{};
            StopPulse(bar);
        }
        co_await Leave(After::Mask);

        // Looked up only after the bar's step, and shared by the next two lines.
        const Ref<UIPGivingTreeInfo> info = UISystem::GetVisibleUIPage<UIPGivingTreeInfo>();
        Talk("GuideGivingTreeMgr.NpcTalk.4", {DIALOG_TYPE::LEFT_TOP, 3});
        co_await Seconds{0.5f};
        if (info) pageGuide->ArrowButton(LEFT_TOP, info->m_RectProgress, -0.15f, 0.6f);
        co_await TapToGoOn();
        co_await Leave(After::Pause);

        Talk("GuideGivingTreeMgr.NpcTalk.5", {DIALOG_TYPE::LEFT_BOTTOM, 6});
        co_await Seconds{0.5f};
        // A tap and a pause lie between this and the last use of the page, hence the second test.
        if (info) pageGuide->ArrowButton(LEFT, info->m_RectTerm[0], 0.6f, 1.5f);
        co_await TapToGoOn();
        co_await Leave(After::Pause);
        End();
    }

private:
    // The arrow calls this instead of the usual selection, so it must select the tree itself after
    // releasing the sequence's wait. The mask goes up first, so that a second tap does not follow.
    void OnClickTree() {
        m_IntoGivingTreeConfirm = true;
        Mask();
        BuildingMgr::instance().pBuildingSelect(m_Building);
    }

    // The script's own flag, unlike the namespace's m_ClickConfirm, because the tap is handled in
    // this class.
    bool m_IntoGivingTreeConfirm = false;
};

}  // namespace

void GuideFriends::BeginGuide() { FriendsScript::BeginInTown(pBeginThisGuide); }

void GuideFriends::DoDestroy() { FriendsScript::DestroyExisting(); }

void GuideGivingTreeMgr::BeginGuide() { GivingTreeScript::BeginInTown(pBeginThisGuide); }

void GuideGivingTreeMgr::DoDestroy() { GivingTreeScript::DestroyExisting(); }

}  // namespace tamwick
