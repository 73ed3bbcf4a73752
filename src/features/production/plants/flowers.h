#pragma once

#include "town/building/building_function_compt.h"

namespace tamwick {

class Text3D;

// A flower bed. The hives take its flowers one by one; it never refills, and is cleared with the axe once bare.
class Flowers final : public BuildingFunctionCompt {
public:
    int pFlowerCnt() const { return m_FlowerCnt; }
    void SetFlowerCnt(int count);
    // Takes the bed out of the town.
    void RemoveFlower();

    void OnSelect() override;
    void OnDeselect() override;
    void OnNewBuild() override;
    void DoDestroy() override { RemoveNumberTip(); }
    void InitWithNew() override;
    void InitWithData(const BuildingUnitData& data) override;
    void WriteTo(BuildingUnitData& data) const override;

private:
    void ShowBareModel();
    void RemoveNumberTip();

    int m_FlowerCnt = -1;
    Ref<Text3D> m_FlowersNumTip;
};

}  // namespace tamwick
