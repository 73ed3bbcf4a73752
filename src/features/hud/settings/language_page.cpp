/*
 * Lets the player pick one of three languages and applies it either to the game or to the guild
 * form. A tap on a language only moves the tick and sets m_CurSelectLangue; nothing else changes
 * until OnUse. SetSelectLangueMode has to run before the page is shown, as OnShow picks the
 * starting choice by that mode.
 */
#include "features/hud/settings/language_page.h"

#include "features/guild/pages/uip_cooperative.h"
#include "features/hud/settings/setting_page.h"
#include "features/hud/uip_main_game_menu.h"
#include "guide_state/guide_mgr.h"
#include "player/player_mgr.h"
#include "town/camera/camera_resolution_ctrl.h"
#include "ui/text/localize.h"
#include "ui/text/text_system.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr Vec3 kTickPos{0.01f, 4.6f, 0};

}  // namespace

void UIPSelectLangue::OnCreateChild() {
    Clickable("BtnClose", &UIPSelectLangue::ClosePage);
    Clickable("BtnUseLangue", &UIPSelectLangue::OnUse);
    m_ImgSelected = Child("ImgHook");
    for (const ELangType language : {ELangType::CHS, ELangType::ZHT, ELangType::ENG}) {
        Clickable(ButtonOf(language), [this, language] {
            if (pVisible()) Choose(language);
        });
    }
}

Ref<Node> UIPSelectLangue::ButtonOf(ELangType language) const {
    // Anything but CHS and ZHT falls to the ENG button, so a language without a button of its own
    // still gets a valid path.
    const char* name = language == ELangType::CHS ? "CHS" : language == ELangType::ZHT ? "ZHT" : "ENG";
    return Child(fmt::format("Scroll View/Viewport/Content/Button_{}", name));
}

void UIPSelectLangue::OnShow() {
    CameraResolutionCtrl::pIsModelPageShowing(true);
    const Ref<UIPCooperative> guild = UISystem::GetUIPage<UIPCooperative>();
    // Without a guild page the choice falls back to the game's language.
    Choose(m_CurMode == ESelectLangueMode::CooperativeSetting && guild ? guild->pCurCoopLangue()
                                                                       : PlayerMgr::instance().pLanguage());
}

void UIPSelectLangue::OnHide() {
    CameraResolutionCtrl::pIsModelPageShowing(false);
    UIPlainDialog::OnHide();
}

void UIPSelectLangue::OnClickModalBackground() {
    if (!GuideMgr::pWasBeginGuide) ClosePage();
}

void UIPSelectLangue::Choose(ELangType language) {
    m_CurSelectLangue = language;
    // One tick node moves from button to button, so two languages can't appear chosen. Its
    // position is relative to the new parent and is therefore set after the move.
    m_ImgSelected->SetParent(ButtonOf(language)->Child("SelectBG"));
    m_ImgSelected->SetLocalPosition(kTickPos);
}

void UIPSelectLangue::OnUse() {
    if (!pVisible()) return;
    // Picked for a guild, the language goes to the guild form and leaves the game's own alone.
    if (m_CurMode == ESelectLangueMode::CooperativeSetting) {
        if (const auto guild = UISystem::GetVisibleUIPage<UIPCooperative>()) {
            if (const Ref<Text> name = ButtonOf(m_CurSelectLangue)->Child("Text_1")->Get<Text>())
                guild->pCurCooperativeLangue()->SetText(name->GetText());
            guild->pCurCoopLangue(m_CurSelectLangue);
        }
        return ClosePage();
    }
    if (m_CurMode == ESelectLangueMode::SystemSetting && m_CurSelectLangue != PlayerMgr::instance().pLanguage()) {
        // Comes first, so that the refreshes below find the new language's texts.
        TextSystem::instance().DoReload(m_CurSelectLangue);
        Localize::RefreshAll(NodeRef());
        if (const auto settings = UISystem::GetVisibleUIPage<UIPSetting>()) {
            Localize::RefreshAll(settings->NodeRef());
            // This label is built in code with the account name, so it is redone after the general
            // refresh.
            settings->RefreshConnectBtnText();
        }
        if (const auto hud = UIRootMgr::PAGE_MAIN_GAME_MENU) hud->RefreshUILocalize();
    }
    ClosePage();
}

}  // namespace tamwick
