#pragma once

#include <vector>

#include "engine/canvas/recycling_list.h"
#include "engine/scene/sequence.h"
#include "foundation/item_unit.h"
#include "save/progress_records.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class RecyclingList;
class UITechCell;
struct Sprite;
struct TechConfigUnit;

// The academy's list: one row per technology, those that can be raised first.
class UIPTechnology final : public UIModalPage {
public:
    UIPTechnology() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    int m_ScrollToTechIdWhenShow = 0;
    static inline std::vector<const TechConfigUnit*> m_ShowingTechConfigList;
    static inline std::vector<Ref<UITechCell>> m_ShowingBtnRectTransformList;

    void ShowAndScrollToTechId(int techId);
    // The upgrade button of the cell that shows the technology, while one does.
    Ref<Node> GetUpgradeBtnByCell(int techId) const;
    Ref<RecyclingList> pScrollRect() const { return m_ScrollRect; }
    // Where a technology stands in the list as shown; -1 when it is not there.
    static int SortedIndexOf(int techId);
    static bool IsUnlocked(const TechConfigUnit& row);

    void OnCreateChild() override;

private:
    void OnShow() override;
    void ShowList();
    void ScrollToTechByTechId(int techId);
    Sequence CorTechSnapTo(int index, float delay);

    Ref<RecyclingList> m_ScrollRect;
};

// One technology: its level, what it gives so far, and the price of its next level.
class UITechCell final : public ScrollCellDataUnit {
public:
    void ScrollCellIndex(int idx) override;
    void RefreshCell();
    // After payment: one more step of that effect.
    void RefreshLvUp(int effectIdx);
    void PlayCurStar(int effectIdx);

    const TechConfigUnit* pTechConfig() const { return m_TechConfig; }
    int pIdx() const { return m_Idx; }
    Ref<Node> pBtnUpgrade() const { return node().Child("BtnGet"); }
    Ref<Node> pTitle() const { return node().Child("Title"); }
    Ref<Node> pBuildingIcon() const { return node().Child("IconBG/Icon"); }
    Ref<Node> pTxtTechLv() const { return node().Child("StarObj/Text"); }

private:
    void OnCreate() override;
    TechUnit& Record() const;
    void OnUpgrade();
    void OnIcon();
    Sequence CorStarHide();

    int m_Idx = -1;
    const TechConfigUnit* m_TechConfig = nullptr;
    SequenceHandle m_CorStarHide;
};

// Which effect the next level raises.
class UIPTechLvUp final : public UIModalPage {
public:
    UIPTechLvUp() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    void SetUI(const Ref<UITechCell>& cell, int cellIdx);
    Ref<Node> pBtnLvUp(int slot) const;
    void OnCreateChild() override;

private:
    void OnSlot(int slot);

    Ref<UITechCell> m_TechCell;
    int m_CurCellIdx = -1;
};

// The gain of one step and its price, paid from the barn or with diamonds for what is missing.
class UIPTechLvUpConfirm final : public UIModalPage {
public:
    UIPTechLvUpConfirm() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    void SetUI(const Ref<UITechCell>& cell, int effectIdx, int cellIdx);
    Ref<Node> pBtnLvUp() const { return Child("BtnUp"); }
    void OnSupplyComplete(const std::vector<ItemIDAndNumUnit>& missing, int diamondPrice);
    void OnCreateChild() override;

private:
    void OnLvUp();
    void Finish();

    Ref<UITechCell> m_TechCell;
    int m_CurCellIdx = -1;
    int m_CurEffectIdx = -1;
    std::vector<ItemIDAndNumUnit> m_OwnerItems;
};

// A summary of one technology, from a workshop's menu or the train page, with the way to the academy.
class UIPGoToTechUI final : public UIModalPage {
public:
    UIPGoToTechUI() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    void SetUI(const TechUnit& tech);
    void OnCreateChild() override;

private:
    void OnGo();

    int m_TechId = 0;
};

namespace TechLook {
// A workshop's name, or the text of a technology without a building.
std::string Name(const TechConfigUnit& row);
// Null keeps the icon there is.
const Sprite* Icon(const TechConfigUnit& row);
}  // namespace TechLook

}  // namespace tamwick
