#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/scene_singleton.h"
#include "engine/tween/tween.h"
#include "features/fishing/fishing_area.h"
#include "protocol/records/pastimes.h"
#include "town/map/tile_unit.h"

namespace tamwick {

class Animator;
class DuckProductDuck;
struct PlayerDataFromLocal;

using FishingAreaPtr = std::shared_ptr<FishingArea>;

// The catch record of one rod catch or one net, which the game builds itself.
using G2C_NotifyFishing = wire::G2C_NotifyFishing;

// A short line that floats over the HUD.
void ShowFloatingTip(std::string_view key);

// The fishing island: its ponds and what is on them, the fish book and the ducks, the rod game and the nets. All
// catches are drawn here, on the client, and reach the save at its next writing; nothing asks for an upload.
class FishingMgr final : public SceneSingleton<FishingMgr> {
public:
    static constexpr float FAR_ESCAPE_TIME = 2, TOTAL_ESCAPE_TIME = 15;
    static constexpr float FISHING_CAM_ZOOM = 0.18f;
    static constexpr Vec3 FISHING_CAM_OFFSET{-0.5f, 0, 0.5f};
    static constexpr Vec3 m_MarkTipOffset{0.19f, 1.62f, -0.15f};
    static constexpr Vec3 m_BoatPosOffset{-1.5f, -0.18f, 0.5f};
    static constexpr Vec3 m_BoatScale{0.7f, 0.7f, 0.7f};
    static constexpr Vec3 m_BuoyPosOffset{0.6f, 0, -0.6f};
    static constexpr Vec3 m_SliderPosOffset{0, 2.1f, 0};

    static inline int m_CurrFishAreaId = 0;
    static inline float m_LastFishReadyScore = 0;

    // A pond's state changed in a way that a page or the fishing hut shows.
    Signal<> AreasChanged;

    static void Init() { instance(); }

    // Restoring, after all buildings stand.
    void InitFishingAreaFromData(const PlayerDataFromLocal& data);
    void InitFishBookListFromData(const PlayerDataFromLocal& data);
    void InitDuckList();
    void WriteTo(PlayerDataFromLocal& data) const;
    void OnLevelUp();
    void OnCoinChange() { RefreshCanUnlockArea(); }
    void OnLoginClear();

    // A tap on the ground of the island, already turned into a tile of a pond (0 outside every pond).
    void OnClickFishingArea(const TileUnit& tile);
    void OnPageFishingMenuShow();
    void OnPageFishingMenuHide();
    void OnRecvFishing(const G2C_NotifyFishing& record);
    void UnlockFishingArea(const FishingAreaPtr& area);

    // Null for an id without a table row; a pond not met before starts locked.
    FishingAreaPtr GetFishingAreaUnit(int areaId);
    const std::vector<FishingAreaPtr>& pFishingAreaList() const { return m_FishingAreaList; }
    FishBookUnit* GetFishBookUnit(int fishId);
    FishBookUnit& NewFishBookUnit(int fishId);
    const std::vector<FishBookUnit>& pFishBookList() const { return m_FishBookList; }
    int GetFishBookUnscanNum() const;
    float GetTotalFishWeight() const;
    int GetFishingUnlockAreaNum() const;
    int pDuckCount() const { return static_cast<int>(m_DuckList.size()); }
    const std::vector<Ref<DuckProductDuck>>& pDuckList() const { return m_DuckList; }
    void ShowDucks(bool shown);
    bool CanUnlockArea(int areaId, bool onlyCheckLevel) const;
    bool CanGetFishItem() const;
    bool CanFishing() const;
    void RefreshCanUnlockArea();
    void RefreshDuckList();

    void ShowFishingAreaSelectGO();
    void HideFishingAreaSelectGO();
    void ShowFishingAreaTipGO();
    void HideFishingAreaTipGO();
    bool pFishingAreaSelectShown() const { return static_cast<bool>(m_FishingAreaSelectGO); }

    // The rod game.
    void OnBait(int toolId, const TileUnit& tile);
    void OnFishingPulling();
    void OnFishingRelease();
    bool pFishing() const { return m_Fishing; }
    int pCurrToolId() const { return m_CurrToolId; }
    bool pIsShowingScore() const { return m_IsShowingScore; }
    bool pIsPlayingFishReady() const { return m_IsPlayingFishReady.Running(); }
    bool pIsHandlingFishingDown() const { return m_IsHandlingFishingDown; }
    // The fight has an outcome: caught, escaped or snapped.
    bool pFishSuccessOrLost() const { return m_FishSuccess || m_FishEscape || m_FishLineBroken; }
    bool pFishLineBroken() const { return m_FishLineBroken; }
    float pFarCurrEscapeTime() const { return m_FarCurrEscapeTime; }
    void pFarCurrEscapeTime(float seconds) { m_FarCurrEscapeTime = seconds; }
    float pTotalCurrEscapeTime() const { return m_TotalCurrEscapeTime; }
    void pTotalCurrEscapeTime(float seconds) { m_TotalCurrEscapeTime = seconds; }
    const G2C_NotifyFishing& pNotifyFishing() const { return m_NotifyFishing; }
    // Draws what a bait brought up from a pond and leaves it waiting there, counted for records and story tasks. False,
    // with nothing counted, when the tables offer nothing (the caller then frees the pond).
    bool LandCatch(int bait, int areaId, int bigFishLevel);
    // Takes a catch that is not a fish: the chest page's answer, also for one that waited on its pond.
    void CollectNotFish(const FishingAreaPtr& area, Vec2 fromUIPos);

    // The answer of the dialog that sells a tool the player dropped without owning one. The dialog has closed the
    // strip by then, so the answer is kept here, with the tool and the drop by value.
    void OnSupplyComplete(int toolId, TileUnit tile, int diamondPrice);

    // The nets.
    void OnFishingNet(int toolId, const TileUnit& tile);

    // What the boat of a rod catch is made of, also for a catch that waits.
    Ref<Node> CreateFishingBoat(int areaId);
    static Ref<Node> GetRodEnd(const Ref<Node>& boat);
    static std::string GetNetSprite(int netItemId);

    // For the state of a driven game: "locked", "free", "rod", "net" or "ready".
    static std::string AreaStateName(const FishingArea& area);

    void OnDestroy() override;

private:
    void ClearAreas();
    void MakeLockMarker(FishingArea& area, bool levelReached);
    void RefreshFishingBuildingReadyTip();
    void ShowNetMarker(FishingArea& area, bool fadeIn);
    void StartNetTimer(const FishingAreaPtr& area);
    void DestroyGameObjects();
    void OpenUnlockPage(const FishingAreaPtr& area);
    void OpenNotFishChest(const FishingAreaPtr& area, Vec3 from);

    Sequence CorFishing();
    Sequence CorPlayFishReady();
    Sequence CorShowBuoy();
    Sequence CorPlayBuoyInWater();
    Sequence CorDrawFishLine();
    Sequence CorFishingHandling();
    Sequence CorFishMove();
    Sequence CorUpdateFishSliderPos();
    Sequence CorPlayRod(float toRotation, float toParameter, float seconds);
    Sequence CorPlayFishSuccess();
    Sequence CorPlayFishFail(bool fishLineBroken);
    Sequence CorFishingNet();
    Sequence CorFishingNetUpdate(FishingAreaPtr area);
    Sequence CorStillLine(FishingAreaPtr area);

    void PlayFishReady();
    void StopFishReady();
    float GetBigFishScore() const;
    void SetFishLine(bool broken);
    void PlayBuoyInWater();
    void PlayBuoyInAir();
    void HideFishSlider();
    FishingAreaPtr CurrentArea() { return GetFishingAreaUnit(m_CurrFishAreaId); }

    std::vector<FishingAreaPtr> m_FishingAreaList;
    std::vector<FishBookUnit> m_FishBookList;
    std::vector<Ref<DuckProductDuck>> m_DuckList;
    uint64_t m_FishingLastTime = 0;
    int m_FishingContDays = 0;
    Ref<Node> m_FishingAreaSelectGO, m_FishingAreaArrowTipGO;
    Tween m_SelectTween, m_ArrowTween;
    G2C_NotifyFishing m_NotifyFishing;
    bool m_ToShowFishingAreaTipGO = true;

    // The rod game.
    int m_CurrToolId = 0;
    TileUnit m_FishTile;
    bool m_Fishing = false;
    bool m_IsShowingScore = false;
    bool m_Clicked = false;
    SequenceHandle m_IsPlayingFishReady;
    float m_ReadyPos = 0, m_ReadySpeed = 1;
    bool m_IsFinish = false;
    bool m_FishSuccess = false, m_FishEscape = false, m_FishLineBroken = false;
    bool m_IsHandlingFishingDown = false;
    float m_FarCurrEscapeTime = 0, m_TotalCurrEscapeTime = 0;
    float m_BuoyFloatOffset = 0, m_FishLineEndFloatOffset = 0;
    Ref<Node> m_GOFishingRod, m_Rod, m_FishRodEnd, m_GOBuoy, m_GOFishLine;
    Ref<Animator> m_FishingRodAnimator;
    float m_FishingPullParameter = 0;
    SequenceHandle m_CorPlayFishingRod, m_CorPlayBuoyInWater, m_CorUpdateFishSliderPos, m_CorDrawFishLine;
    int m_StopShakeDelayId = 0;
};

}  // namespace tamwick
