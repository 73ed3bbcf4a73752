#pragma once

#include "engine/tween/tween.h"
#include "ui/page/modal_page.h"

namespace tamwick {

struct StoryTaskUnit;

// Someone asks for the current story task, or thanks the player for it. StoryTaskMgr::OpenStoryDialog brings it up.
class UIPPlotTaskDialog final : public UIModalPage {
public:
    static void Open();
    void OnCreateChild() override;
    void ClosePage() override;
    void SetUI();
    void GetReward();

private:
    void OnShow() override;
    void ShowNeed(const StoryTaskUnit& task);
    void ShowRewards(const StoryTaskUnit& task);
    void SlideNpcTo(float x);
    void OnGo();
    bool JumpToNeed();

    Ref<Node> m_BtnShow, m_BtnGetReward, m_RectNpc;
    Tween m_NpcSlide;
};

}  // namespace tamwick
