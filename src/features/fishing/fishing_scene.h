#pragma once

#include "engine/base/math.h"
#include "town/building/cant_move_building.h"

namespace tamwick {

// The hut in the town that takes the player to the fishing island, and its world tip: a catch is ready, the duck
// trader wants attention, or there is something to fish.
class FishingHunterBuilding final : public CantMoveBuilding {
public:
    enum TipBit : int { CanGetItem = 1, DuckIdle = 2, DuckHold = 4, CanFish = 8 };

    static inline Ref<FishingHunterBuilding> instance;
    // Seconds since start-up of the last visit to the island; 0 before the first.
    static inline float TO_FISHING_SCENE_LASTTIME = 0;
    static constexpr Vec3 m_TipOffset{0, 4.59f, 0};

    static void Create();

    Ref<Node> pTransform() const { return NodeRef(); }
    int pTipFlag() const { return m_TipFlag; }
    Ref<Node> pTip() const { return m_Tip; }
    // The icon of the lowest bit that is set; empty for none.
    std::string pTipIcon() const;

    void OnSelect() override;
    void OnDeselect() override { CantMoveBuilding::OnDeselect(); }
    void OnEnterVisitOther() override;
    void OnExitVisitOther() override;

    static void HomeToFishHunter();
    static void FishHunterToHome();
    // The return to the login: off the island with no music and no blink.
    static void LeaveIslandAtOnce();

    void ShowGetFishItemTip() { SetTipBit(CanGetItem, true); }
    void SetGetFishItemTip(bool on) { SetTipBit(CanGetItem, on); }
    void ShowDuckTip() { SetTipBit(DuckIdle, true); }
    void HideDuckTip() { SetTipBit(DuckIdle, false); }
    void ShowDuckItemTip() { SetTipBit(DuckHold, true); }
    void HideDuckItemTip() { SetTipBit(DuckHold, false); }
    void RefreshCanFishingTip() { SetTipBit(CanFish, FishingMgrCanFishing()); }
    static void OnItemNumChange();
    // The tip's own click has nothing to do: the selection of the hut that the tip names does it all.
    void OnClickTipUI() {}

private:
    static bool FishingMgrCanFishing();
    void SetTipBit(int bit, bool on);
    void RefreshTipIcon();
    static void EnterIsland();
    static void ReturnHome(bool restoreHud);

    static inline float m_CameraZoonFactorHome = 0.5f;
    static inline Vec3 m_CameraPosHome{0};
    static inline int m_CheckEnoughItemsDelayId = 0;
    Ref<Node> m_Tip;
    int m_TipFlag = 0;
};

// The lodge on the island, which takes the player home.
class FishingHunterHomeBuilding final : public CantMoveBuilding {
public:
    static inline Ref<FishingHunterHomeBuilding> instance;

    static void Create();

    Ref<Node> pTransform() const { return NodeRef(); }
    void OnSelect() override;
    void OnDeselect() override { CantMoveBuilding::OnDeselect(); }
};

}  // namespace tamwick
