/*
 * Takes a new village name from an input field, checks it, stores it and starts an upload. The
 * name it replaces is kept in VILLAGE_NAME_PREV, from which TakeBackRename can restore it. An
 * empty, unchanged or overlong name closes the page without a change, while a failed online check
 * leaves the page open.
 */
#include "features/hud/dialogs/village_name_page.h"

#include "engine/canvas/input_field.h"
#include "foundation/game_config.h"
#include "guide_state/tutorial.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr size_t kLongestName = 30;  // in UTF-16 units

// Input methods type spaces of their own, such as the full-width one.
std::string Trimmed(std::string_view text) {
    constexpr std::u32string_view kSpaces = U" \t\r\n\u00A0\u2002\u2003\u2009\u3000";
    const std::u32string characters = StringHelper::ToCodePoints(text);
    const size_t first = characters.find_first_not_of(kSpaces);
    if (first == std::u32string::npos) return {};
    // Positions count code points, not bytes. For two spaces, "ab" and a space, the first is 2 and
    // the last 3, so 2 characters are kept.
    return StringHelper::FromCodePoints(characters.substr(first, characters.find_last_not_of(kSpaces) - first + 1));
}

size_t Utf16Length(std::string_view text) {
    const std::u32string characters = StringHelper::ToCodePoints(text);
    // A character above U+FFFF takes two UTF-16 units, so it is counted twice: a letter and an
    // emoji make 3.
    return characters.size() + std::ranges::count_if(characters, [](char32_t c) { return c > 0xFFFF; });
}

}  // namespace

void UIPVillageName::TakeBackRename() {
    // The kept name is emptied as it is used, so a second call changes nothing.
    if (!VILLAGE_NAME_PREV.empty()) PlayerMgr::instance().pVillageName(std::exchange(VILLAGE_NAME_PREV, {}));
}

void UIPVillageName::OnCreateChild() {
    m_InputField = Child<InputField>("ImgBg/InputField");
    Clickable("ImgBg/BtnOk", &UIPVillageName::OnOk);
    Clickable("ImgBg/ImgClose", &UIPVillageName::ClosePage);
}

void UIPVillageName::OnShow() {
    m_InputField->SetText(PlayerMgr::instance().pVillageName());
    m_InputField->Activate();
}

void UIPVillageName::OnHide() {
    GuideRenameMgr::PageVillageNameCloseConfirm = true;
    UIPlainDialog::OnHide();
}

void UIPVillageName::OnOk() {
    if (!pVisible()) return;
    PlayerMgr& player = PlayerMgr::instance();
    const std::string& typed = m_InputField->GetText();
    // An empty field stands for its placeholder, so OK without typing takes that text. A field of
    // spaces is not empty, trims to nothing and renames nothing.
    const std::string name = Trimmed(typed.empty() ? m_InputField->Placeholder()->GetText() : typed);
    if (!name.empty() && name != player.pVillageName() && Utf16Length(name) <= kLongestName) {
        // Asked only when there is a rename to store, so an unchanged name can still be confirmed
        // offline.
        if (!GameConfig::CheckIfOnline()) return;
        // Has to come before the new name is set, or TakeBackRename would restore the new one.
        VILLAGE_NAME_PREV = player.pVillageName();
        player.pVillageName(name);
        NetCodeMgr::instance().BeginUploadGameData();
    }
    ClosePage();
}

}  // namespace tamwick
