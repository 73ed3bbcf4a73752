#pragma once

#include <optional>

#include "features/hud/parts/clear_of_signs.h"
#include "ui/page/ui_component.h"

namespace tamwick {

class Text;

// One suggestion bubble. The first tap opens its text; the second closes it and earns a little experience.
class UILittleBubbleTip final : public UIComponent {
public:
    using UIComponent::Init;
    void Init(const Ref<Node>& b, std::string_view str, int bubbleType);
    // The suggestion has been followed: closes at once.
    void OnChange();
    // Once the bubble has been placed over its building, before the frame is drawn: out from under the HUD's hint,
    // and on the screen and under none of the HUD's buttons, closed or open.
    void StandClear();
    // Walks the player to the first thing of the bubble's kind that the store can sell.
    static void BeginToStoreGuide(int bubbleType);

private:
    void OnComponentInit() override;
    void OnComponentUpdate() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void OnDown();

    void StandClearOfTheHint();
    bool OverWhatItSpeaksOf(Vec3 pinned, Vec3 pulled);
    std::optional<Rect> ThingAboutItsPoint(Vec3 pinned);
    bool HintSeen() const;
    void OpenText();
    void CloseByTap();
    void ReportClose();
    void PoseText(float share);
    Sequence CorBreath();
    Sequence CorLetThroughAFingerThatIsDown();
    Sequence CorClose();

    int m_BubbleType = 0;
    Ref<Node> m_BuildingTransform;
    Ref<Node> m_ImgBubble, m_ImgTip;
    Ref<Node> m_Hint;
    Ref<Text> m_TxtTip;
    Vec3 m_OnDownCameraPos{0};
    SequenceHandle m_Opening;
    bool m_StopBreath = false;
    bool m_Closing = false;
    bool m_Reported = false;
    SignBoxesMemo m_Signs;
    // What is drawn of the thing that the bubble speaks of, about its point, as last measured.
    struct ThingBox {
        bool measured = false;
        float zoom = 0;
        Vec2 screen{0};
        std::optional<Rect> box;
    } m_Thing;
};

}  // namespace tamwick
