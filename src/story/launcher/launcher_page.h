#pragma once

#include "story/launcher/plot_task_mgr.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class RecyclingList;

// For developers: lists the chapters and guides, and starts any of them. Nothing in the game opens it.
class UIPPlotTask_Test final : public UIModalPage {
public:
    // The row at which the list opens next.
    static inline int CURR_IDX = -1;
    static inline std::vector<PlotTaskConfigUnit> m_ShowingConfigList;

    UIPPlotTask_Test() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    void ShowList();
    // The id is only kept until the page has shown.
    void ShowAndScrollToTechId(int id);
    // Brings the row into view, second from the top.
    Sequence SnapToTechCell(int idx, float delay);

private:
    void OnCreateChild() override;
    void OnShow() override;

    Ref<RecyclingList> m_ScrollRect;
    int m_ScrollToTechIdWhenShow = 0;
};

}  // namespace tamwick
