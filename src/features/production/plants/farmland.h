#pragma once

#include "features/production/plants/field_farmer.h"
#include "features/production/plants/plant.h"
#include "features/production/slot_units.h"

namespace tamwick {

class SpriteSwing;

// A field: sown for coins, it grows through two stages, and waits ripe for the sickle.
class Farmland final : public Plant {
public:
    static bool IsCrop(int itemId);

    // 0 on an empty field.
    int pCropId() const { return m_Crop.m_ItemId; }
    uint64_t pGrowBeginTime() const { return m_Crop._beginProduceTime; }
    bool IsGrowing() const override { return pCropId() > 0 && !pHarvestable(); }

    // Both give false when nothing was done; what is lacking is shown to the player.
    bool Sow(int cropId);
    bool Harvest();
    void OnConfirmGrowSpeedUp() override;

    void OnSelect() override;
    void OnDeselect() override;
    void OnEnterEdit() override;
    void OnExitEdit() override;
    void DoDestroy() override;
    void InitWithData(const BuildingUnitData& data) override;
    void WriteTo(BuildingUnitData& data) const override;
    void OnHideAllBuildingWhenVisitOther() override { m_Farmer.Leave(FieldFarmer::kFadeTime); }
    void OnFadeOut() override { m_Farmer.Leave(FieldFarmer::kFadeTime); }
    // The crop is not the field's model and stays up when the field is hidden. The culler gives a field the reach of
    // its crop, so a hidden field's ripe crop is out of sight: its sway keeps time without moving it.
    void OnBuildingShow() override { SwingInSight(true); }
    void OnBuildingHide() override { SwingInSight(false); }

private:
    Sequence CorGrowUpdate();
    void OnGrowFinish();
    void ShowState(GrowState state);
    Sequence CorSeedDrop(int cropId);

    // Each gives whether the field is to be marked as selected.
    bool OfferSeeds();
    bool OfferSpeedUp();
    bool OfferSickle();
    void ShowMarker();
    void SwingInSight(bool inSight);

    FeedingUnit m_Crop;
    Ref<Node> m_CropGO;
    Ref<SpriteSwing> m_CropSwing;  // while it is ripe
    Ref<Node> m_SelectEffectGO;
    FieldFarmer m_Farmer;
};

}  // namespace tamwick
