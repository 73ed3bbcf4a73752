#pragma once

#include "ui/page/modal_page.h"

namespace tamwick {

class RecyclingList;
class ScrollView;

// The town hall's page: who the player is, and their achievements.
class UIPBuildingMain final : public UIModalPage {
public:
    enum Tab : int { NoTab, Info, Achievements };

    // The tab to open on, in place of the page's own choice.
    Tab m_ifJumpTab = NoTab;

    UIPBuildingMain() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}
    void OnCreateChild() override;

    void ClickTab(Tab tab);
    void OnGoToAchiPage();
    void OnStageCollected();
    void RefreshHeadIcon();
    void RefreshVillageName();
    Ref<Node> pImgHeadIcon() const { return m_ImgHeadIcon; }
    Ref<Node> pRectInfoBG() const { return Child("ImgRoot/PanelInfo/ImgBg2"); }
    Ref<Node> pBtnClass2() const { return Child("ImgRoot/TagBtns/Btn2"); }
    // The reward of the achievement that the list has snapped to, or else of the first; none while out of view.
    Ref<Node> FirstRewardIcon() const;

private:
    void OnShow() override;
    void OnBeginAnimationHide() override;
    void OpenFirstTab();
    void OnClickHeadIcon();
    // Gives the first row with a stage to collect, or -1.
    int RefreshAchiTabRedPoint();
    void RefreshAchievementTotalStar();
    void RefreshRecordNum();
    Sequence CorSnapToAchiCell(int achiIdx, float delay);
    Sequence CorRestoreRecordScroll();

    static inline float m_LastRecordScrollPos = -1;

    Ref<RecyclingList> m_ScrollRect;
    Ref<ScrollView> m_RecordScrollRect;
    Ref<Node> m_ImgHeadIcon;
    Tab m_ShowingLabel = NoTab;
};

}  // namespace tamwick
