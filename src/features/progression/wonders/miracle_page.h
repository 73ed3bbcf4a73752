#pragma once

#include <vector>

#include "engine/canvas/recycling_list.h"
#include "engine/scene/sequence.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Building;
class RecyclingList;
class UIMiracleCell;
struct EffectConfigUnit;

// The wonders: the five slots, the gems in the barn, and a row for each wonder's effect.
class UIPMiracle final : public UIModalPage {
public:
    static constexpr int SLOT_COUNT = 5;

    UIPMiracle() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    // The effect whose row is brought into view as the page shows; 0 for none.
    int m_ScrollToEffectIdWhenShow = 0;
    // The rows shown, in list order, and the cell that last showed each.
    static inline std::vector<const EffectConfigUnit*> m_ShowingEffectConfigList;
    static inline std::vector<Ref<UIMiracleCell>> m_ShowingBtnRectTransformList;

    void OnCreateChild() override;
    void ShowList();
    void RefreshMiracleSlotUI();
    void RefreshNeedItem();
    void RefreshCell(int effectId);
    void PlayerRefreshRemainTime(int effectId, float seconds);
    void PlayCurStar(int slotIndex);
    void ScrollToMiracleByEffectId(int effectId);
    // Of the cell that shows the effect, while one does.
    Ref<Node> GetLockBtnByCell(int effectId) const;
    Ref<Node> GetUseBtnByCell(int effectId) const;
    // Points at a locked slot after "no free slot", until the next touch.
    void PointAtLockedSlot();
    void CheckHideFinger();
    Ref<RecyclingList> pScrollRect() const { return m_ScrollRect; }
    Ref<Node> pImgEquipBG(int slotIndex) const;

private:
    void OnShow() override;
    void OnHide() override;
    void OnClickSlot(int slotIndex);
    void OnClickUnEquip(int slotIndex);
    void GiveGemAndShowBigDialog();
    Ref<UIMiracleCell> CellOf(int effectId) const;
    Sequence CorTechSnapTo(int index, float delay);
    Sequence CorShowFingerAndWhiteRound(int effectId);
    Sequence CorHideFinger();
    Sequence CorHideArrow();
    Sequence CorStarLight(int slotIndex);

    Ref<RecyclingList> m_ScrollRect;
    SequenceHandle m_CorHideArrowCheck;
};

// One wonder's row: its effect, and what can be done about it.
class UIMiracleCell final : public ScrollCellDataUnit {
public:
    void ScrollCellIndex(int idx) override;
    void RefreshCell();
    void RefreshTextRemainTime(float seconds);

    const EffectConfigUnit* pEffectConfig() const { return m_EffectConfig; }
    Ref<Node> pBtnUse() const { return node().Child("BtnUse"); }
    Ref<Node> pBtnUnLock() const { return node().Child("BtnUnLock"); }

private:
    void OnCreate() override;
    void OnUse();
    void OnIcon();
    void OnBuild();
    void OnLook();
    Ref<UIPMiracle> Page() const;

    int m_Idx = -1;
    const EffectConfigUnit* m_EffectConfig = nullptr;
    Ref<Building> m_BuildingBase;
};

}  // namespace tamwick
