/*
 * Puts the HUD page together and gives its parts shared services: guarded taps, a pulsing button
 * and the dialog after a finished building. OnCreateChild publishes the page pointer and then
 * binds the parts one after another. A tap has to pass OnTap's test of visibility and touch count,
 * and OnFreeTap's further tests where that was used, before the part's action runs.
 */
#include "features/hud/uip_main_game_menu.h"

#include "engine/input/input.h"
#include "features/production/strip/ui_item_list.h"
#include "foundation/game_config.h"
#include "guide_state/guide_mgr.h"
#include "town/building_mgr.h"
#include "town/reminders/npc_big_dialog.h"
#include "town/town_helpers.h"
#include "ui/text/localize.h"
#include "ui/tween/tweens.h"
#include "ui/ui_system.h"

namespace tamwick {

void UIPMainGameMenu::Create() {
    UISystem::CreateAndGetUIPage<UIPMainGameMenu>()->Show();
    // Hud() dereferences the pointer that OnCreateChild sets, so the page must have been made by
    // now.
    Hud().HideAllBottomBtns();
}

void UIPMainGameMenu::OnCreateChild() {
    // The parts reach the page through this while they bind.
    UIRootMgr::PAGE_MAIN_GAME_MENU = this;
    BuildingMgr::m_GameUIMode = EGameUIMode::MainMenu;
    HudTopBar::Bind();
    HudCounters::Bind();
    HudTipStrip::Bind();
    HudOverlays::Bind();
    UIItemList::Get()->SetMainPage(pTitleUIRoot->Parent());
    HudGuildPanel::Bind();
    HudEditorBar::Bind();
    HudEntries::Bind();
    HudSideEntries::Bind();
    HudWonders::Bind();
    HudRoadBar::Bind();
}

void UIPMainGameMenu::OnShow() { GameConfig::ONLINE() ? Online() : Offline(); }

void UIPMainGameMenu::RefreshUILocalize() { Localize::RefreshAll(NodeRef()); }

Ref<Node> UIPMainGameMenu::OnTap(std::string_view path, std::function<void()> action) {
    return Clickable(path, [this, action = std::move(action)] {
        if (pVisible() && Input::TouchCount() <= 1) action();
    });
}

Ref<Node> UIPMainGameMenu::OnFreeTap(std::string_view path, std::function<void()> action) {
    return OnTap(path, [action = std::move(action)] {
        if (GuideMgr::pWasBeginGuide) return;
        if (GameConfig::IsFishing()) return;
        BuildingMgr::instance().ClearSelection();
        action();
    });
}

void UIPMainGameMenu::ShowFinishNpcDialog(int storeId, ItemIDAndNumUnit itemAward) {
    // The 1.2 seconds outlast the sequence's one-second wait, so the block still holds when the
    // dialog comes up.
    UISystem::pUIBlockOP().Begin(1.2f);
    Start(CorShowFinishNpcDialog(storeId, itemAward));
}

Sequence UIPMainGameMenu::CorShowFinishNpcDialog(int storeId, ItemIDAndNumUnit itemAward) {
    co_await Seconds{1};
    // Has to come before the next line, which overwrites the award held from the building before.
    UIPNpcBigDialog::GrantPendingAward();
    UIPNpcBigDialog::m_BuildingCompleteItemAward = itemAward;
    const auto page = UISystem::CreateAndGetUIPage<UIPNpcBigDialog>();
    page->AnimationShow();
    page->SetUI(storeId, /*ifBeforeBuild=*/false);
}

void UIPMainGameMenu::SetScaleAndGlassAnimBtn(const Ref<Node>& button, bool visible) {
    // Group 0 alone, so that a button's own show and hide tweens are left as they are.
    Ref<UITweenScale> pulse = UITweenerBase::GetTween<UITweenScale>(button, 0);
    if (!visible) {
        // A button without a pulse keeps whatever scale it has. One with a pulse may be caught
        // midway, say at 1.06, so its scale goes back to 1.
        if (!pulse) return;
        pulse->DestroyNow();
        return button->SetLocalScale(1);
    }
    // A pulse already there is used again, so repeated calls do not stack tweens.
    if (!pulse) pulse = button->Add<UITweenScale>();
    pulse->from = Vec3(1);
    pulse->to = Vec3(1.1f);
    pulse->duration = 0.6f;
    pulse->method = UITweenerBase::Method::EaseOut;
    pulse->style = UITweenerBase::Style::PingPong;
    pulse->PlayForward();
}

}  // namespace tamwick
