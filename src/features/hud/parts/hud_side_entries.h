#pragma once

#include "features/hud/parts/hud_motion.h"

namespace tamwick {

class Image;
class Text;

// The part of the HUD with the two faces on the left edge: the story task, and whoever asks for a building.
class HudSideEntries {
public:
    // Refreshes the button, and shows it unless something is in the way. `isRecvMsg`: the task has just moved on.
    void ShowBtnPlotTaskEntry(bool isRecvMsg = false, bool fromExitHouse = false);
    void HideBtnPlotTaskEntry(bool dontAnima = false);
    void LaterHideBtnPlotTaskEntry(bool dontAnima = false) { m_PlotTask.LaterHide(dontAnima); }
    void RefreshPlotTaskBtn();
    void ShowPlotBtnStar();

    void ShowBtnNpcDialogEntry(bool fromExitHouse = false);
    void HideBtnNpcDialogEntry(bool dontAnima = false);
    void ShowLeftNpcHead(int storeId, bool fromExitHouse = false);
    void LaterHideLeftNpcIcon(bool dontAnima = false) { m_NpcHead.LaterHide(dontAnima); }
    // The store has looked at its queue of requests; 0 for an empty one.
    void OnReminderChecked(int storeId);

    Ref<Node> pBtnPlotTask, pImgLeftNpcHead;
    bool m_BtnPlotTaskEntryVisible = true;
    bool m_BtnNpcDialogEntryVisible = true;
    int m_LeftNpcTipsStoreId = 0;

protected:
    void Bind();

private:
    void OnClickNpcHead() const;

    HudPopUp m_PlotTask, m_NpcHead;
    Ref<Image> m_ImgIconPlotTask;
    Ref<Text> m_TextPlotTaskNum;
    Ref<Node> m_PlotStar;
    bool m_IfNeedShowPlotParticle = false;
};

}  // namespace tamwick
