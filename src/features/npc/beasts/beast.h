#pragma once

#include "features/npc/beasts/beast_mgr.h"
#include "town/building/building_function_compt.h"
#include "ui/tween/kill_delegate.h"

namespace tamwick {

class UIPConfirmDialog;

// What a visiting beast does as a building: the sign over its head, its dialog, the bar and finish-now button while it
// is fed or driven off, and the payout that sends it away. Its record and timers belong to BeastMgr.
class Beast final : public BuildingFunctionCompt {
public:
    static constexpr int kOperateFeed = 1, kOperateDrive = 2, kOperateCollect = 3;

    void OnSelect() override;
    void OnDeselect() override;
    void OnEnterEdit() override {}
    void OnExitEdit() override {}
    void OnNewBuild() override {}
    void DoDestroy() override;
    void InitWithNew() override {}
    void InitWithData(const BuildingUnitData&) override {}

    // From BuildingMgr::CreateBeastBuilding's caller: the record to show.
    void Bind(const BeastPtr& beast);
    const BeastPtr& pBeastUnit() const { return m_BeastUnit; }
    int pOperateId() const { return m_OperateId; }
    void pOperateId(int operateId) { m_OperateId = operateId; }
    bool pIfOperateUseDiamond() const { return m_IfOperateUseDiamond; }
    void pIfOperateUseDiamond(bool used) { m_IfOperateUseDiamond = used; }

    void ShowBeastHeadTip();
    void HideBeastHeadTip();
    Ref<Node> pBeastHeadTip() const { return m_BeastHeadTip; }
    void OnFeedingUpdate(float timeLeft, float totalTime) { OnTimerUpdate(timeLeft, totalTime); }
    void OnDrivingUpdate(float timeLeft, float totalTime) { OnTimerUpdate(timeLeft, totalTime); }
    void OnFeedFinish() { OnFinish(); }
    void OnDriveFinish() { OnFinish(); }
    // From the collect button of the beast's dialog.
    void GetAward();

    // After any change of an item count: one re-check of the signs, a second after the last change.
    static void OnItemNumChange();
    void OnClickHeadTip();
    void OnClickSpeedUp();
    void OnSpeedUpConfirm();

    bool IsEnoughItemsToBeast() const;
    bool IsEnoughItemsToFeed() const;
    bool IsEnoughItemsToDrive() const;
    // The counts that a collection adds: doubled while a wonder doubles beasts' rewards.
    std::vector<ItemIDAndNumUnit> RewardsToAdd() const;
    static bool AreRewardsDoubled();

    void ShowBeastProgressTip();
    void ShowBeastSpeedUpTip();
    void HideBeastSpeedUpTip();
    Ref<Node> pProgressUI() const { return m_ProgressUI; }
    Ref<Node> pSpeedUpUI() const { return m_SpeedUpUI; }
    int pCurSelectDiamond() const { return m_CurSelect_Diamond; }

private:
    void OnTimerUpdate(float timeLeft, float totalTime);
    void OnFinish();
    void HideBeastProgressTip();
    float HeadTipHeight() const;
    float SpeedUpTipHeight() const;
    std::string_view HeadTipIcon() const;
    bool CanPay(int orderId) const;
    Sequence CorFollow(Ref<Node> tip, float upOffset);
    Sequence CorCheckBeastNCPGuide();
    static void RecheckHeadTips();

    BeastPtr m_BeastUnit;
    int m_OperateId = 0;
    bool m_IfOperateUseDiamond = false;
    Ref<Node> m_BeastHeadTip;
    TweenDelegateMgr::KillDelegate m_HeadTipUIKillTweens;
    Ref<Node> m_ProgressUI;
    Ref<Node> m_SpeedUpUI;
    int m_CurCalDiamondTime = 0;
    int m_CurSelect_Diamond = 0;
    int m_ConfirmDiamondNum = 0;
    Ref<UIPConfirmDialog> m_ConfirmPage_farm;
    SequenceHandle m_CorCheckGuide;
    static inline int m_CheckEnoughItemsDelayId = 0;
};

}  // namespace tamwick
