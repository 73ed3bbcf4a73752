#pragma once

#include <array>
#include <climits>

#include "town/registry/building_storage.h"
#include "town/store/store_config.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class RecyclingList;
class UIStoreTabs;

// Where the player picks a building to place: first one of six classes, then a row of its list. It charges nothing;
// the HUD does when the placement is confirmed.
class UIPBuildingStore final : public UIModalPage {
public:
    static constexpr int RootClass = 0;
    static constexpr int AllChildLabels = INT_MAX;

    // The building whose cell is highlighted; 0 for none.
    static inline int m_NeedFlashEffectStoreBtnBuildingId = 0;

    UIPBuildingStore() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    static void AnimationShowAndScrollToByBuildingId(int buildingId);
    static Ref<UIPBuildingStore> AnimationShowAndShowLabel(int label);

    // As a tap on that child label's tab does.
    void ShowDescSubLabel(int descSubLabel);
    void SlideLeftTagBtns();
    void SlideRightTagBtns();
    // Both switch to the row's class. The first jumps to the row, the second scrolls.
    void ScrollToStoreItemByBuildingId(int buildingId);
    void ScrollToStoreItem(int storeId);

    // For the guides. A row that is out of view has no cell.
    Ref<Node> GetStoreCellByBuildingId(int buildingId) const;
    Ref<Node> GetStoreCellByStoreId(int storeId) const;
    Ref<RecyclingList> pScrollView() const { return m_List; }
    Ref<Node> pBtnClass1() const { return m_ClassButtons[0]; }
    Ref<Node> pBtnClass3() const { return m_ClassButtons[2]; }
    // Highlight frames, for class buttons and for cells.
    void setGlassMaskVisible_H(const Ref<Node>& rect, bool visible);
    void setGlassMaskVisible_V(const Ref<Node>& rect, bool visible);
    void ClearAllGlassMask();

    // For the cells. The list shows rows or, on the storage tab, stacks.
    const std::vector<StoreConfigUnit*>& ShownRows() const { return m_ShowingStoreConfigList; }
    const std::vector<RecycleRecord>& ShownStacks() const { return m_ShowingRecycleBuildingDataList; }
    void OnClickStoreItem(StoreConfigUnit& storeUnit, const Image& priceIcon, const std::string& priceString);
    void OnClickStoreItemRecycleBuilding(RecycleRecord record);

private:
    void OnCreateChild() override;
    void OnShow() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void OnClickTagBtn(int childLabel);

    void GoToList(bool animated);
    void GoToRoot();
    void ShowRootLabelRedPoint();

    // Chooses what the list is to show; Refill then shows it.
    void ChooseClass(int classBaseType, int classChildType);
    void Refill(int firstIndex);
    // Both, starting at what is new or can be bought.
    void ShowClass(int classBaseType, int classChildType = AllChildLabels);
    void ShowTagBtns(int classBaseType);
    void ShowArrows(bool left, bool right);
    // -1 when no listed row has that value.
    int IndexOf(int StoreConfigUnit::* field, int value) const;
    void SetHighlight(const Ref<Node>& rect, bool visible, std::string_view name, Vec3 scale);

    Ref<Node> m_Frame;
    Ref<Node> m_RootContent;
    Ref<RecyclingList> m_List;
    Ref<UIStoreTabs> m_Tabs;
    std::array<Ref<Node>, StoreLabel::Count> m_ClassButtons;
    Ref<Node> m_BtnClose, m_BtnBack, m_ImgTagLeft, m_ImgTagRight;
    Vec2 m_RootContentFromPos{0};
    Vec2 m_ScrollViewFromPos{0};
    std::vector<Ref<Node>> m_Highlights;

    int m_NowBaseClass = -1;
    bool m_ShowsStorage = false;
    std::vector<StoreConfigUnit*> m_ShowingStoreConfigList;
    std::vector<RecycleRecord> m_ShowingRecycleBuildingDataList;
};

}  // namespace tamwick
