#pragma once

#include <string>

#include "engine/canvas/pointer_event.h"
#include "ui/page/ui_component.h"

// Bubbles that show while a finger rests on an icon. Init adds the component, or reuses the one that is there.
namespace tamwick {

class Text;
struct Sprite;

enum class ETextBriefDir { UP, DONW };

// What the two briefs share: one bubble from press to release.
class UIBriefBase : public UIComponent, public PointerDownHandler, public PointerUpHandler {
public:
    void OnPointerUp(PointerEvent&) override { CloseBubble(); }

protected:
    void OnDisable() override { CloseBubble(); }
    // False when one is showing already, or the template is missing.
    bool OpenBubble(std::string_view templatePath, Vec2 offset);
    void CloseBubble();

    std::string m_Brief;
    Vec2 m_OffSet{0};
    ETextBriefDir m_Dir = ETextBriefDir::UP;
    Ref<Node> m_GoUICell;
};

// A short text.
class UITextBrief final : public UIBriefBase {
public:
    static Ref<UITextBrief> Init(const Ref<Node>& goIcon, std::string brief, ETextBriefDir dir, Vec2 offSet);

    void OnPointerDown(PointerEvent& event) override;

private:
    Sequence CorFitBubble();
};

// A small icon with a figure, and a text. It opens towards the middle of the screen, whatever `dir` says.
class UITextIconCommonBrief final : public UIBriefBase {
public:
    // Writes the bubble's text, every frame while it shows.
    using OnShowing = Callback<Text&>;

    static Ref<UITextIconCommonBrief> Init(const Ref<Node>& goIcon, const Sprite* iconSprite, std::string param,
                                           std::string brief, ETextBriefDir dir, Vec2 offSet);
    static Ref<UITextIconCommonBrief> Init(const Ref<Node>& goIcon, const Sprite* iconSprite, std::string param,
                                           OnShowing onShowing, ETextBriefDir dir, Vec2 offSet);

    void OnPointerDown(PointerEvent& event) override;

private:
    Sequence CorReveal(Ref<CanvasGroup> row);
    Sequence CorShowing(Ref<Text> info);

    const Sprite* m_IconSprite = nullptr;
    std::string m_Param;
    OnShowing m_ShowingCB;
};

}  // namespace tamwick
