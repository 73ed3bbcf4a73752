/*
 * Supplies the steps of talk guides on two shared members, the page that speaks and the mask that
 * catches taps. ShowGuidePage has to run before Talk or Prompt, which write to the page it opened.
 * A mask may go up earlier.
 */
#include "guides/guide_script.h"

#include "ui/guide_mask.h"
#include "ui/ui.h"

namespace tamwick {

void GuideScript::Mask() { MaskAround({}); }

void GuideScript::MaskAround(const Ref<Node>& widget) {
    m_GuideMask = UISystem::CreateUIGuideRectMask(widget, 0);
    if (pageGuide) UISystem::SetOnUIMask(pageGuide->NodeRef());
}

void GuideScript::ShowGuidePage() { pageGuide = UIPGuideNPC::BeginShow(true); }

void GuideScript::CloseGuidePage() {
    UISystem::ClearUIGuideMask();
    // The exchange empties the member before the page is deleted, so a second call finds nothing
    // to delete.
    if (pageGuide) UISystem::DeleteUIPage(std::exchange(pageGuide, {}));
}

void GuideScript::Talk(std::string_view key, Spot spot, DIALOG_COMPONENT com) {
    ShowText(GameConfig::GetString(key), spot, DIALOG_TRIANGLE::SHOW, com);
}

void GuideScript::Prompt(std::string_view key, Spot spot, DIALOG_COMPONENT com) {
    ShowText(GameConfig::GetString(key), spot, DIALOG_TRIANGLE::HIDE, com);
}

void GuideScript::ShowText(std::string_view text, Spot spot, DIALOG_TRIANGLE triangle, DIALOG_COMPONENT com) {
    pageGuide->ShowTalk(spot.type, fmt::format("NPCPos{}", spot.anchor), fmt::format("TalkPos{}", spot.anchor), text,
                        triangle, com);
}

Sequence GuideScript::TapToGoOn() {
    // A level-up page takes the mask away with it.
    while (true) {
        if (!m_GuideMask) {
            co_await Until{[] { return UISystem::pPageController().GetModalPageCnt() == 0; }};
            Mask();
        }
        m_GuideMask->SetClickMaskConfirm(0, true);
        // Losing the mask also ends this wait; without a confirmed tap the loop then waits out the
        // modal pages and arms a fresh mask.
        co_await Until{[this] { return UIGuideMask::m_ClickMaskConfirm || !m_GuideMask; }};
        if (UIGuideMask::m_ClickMaskConfirm) co_return;
    }
}

Sequence GuideScript::Await(bool* flag) {
    *flag = false;
    co_await Until{[flag] { return *flag; }};
}

Sequence GuideScript::AwaitArmed(const bool* flag) {
    co_await Until{[flag] { return *flag; }};
}

Action GuideScript::Confirm(bool* flag) {
    // Only the pointer is kept, so the flag must outlive the click area.
    return {this, [flag] { *flag = true; }};
}

}  // namespace tamwick
