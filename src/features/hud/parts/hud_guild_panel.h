#pragma once

#include <string>

#include "engine/core/ref.h"

namespace tamwick {

class CanvasGroup;
class Image;
class Node;
class Text;

// What the HUD shows of the guild task that the player has taken on.
struct HudGuildTask {
    std::string m_TaskIcon;
    std::string m_TaskDesc;
    int m_NeedNum = 0;  // in hundredths, as is m_FinishNum
    int m_FinishNum = 0;
    int m_Status = 0;
    int m_CooPoint = 0;
    bool m_Relayable = false;
    bool m_InPacket = false;  // a task between seasons
};

// The part of the HUD with the guild's chat button, and the task flag with its fold-out panel.
class HudGuildPanel {
public:
    void ShowBtnCoopMsgEntry();
    void HideBtnCoopMsgEntry();
    void ShowBtnCoopChatNewMsgNum(int num);
    void HideBtnCoopChatNewMsgNum();
    void ShowBtnCoopChatNewMailTip();
    void HideBtnCoopChatNewMailTip();

    void ShowCooTaskGoingFlag();
    void HideCooTaskGoingFlag();
    void RefreshCooTaskGoingFlag();
    void ShowTaskProgress(const HudGuildTask& task);

    void ShowCooTaskInfoPanel();
    void HideCooTaskInfoPanel();
    // The panel shows whichever ends first, the task or the match.
    void OnGoingTaskUpdate(float leftTime);
    void OnGoingTaskInPacketUpdate(float leftTime) { OnGoingTaskUpdate(leftTime); }
    void OnMatchGamingUpdate(float leftTime) { m_WeekMatchLeftTime = leftTime; }

    Ref<Image> pImgCooTaskIcon;

protected:
    void Bind();

private:
    void DescribeTask(const HudGuildTask& task);
    void OnClickFlag();
    void OnClickToTaskPage();

    Ref<Node> m_BtnCoopChat;
    bool m_BtnCoopMsgEntryVisible = true;

    Ref<Node> m_Flag;
    Ref<CanvasGroup> m_CooTaskPanelCG;
    Ref<Text> m_TxtCooTaskProgress, m_TxtGoingTaskTime;
    Ref<Image> m_ImgCooTaskCheck;
    bool m_GoingTaskInfoPanelVisible = false;
    float m_WeekMatchLeftTime = 0;
};

}  // namespace tamwick
