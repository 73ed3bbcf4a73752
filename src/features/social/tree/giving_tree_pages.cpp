/*
 * Fills two pages of the giving tree: a plain view with an exit button, and a panel that shows a
 * level's progress and gains. The view deletes itself on hiding, so each showing builds it afresh.
 * The panel finds its children once in OnCreateChild; SetUI then writes into those references, so
 * it must run after creation.
 */
#include "features/social/tree/giving_tree_pages.h"

#include "features/hud/dialogs/briefs.h"
#include "features/social/tree/giving_tree.h"
#include "features/social/tree/giving_tree_config.h"
#include "town/building_mgr.h"
#include "ui/ui.h"

namespace tamwick {

void UIPGivingTreeView::OnCreateChild() {
    m_BtnBack = Clickable("BtnExit", [this] {
        // Deselecting the tree leaves its mode, and hides this page.
        if (pVisible()) BuildingMgr::instance().pBuildingSelect(nullptr);
    });
}

Ref<UIPGivingTreeView> UIPGivingTreeView::ShowWithData(const Ref<GivingTree>& tree) {
    const auto page = UISystem::CreateAndGetUIPage<UIPGivingTreeView>();
    page->m_GivingTree = tree;
    page->AnimationShow();
    return page;
}

// Hiding ends the page's life: the base class handles the hide first, and only then is the page
// handed over for deletion.
void UIPGivingTreeView::OnHide() {
    UIPageCore::OnHide();
    UISystem::DeleteUIPage(Ref<UIPageCore>(this));
}

void UIPGivingTreeInfo::OnCreateChild() {
    Clickable("BtnClose", &UIPGivingTreeInfo::ClosePage);
    for (int i = 0; i < 3; ++i) {
        const std::string term = fmt::format("TermArry/Term1Icon_{}", i + 1);
        m_RectTerm[i] = Child(term);
        m_Icon[i] = Child<Image>(term + "/Icon");
        m_ParamText[i] = Child<Text>(term + "/TextCount");
    }
    m_TextCurLv = Child<Text>("ProgressBG/ImgHeart/TxtLv");
    m_TextProgress = Child<Text>("ProgressBG/TextProgress");
    m_TextNextLv = Child<Text>("TextNextLv");
    m_TextNextLv->NodeRef()->SetActive(true);
    m_ImgProgress = Child<Image>("ProgressBG/ImgMask");
    m_RectProgress = Child("ProgressBG");
}

void UIPGivingTreeInfo::SetUI(int lv, float fillAmount, const std::string& progressText, float reduceTime, int addType,
                              int addCount) {
    // A term without a gain is hidden. The term for shorter growing is decided further down,
    // because it depends on the rounded percentage.
    m_RectTerm[1]->SetActive(addType != 0);
    if (addType != 0) m_Icon[1]->SetSprite(GameConfig::GetSprite("tip29"));
    m_RectTerm[2]->SetActive(addCount != 0);
    m_TextCurLv->SetText(std::to_string(lv));
    m_TextProgress->SetText(progressText);
    m_ImgProgress->SetFillAmount(fillAmount);
    // At the top level there is no next one to announce, so the line is hidden and no text is
    // built for lv + 1.
    const bool more = lv < GivingTreeConfigMgr::GIVINGTREE_MAX_LEVEL;
    m_TextNextLv->NodeRef()->SetActive(more);
    if (more) m_TextNextLv->SetText(GameConfig::GetString("UIPGivingTreeInfo.Tips.2", lv + 1));
    // Adding a half rounds to the nearest whole percent: 0.126 gives 13, while 0.004 gives 0 and
    // so hides the term.
    const int percent = static_cast<int>(reduceTime * 100 + 0.5f);
    m_ParamText[0]->SetText(fmt::format("-{}%", percent));
    m_RectTerm[0]->SetActive(percent != 0);
    m_ParamText[1]->SetText(std::to_string(addType));
    m_ParamText[2]->SetText(std::to_string(addCount));
    // The first value is read back from its label, so the label must be set before this.
    const std::array<std::string, 3> params{m_ParamText[0]->GetText(), "+1", "+1"};
    for (int i = 0; i < 3; ++i) {
        UITextIconCommonBrief::Init(m_Icon[i]->NodeRef(), m_Icon[i]->GetSprite(), params[i],
                                    GameConfig::GetString(fmt::format("UIPGivingTreeInfo.Brief.t{}", i + 1)),
                                    ETextBriefDir::UP, {0, 40});
    }
}

}  // namespace tamwick
