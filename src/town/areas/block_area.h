#pragma once

#include "town/building/building_function_compt.h"

namespace tamwick {

class ParticlePlay;
class ScheduleLabel;
class UIPageCore;

// Land that the player does not own yet. It is paid for, cleared by workers for a while, and gone after a last tap.
class BlockArea final : public BuildingFunctionCompt {
public:
    // On all areas together.
    static inline int ANIMALS_TOTAL_COUNT = 0;

    // Which of the player's openings this was, from 1; 0 while it is locked.
    int pUnlockNum() const { return m_UnlockNum; }
    Ref<Node> pCanUnlockMarkGO() const { return m_CanUnlockMarkGO; }

    // Whether it touches land that the player can use. The level is for the page to check.
    bool CanUnlock() const;
    bool IsOnFishingIsland() const;
    bool IsFishingUnlockNeedBlockArea() const;
    bool IsNotRebuild() const { return !m_Rebuilding && !m_RebuildFinish; }
    bool IsRebuildFinished() const { return m_RebuildFinish; }
    void RefreshCanUnlockMarkEffect();

    // Starts the work, which has been paid for.
    void Rebuild(bool usedDiamond);
    void OnClickSpeedUp();
    void OnAskSpeedBuild();
    void RebuildNow(int diamond, int calDiamondTime);
    void OnClickReBuildCompleteCheck() { ReBuildCompleteCheck(); }
    void ReBuildCompleteCheck();

    // A sparrow or a wandering animal; false when the area has no place for the one that was drawn.
    bool CreateAnimal();
    void DestroyAnimal();
    bool hasAnimal() const { return m_AnimalPath || m_Bird; }
    // When its animals came, in client seconds; 0 without any.
    float pCreateAnimalTi() const { return m_CreateAnimalTi; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnNewBuild() override;
    void DoDestroy() override;
    void InitWithData(const BuildingUnitData& data) override;
    void WriteTo(BuildingUnitData& data) const override;
    void OnBuildingShow() override;
    void OnBuildingHide() override { ShowAnimals(false); }
    void OnHideAllBuildingWhenVisitOther() override { SetAnimalsAway(true); }
    void OnShowAllBuildingWhenFinishVisitOther() override { SetAnimalsAway(false); }

private:
    void OfferUnlock();
    void ShowCantUnlockTip();
    void HideCanUnlockMark();

    void BeginWork(float beginTime);
    void SetBuildingModel();
    Sequence CorRebuildUpdate();
    void OnRebuildUpdate(float timeRemain, float progress);
    void OnReBuildFinish();
    void DestroyTimeLabel();
    void StopSparkle();
    void ShowSpeedUpUI();
    int FinishNowPrice() const;
    void Celebrate();

    bool CreateWalker();
    bool CreateBird();
    void ShowAnimals(bool shown);
    void SetAnimalsAway(bool away);

    bool m_Rebuilding = false;
    bool m_RebuildFinish = false;
    bool m_RebuildCompleteCheck = true;  // false from the payment to the last tap
    float m_RebuildBeginTime = 0;        // client seconds
    float m_RebuildTime = 0;
    int m_BuildingTimeRemain = 0;
    int m_UnlockNum = 0;

    Ref<Node> m_SpeedUpUI;
    Ref<ScheduleLabel> m_ReBuildTimeLabel;
    Ref<Node> m_ReBuildCompleteCheckTip;
    Ref<UIPageCore> m_ConfirmPageBuild;
    Ref<ParticlePlay> m_ParticlePlay;
    Ref<Node> m_CanUnlockMarkGO;
    Ref<Node> m_CantUnlockTip;

    Ref<Node> m_AnimalPath;
    Ref<Node> m_Bird;
    float m_CreateAnimalTi = 0;
};

}  // namespace tamwick
