#pragma once

#include <array>

#include "engine/tween/tween.h"
#include "fx/effects/render_texture_ctrl.h"
#include "guides/demos/demo_page.h"

// The demonstrations of the pen's and the factory's pages. Both show live models, which stand in a studio off the map.
namespace tamwick {

class ProductMachine;

// The feed is dragged past three hens, and each begins to eat.
class UIPGuideFeedPlay final : public DemoPage {
public:
    UIPGuideFeedPlay() : DemoPage({"ImgSeedIcon", kStalls + 2, 0.7f, 3}) {}
    void OnCreateChild() override;

private:
    static constexpr int kStalls = 3;

    struct Stall {
        RenderTextureUnitPtr view;
        Ref<Node> animal, forage;

        void Trigger(std::string_view name) const;
    };

    void OnComponentDestroy() override;
    Sequence CorPlay() override;
    Sequence CorOnReach(int anchor) override;
    void OnClosed() override;
    void ShowFeedLeft(int count) const;

    std::array<Stall, kStalls> m_Stalls;
};

// The recipe is dragged onto the machine, wheat falls into a box, and that rides off for the next.
class UIPGuideProducePlay final : public DemoPage {
public:
    UIPGuideProducePlay() : DemoPage({"ImgSeedIcon", 6, 0.8f, 3.5f}) {}
    void OnCreateChild() override;

private:
    void OnComponentDestroy() override;
    Sequence CorPlay() override;
    Sequence CorOnReach(int anchor) override;
    void OnClosed() override;
    Sequence CorDropRawMaterialsPlay();
    Sequence CorDrop();
    Sequence CorBoxMovePlay();
    void ShowProduct(bool shown) const;
    void RideTo(float z, float seconds);

    RenderTextureUnitPtr m_RenderTexture;
    Ref<ProductMachine> m_Machine;
    Ref<Node> m_ObBox, m_ObBoxCover, m_ItemIcon;
    Tween m_BoxTween;
};

}  // namespace tamwick
