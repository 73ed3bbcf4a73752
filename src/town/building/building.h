#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/sequence.h"
#include "engine/scene/timers.h"
#include "town/building/building_config.h"
#include "town/building/building_fade.h"
#include "town/building/building_function_compt.h"
#include "town/building/invisible_flag.h"
#include "town/map/tile_unit.h"

namespace tamwick {

class Collider;
class Renderer;
class ScheduleLabel;
class UIPageCore;

enum class ECANT_BUILD_REASON { NO_REASON, NO_SPACE, ONLY_WATER, ONLY_LAND };

// Any placeable thing in the town. Its root lies on the footprint's corner with the lowest x and z, and carries the
// model and the BuildingFunctionCompts of its kind. Each section below has a source file of its own.
class Building : public Component {
public:
    // How high a lifted building floats; the low one is for hedges.
    static constexpr float DIVE_HEIGHT = 0.15f;
    static constexpr float DIVE_HEIGHT_LOW = 0.01f;

    // The id of the building whose model is made next; it picks a locked area's look.
    static inline uint32_t LAST_BUILDING_ID = 0;
    // The outcome of the last placement check.
    static inline ECANT_BUILD_REASON CANT_BUILD_REASON = ECANT_BUILD_REASON::NO_REASON;
    // Asks for the components of a new building's kind.
    static inline Signal<Ref<Building>> SetOtherCompt;

    // A building with model and components, but without id or place, and not registered.
    static Ref<Building> Create(const BuildingConfigUnit& config);
    static Ref<Node> CreateBuildingGO(const BuildingConfigUnit& config);
    // From 1.
    static uint32_t LockedAreaLook(uint32_t buildingId);

    uint32_t pId = 0;  // 0 until a new building's placement is confirmed
    int pLevel = 1;
    uint64_t pBeginBuildTime = 0;        // server seconds; this is what is saved
    bool pIsBuildCompleteCheck = false;  // built, and confirmed by the player
    int pComboOnSelect = 0;              // taps since the last deselection
    bool pIsPlayWork = false;            // the working animation plays
    bool m_IsPlayingZZZZZ = false;
    float m_LastPlayZZZZZTime = 0;

    const BuildingConfigUnit& pConfig() const { return *m_Config; }
    Ref<Node> pTransform() const { return NodeRef(); }
    // The model. A component that swaps it calls OnBuildingGORenderersChange afterwards.
    Ref<Node> pBuildingGO() const { return m_BuildingGo; }
    void pBuildingGO(Ref<Node> model) { m_BuildingGo = model; }
    const std::vector<Ref<Renderer>>& pRenderersOnBuildingGO() const { return m_RenderersOnBuildingGO; }
    void OnBuildingGORenderersChange();
    // Makes taps on the node's collider select this building.
    void AddClickTarget(Ref<Node> target);
    int GetSortingOrder() const;

    void InitWithNew();
    void InitWithData(const BuildingUnitData& data);
    BuildingUnitData ToData();
    void OnNewBuild();
    void DoDestroy();

    // The footprint's first tile.
    TilePos pTilePos() const { return m_TilePos; }
    int pPosX() const { return m_TilePos.x; }
    int pPosY() const { return m_TilePos.y; }
    // The tile to save. It differs from pTilePos only in the middle of a move.
    int pOriginalPosX() const { return m_OriginalTilePos.x; }
    int pOriginalPosY() const { return m_OriginalTilePos.y; }
    bool IsOnTile(TilePos tile) const;
    // Column by column.
    std::vector<TilePos> Footprint() const;
    void OccupyTiles();
    void UnoccupyTiles();

    // Culling: switches the model and its collider, not the building.
    bool pVisible() const { return m_Visible; }
    void Show();
    void Hide();

    // With `refade`, also fades the parts that were added since the last fade-out.
    void FadeOut(float duration, bool refade = false);
    void FadeIn(float duration);
    bool pIsFadeOut() const { return m_Fade.IsFadedOut(); }

    void OnHideAllBuildingWhenVisitOther();
    void OnShowAllBuildingWhenFinishVisitOther();

    // Construction: under way, then waiting for the player's tap, then complete.

    float pBuildFinishTime() const { return m_BeginBuildTime + m_BuildTime; }  // client seconds
    bool pIsBuildFinish() const;
    Ref<Node> pScaffoldGO() const { return m_ScaffoldGO; }
    Ref<Node> pScaffoldFinishFrontGO() const { return m_ScaffoldFinishFrontGO; }
    // The level in force: the old one while an upgrade is being built.
    int GetRealLevel() const;
    // Starts building the next level; false when there is none or this one is not complete.
    bool Upgrade();
    void OnClickBuildSpeedUp();
    void OnAskSpeedBuild();
    void BuildFinishNow(int diamond, int calDiamondTime);
    void OnClickBuildCompleteCheck();
    void BuildCompleteCheck();

    // Editing, as BuildingMgr drives it.

    bool pIsEditing() const { return m_IsEditing; }  // has ever been lifted
    bool pAnimationLifting() const { return m_AnimationLifting; }
    bool pAnimationDroping() const { return m_AnimationDroping; }
    // Drops a new building in over its first tile.
    void TryBuildOn(TilePos tile, float delay);
    void LiftUp();
    void OnEnterEdit();
    void OnExitEdit();
    void MoveTo(TilePos tile);
    // The placement check.
    void CalOccupyFlag();
    // Sets the building down, unless the place is blocked or it is still dropping in.
    bool Build();
    // Sets it down where it stood before.
    void ResetPos();

    // Selection, labels and the editor's hide button.

    void OnSelect();
    void OnDeselect();
    // An empty name means the row's.
    void ShowBuildingNameUI(const std::string& name = "", float upOffset = 0);
    void HideBuildingNameUI();
    // `offset` counts from the top of the model's collider.
    void ShowArrowTip(float offset);
    void HideArrowTip();
    Ref<Node> pArrowUI() const { return m_ArrowUI; }

    bool DontHideWhenEdit() const;
    void CacheInvisibleFlag();
    void ShowInvisibleFlag();
    void HideInvisibleFlag(bool destroy);

private:
    // Passes an event to every component. One that fails does not keep it from the others, or stop the building.
    template <class Event, class... Args>
    void Notify(Event event, const Args&... args) {
        for (const Ref<BuildingFunctionCompt>& component : node().GetAll<BuildingFunctionCompt>()) {
            if (component) Guarded("a building's event", [&] { std::invoke(event, *component, args...); });
        }
    }
    void SetCollidersBackOn();
    void RefadeIfFaded();

    void BeginConstruction();
    void RestoreConstruction(const BuildingUnitData& data);
    void StartBuildTimer();
    Sequence CorBuildUpdate();
    Sequence CorBuildCompleteUpdate();
    void OnBuildUpdate(float timeRemain, float progress);
    void DestroyTimeLabel();
    void RaiseScaffold();
    void OnBuildFish();
    void ShowCompleteCheckTip();
    void OnBuildCompleteCheck();
    void Unwrap();
    void GrantCollectExp();
    void GrantFirstBuildUpAward();
    int CountOwned() const;
    void ShowSpeedUpUI();
    int FinishNowPrice() const;
    void PayAndFinishNow();

    Vec3 HoverOffset() const;
    void StartMotion(Sequence motion);
    void SetDown();
    void HideAfterEdit();
    ECANT_BUILD_REASON CheckTile(TilePos tile, uint32_t ignoredId) const;
    void SetEditHighlight(bool on);
    Sequence CorBeginBuildShow(float delay);
    Sequence CorAnimateLiftUp();

    Sequence CorUpdateArrowTipUI(Ref<Node> arrow, float upOffset);

    const BuildingConfigUnit* m_Config = nullptr;
    Ref<Node> m_BuildingGo;
    std::vector<Ref<Renderer>> m_RenderersOnBuildingGO;
    TilePos m_TilePos;
    TilePos m_OriginalTilePos;
    bool m_Visible = true;
    BuildingFade m_Fade;
    std::vector<Ref<Collider>> m_CollidersTemp;  // switched off while the town is hidden

    float m_BuildTime = 0;
    float m_BeginBuildTime = 0;  // client seconds
    int m_BuildingTimeRemain = 0;
    int m_ScaffoldState = 0;
    Ref<Node> m_ScaffoldGO;
    Ref<Node> m_ScaffoldFinishFrontGO;
    Ref<ScheduleLabel> m_BuildTimeLabel;
    Ref<Node> m_BuildCompleteCheckTip;
    Ref<Node> m_SpeedUpUI;
    Ref<UIPageCore> m_ConfirmPageBuild;
    bool m_IfBreakAskSpeedBuild = false;  // a finish-now question is open

    ECANT_BUILD_REASON m_Obstacle = ECANT_BUILD_REASON::NO_REASON;
    bool m_IsEditing = false;
    bool m_AnimationLifting = false;
    bool m_AnimationDroping = false;
    SequenceHandle m_Motion;
    TimerHandle m_HideWhenBuildDelay;  // hides the building behind its marker after an edit

    Ref<Node> m_BuildingNameUI;
    Ref<Node> m_ArrowUI;
    InvisibleFlag m_InvisibleFlag;
};

}  // namespace tamwick
