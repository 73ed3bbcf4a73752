#pragma once

#include <array>

#include "engine/base/math.h"
#include "town/building/cant_move_building.h"

namespace tamwick {

struct TrainUnit;

// The station by the tracks. A tap opens the train page, or says at which level the trains come. While a friend's
// town is visited it shows the friend's trains in place of the player's own.
class TrainStationBuilding final : public CantMoveBuilding {
public:
    static inline Ref<TrainStationBuilding> instance;

    static void Create();

    Ref<Node> pTransform() const { return NodeRef(); }

    void OnSelect() override;
    void OnEnterVisitOther() override;
    void OnExitVisitOther() override;

    void ShowHelpFlag();
    void HideHelpFlag();
    void ShowCanLoadTip();
    void HideCanLoadTip();
    void OnClickTipUI() { OnSelect(); }

    // The visited player's trains, as the visit holds them (TrainMgr::pVisitData).
    void CreateOtherAllTrain();
    void DestroyOtherAllTrain();

    // The moves in town call these as they begin.
    void OnStartOut(int /*line*/) {}
    void OnBackHome(int /*line*/) {}

private:
    void CreateOtherTrain(const TrainUnit& train, int slot);

    std::array<Ref<Node>, 3> m_OthersTrainTransform;
    Ref<Node> m_OtherHelpTip;
    Ref<Node> m_CanLoadTip;
    static constexpr Vec3 m_OtherHelpTipOffset{1, 4, 3};
    static constexpr Vec3 m_CanLoadTipOffset{1, 4, 3};
};

}  // namespace tamwick
