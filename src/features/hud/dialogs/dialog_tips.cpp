/*
 * Keeps the speaker hidden from creation until SetUI fills in the texts and plays the "Show"
 * tween, which ClosePage plays again with false before the base class closes the page.
 */
#include "features/hud/dialogs/dialog_tips.h"

#include "ui/ui.h"

namespace tamwick {

void UIPCommonDialogTips::OnCreateChild() {
    m_NowNPC = Child("NpcBody");
    m_NowNPC->SetActive(false);
}

void UIPCommonDialogTips::OnShow() {
    UIModalPage::OnShow();
    GameConfig::PlayGameSound(GameConfig::GetBuildingTipNPCPageShowSound());
}

void UIPCommonDialogTips::SetUI(const Sprite* icon, std::string_view title, std::string_view speech,
                                std::string_view tips) {
    m_NowNPC->SetActive(true);
    PlayTween::Play(m_NowNPC, "Show");
    Child<Text>("CloudBG/FinishTitle")->SetText(title);
    Child<Text>("CloudBG/Text")->SetText(speech);
    Child<Image>("CloudBG/LittleBG/BuildingIcon")->SetSprite(icon);
    Child<Text>("CloudBG/Tips")->SetText(tips);
}

void UIPCommonDialogTips::ClosePage() {
    // m_NowNPC is found in OnCreateChild, so that must have run first.
    PlayTween::Play(m_NowNPC, "Show", false);
    UIModalPage::ClosePage();
}

}  // namespace tamwick
