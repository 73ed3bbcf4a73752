#pragma once

#include "features/production/animals/slot_producer.h"
#include "fx/effects/render_texture_ctrl.h"
#include "ui/page/ui_component.h"

namespace tamwick {

class Image;
struct BuildingConfigUnit;

// One stall on the page of a pen or hive: a live picture of its inhabitant, who acts out the slot's state.
// The model and its camera stand in a studio far from the town.
class SlotCell : public UIComponent {
public:
    void DoInit(int boxIdx, Ref<SlotProducer> producer);
    void SetIcon();
    void SetIcon_Unlock(std::string_view textPrefix);
    void SetIcon_Hungry();
    // Floats a line of text over the cell.
    Ref<Node> Say(std::string_view textKey) const;
    void PlayAnimation(std::string_view trigger) const;

    Ref<Node> pObjBreed() const { return m_ObjBreed; }
    Ref<Image> pImgProductIcon() const { return m_ImgProductIcon; }

protected:
    // `studioZ` is where this cell's place in the studio begins.
    virtual Ref<Node> CreateModel(const BuildingConfigUnit& row, float studioZ) = 0;
    virtual float CameraZ() const = 0;
    virtual void Act(ESlotState state) = 0;

private:
    void OnComponentDestroy() override;

    int m_BoxIdx = 0;
    Ref<SlotProducer> m_Producer;
    RenderTextureUnitPtr m_RenderTexture;
    Ref<Node> m_ObjBreed;
    Ref<Image> m_ImgProductIcon;
    Ref<Node> m_HungryTip;
};

class UIBreedUnit final : public SlotCell {
private:
    Ref<Node> CreateModel(const BuildingConfigUnit& row, float studioZ) override;
    float CameraZ() const override { return 0.36f; }
    void Act(ESlotState state) override;

    Ref<Node> m_ObjFeedGrass;
};

class UIHiveUnit final : public SlotCell {
private:
    Ref<Node> CreateModel(const BuildingConfigUnit& row, float studioZ) override;
    float CameraZ() const override { return 0.33f; }
    void Act(ESlotState state) override;
};

}  // namespace tamwick
