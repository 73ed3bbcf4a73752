/*
 * Runs two small guild pages, each holding the guild row it was given. One shows the guild's
 * weekly top-three counts and points and is deleted once hidden; the other shows a letter asking
 * to join and sends it through the guild hall. The guild must be set before either page is of use:
 * ShowWithData does so before showing, and SetUI does so for the letter.
 */
#include "features/guild/pages/uip_coop_state.h"

#include "engine/scene/settings.h"
#include "foundation/game_config.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {

TAMWICK_COMPONENT(UIPCoopState);
TAMWICK_COMPONENT(UIPRequestJoinCoop);

void UIPCoopState::ShowWithData(const CooperativeRow& guild) {
    if (!guild) return;
    const auto page = UISystem::CreateAndGetUIPage<UIPCoopState>();
    // The guild is set before AnimationShow because OnShow reads it to fill the labels.
    page->m_Coop = guild;
    page->AnimationShow();
}

void UIPCoopState::OnCreateChild() {
    m_BtnClose = Clickable("BtnClose");
    // Places count from 1 in the node names and from 0 in the array, so ImgRank0/ImageBG1 goes to
    // [0][0] and ImgRank4/ImageBG3 to [4][2].
    for (int rank = 0; rank < 5; ++rank)
        for (int place = 1; place <= 3; ++place)
            m_TxtRankNum[rank][place - 1] = Child<Text>(fmt::format("Group/ImgRank{}/ImageBG{}/Count", rank, place));
    m_TxtHighestPoint = Child<Text>("Info1/Text2");
    m_TxtCurrPoint = Child<Text>("Info2/Text2");
}

void UIPCoopState::OnHide() {
    UIPageCore::OnHide();
    // The base class finishes its own hiding first, since the page is given up for deletion here.
    UISystem::DeleteUIPage(Ref<UIPageCore>(this));
}

void UIPCoopState::OnShow() {
    UIPageCore::OnShow();
    if (!m_Coop) return;
    for (int rank = 0; rank < 5; ++rank) {
        const auto& top = m_Coop->m_WeekRankTopNum[rank];
        // Gathers the three named counts into an array, so that place 0 to 2 picks both the number
        // and its label.
        const int counts[3] = {top.m_Top1Num, top.m_Top2Num, top.m_Top3Num};
        for (int place = 0; place < 3; ++place)
            if (m_TxtRankNum[rank][place]) m_TxtRankNum[rank][place]->SetText(std::to_string(counts[place]));
    }
    m_TxtHighestPoint->SetText(std::to_string(m_Coop->m_HighestPoints));
    m_TxtCurrPoint->SetText(std::to_string(m_Coop->m_CurrWeekPoints));
}

void UIPCoopState::OnClick(PointerEvent&, Ref<Node> go) {
    if (pVisible() && go == m_BtnClose) AnimationHide();
}

std::string UIPRequestJoinCoop::RequestText(const CooperativeUnit& guild) {
    return GameConfig::GetString("coo.join.letter", PlayerMgr::instance().pVillageName(), guild.m_Name);
}

void UIPRequestJoinCoop::OnCreateChild() {
    m_BtnClose = Clickable("BG/BtnClose");
    m_BtnOK = Clickable("BG/BtnOK");
    m_BtnCancel = Clickable("BG/BtnCancel");
    m_TextCreateCoopExplain = Child<Text>("BG/Text");
    // It holds the player's and the guild's names as they were typed.
    m_TextCreateCoopExplain->SetRichText(false);
}

void UIPRequestJoinCoop::SetUI(const CooperativeRow& guild) {
    m_CurCoop = guild;
    // With no guild the old text stays, but m_CurCoop is now null and OnClick ignores the OK
    // button.
    if (guild) m_TextCreateCoopExplain->SetText(RequestText(*guild));
}

void UIPRequestJoinCoop::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_BtnClose || go == m_BtnCancel) return AnimationHide();
    if (go != m_BtnOK || !m_CurCoop) return;
    // Offline the letter waits on the page.
    if (!GameConfig::CheckIfOnline(false)) return;
    std::string text = m_TextCreateCoopExplain->GetText();
    // An empty label falls back on the standard letter, so the application does not go out without
    // words.
    if (text.empty()) text = RequestText(*m_CurCoop);
    if (CooperativeBuilding::instance) CooperativeBuilding::instance->ApplyCooperativeMail(m_CurCoop->m_Id, text);
    AnimationHide();
}

}  // namespace tamwick
