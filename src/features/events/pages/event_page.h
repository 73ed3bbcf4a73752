#pragma once

#include <array>
#include <vector>

#include "engine/scene/sequence.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;

// The fair's own page: the time left, the award chest and the play button on the first tab; the player's group
// and the way to the rankings on the second. Opens on the first tab.
class UIPActiveGame final : public UIModalPage {
public:
    static constexpr float m_TabSelectOrDeselectPlayTime = 0.25f;

    int pShowingLabel() const { return m_ShowingLabel; }
    bool pStripRunning() const { return m_CorUpdateRankTitle.Running(); }

    void OnCreateChild() override;
    // Tab 1 or 2.
    void ClickTab(int tab);
    // The time left, never below 0.
    void OnTimeUpdate(float seconds);
    void OnClickModalBackground() override;

private:
    void OnShow() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void OnClickPlay();
    Sequence CorUpdateRankTitle();

    Ref<Node> m_BtnClose, m_BtnQue, m_BtnClass1, m_BtnClass2, m_Page1, m_Page2, m_ImgBtnChest, m_BtnPlay, m_BtnRank;
    Ref<Node> m_NPC, m_ScrollCurRankListContent_P2, m_RectRankTitle_P2;
    Ref<Text> m_TextRemainActiveTime;
    std::array<Ref<Node>, 2> m_AllAdroningBtnList;
    int m_ShowingLabel = 0;
    SequenceHandle m_CorUpdateRankTitle;
    bool m_StripStarted = false;
};

// Stands in for the fair's game: a score, a button that draws a new one, and a finish that books it. Every close books
// the score once.
class UIPPlayActiveGame final : public UIModalPage {
public:
    static constexpr int START_SCORE = 100;
    // Draws are from START_SCORE up to, not including, this.
    static constexpr int SCORE_LIMIT = 200;

    int pGameScore() const { return m_GameScore; }
    void OnCreateChild() override;
    void SetScore(int score);
    void OnClickModalBackground() override;

private:
    void OnShow() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void Finish();

    Ref<Node> m_BtnFinish, m_BtnQue, m_BtnPlay;
    Ref<Text> m_TextScore;
    int m_GameScore = 0;
    bool m_Booked = false;
};

// How the fair works, on five pictures turned with arrows. Opens on the first.
class UIPActiveExplain_Bubblegum final : public UIModalPage {
public:
    static constexpr int PAGE_COUNT = 5;

    int pPageIdx() const { return m_PageIdx; }
    void OnCreateChild() override;
    void RefreshUI(int idx);
    void RefreshPageFlag();
    void OnClickModalBackground() override;

private:
    void OnShow() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    std::array<Ref<Image>, PAGE_COUNT> m_ImgPageFlagList;
    std::array<Ref<Node>, PAGE_COUNT> m_RectPageList;
    Ref<Node> m_ImgPagePrev, m_ImgPageNext, m_NowNPC;
    int m_PageIdx = 0;
};

// The colours and springs of a page's tabs, the chosen one white and full height, the others grey and a little lower.
void ShowEventTabs(std::span<const Ref<Node>> tabs, int chosenIdx);

}  // namespace tamwick
