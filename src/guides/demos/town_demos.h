#pragma once

#include "engine/tween/tween.h"
#include "guides/demos/demo_page.h"

namespace tamwick {

// The demonstrations of work in the town: the hand taps the thing at anchor 1, a tray with a tool comes up, and the
// hand drags that tool over the other anchors.
class StrokeDemo : public DemoPage {
public:
    void OnCreateChild() override;

protected:
    // `quickness` multiplies the times of the tray's coming and of the pick.
    StrokeDemo(Setup setup, std::string_view tray, float quickness = 1)
        : DemoPage(setup), m_TrayName(tray), m_Quickness(quickness) {}

    virtual void OnWalkBegan() {}
    virtual void OnPressed() = 0;
    virtual void OnToolOver(int anchor) = 0;
    virtual void OnReleased() {}
    virtual void OnRoundEnded() {}

    Sequence CorWobble(Ref<Node> picture) const;
    // What was gathered hops, rises and is gone.
    static Sequence CorWheatIconPlay(Ref<Node> copy, float timeScale);

private:
    Sequence CorPlay() override;
    Sequence CorOnReach(int anchor) override;
    Sequence CorPutTrayAway();

    std::string_view m_TrayName;
    float m_Quickness;
    Ref<Image> m_ImgTray;
};

// Six pictured fields, the first of which glows while it is selected.
class FieldDemo : public StrokeDemo {
protected:
    static constexpr int kFields = 6;

    using StrokeDemo::StrokeDemo;
    // From 1 on; `kind` is "Img" for the field and "ImgCrop" for what grows on it.
    Ref<Node> Picture(std::string_view kind, int field) const;
    void OnPressed() override;

private:
    void OnReleased() override;

    Tween m_Glow;
};

class UIPGuideSowPlay final : public FieldDemo {
public:
    UIPGuideSowPlay() : FieldDemo({"ImgSeedIcon", kFields + 2, 0.7f, 3}, "ImgSeedBg") {}

private:
    void OnToolOver(int field) override;
    void OnRoundEnded() override;
    void OnClosed() override;
    Sequence CorDropSeedPlay(Ref<Node> seed, int field);
};

class UIPGuideHarvestPlay final : public FieldDemo {
public:
    UIPGuideHarvestPlay() : FieldDemo({"ImgSickleIcon", kFields + 2, 0.7f, 3.5f}, "ImgSickleBg") {}

private:
    void OnPressed() override;
    void OnToolOver(int field) override;
    void OnRoundEnded() override;
    void OnClosed() override;
};

// The tree is two pictures, one bare and one in fruit.
class UIPGuideAppleTreePlay final : public StrokeDemo {
public:
    UIPGuideAppleTreePlay() : StrokeDemo({"ImgSickleIcon", 5, 0.7f, 3.5f}, "ImgSickleBg", 0.7f) {}

private:
    void OnWalkBegan() override { ShowFruit(true, Beats(0.5f)); }
    void OnPressed() override;
    void OnToolOver(int anchor) override;
    void OnClosed() override;
    void ShowFruit(bool ripe, float seconds) const;
};

}  // namespace tamwick
