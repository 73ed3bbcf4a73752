#pragma once

#include <string_view>

#include "town/building/building_function_compt.h"

namespace tamwick {

class Text3D;

// The village sign: it bears the village's name, and offers to change the name or the sign.
class Signboard final : public BuildingFunctionCompt {
public:
    // The middle of the name, from the building's origin.
    static Vec3 GetNameOffset(int configId);
    // What the board leaves unused of the text's frame: left, top, right, bottom.
    static Vec4 GetNameMargin(int configId);

    void InitTamwickName();
    void RefreshName(std::string_view name);
    void OnClickChangeName();
    void OnClickToStore();

    void OnSelect() override;
    void OnDeselect() override { DestroyAndForget(m_SelectTipUI); }
    void OnEnterEdit() override;
    void OnExitEdit() override;
    void DoDestroy() override;
    void InitWithNew() override { InitTamwickName(); }
    void InitWithData(const BuildingUnitData&) override { InitTamwickName(); }

private:
    void SortNameWithBuilding();
    void BringOldSignBack();

    Ref<Node> m_SelectTipUI;
    Ref<Text3D> m_Name;
    Ref<Node> m_OldSign;  // out of sight while this one is placed
};

}  // namespace tamwick
