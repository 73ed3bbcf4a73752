#pragma once

#include <memory>

#include "engine/core/ref.h"

namespace tamwick {

class Building;
class NPCUnit;

// The farmer who turns up now and then on a growing field, potters about for a few seconds, and goes.
class FieldFarmer {
public:
    static constexpr float kFadeTime = 0.7f;

    // Every frame while the crop grows.
    void Update(const Building& field);
    void Leave(float fadeTime);

private:
    static constexpr int MAX_FARMER_NUM = 3;
    static inline int m_FarmerTotalNum = 0;  // on all fields

    bool MayAppear(const Building& field) const;
    void ShowFarmer(const Building& field);

    std::shared_ptr<NPCUnit> m_Farmer;
    float m_FarmerShowLastTime = 0;
    float m_CheckIfShowFarmerTime = 0;
    double m_LeaveTime = 0;  // on the frame clock
};

}  // namespace tamwick
