#pragma once

#include <string>
#include <vector>

#include "engine/canvas/recycling_list.h"
#include "foundation/item_unit.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;
struct ItemConfigUnit;
struct Sprite;

// Where a member picks the one kind of item to ask the guild for: crops, animal goods or products, those the player
// holds fewest of first.
class UIPRequestItemCoopChat final : public UIModalPage {
public:
    // Per row of the tab shown: the item with the count held when the tab was built, and its row.
    static inline std::vector<ItemIDAndNumUnit> m_ShowingItemList;
    static inline std::vector<const ItemConfigUnit*> m_ShowingItemConfigList;

    UIPRequestItemCoopChat() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    void ClickTab(int tab);
    void SetCurSelectItem(const ItemConfigUnit* item, const Sprite* sprite);
    int pShowingLabel() const { return m_ShowingLabel; }
    const ItemConfigUnit* pSelectItemConfig() const { return m_SelectItemConfig; }

    void OnCreateChild() override;

private:
    void OnShow() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void Request();

    int m_ShowingLabel = 1;
    const ItemConfigUnit* m_SelectItemConfig = nullptr;
    // The request button answers only once an item is chosen.
    bool m_CanRequest = false;
    std::vector<Ref<Node>> m_AllAdroningBtnList;
    Ref<RecyclingList> m_ScrollRect;
    Ref<Text> m_RequestItemCnt, m_ItemName, m_SearchTip, m_RemainHireTi;
    Ref<Image> m_ItemIcon;
    Ref<Node> m_BtnClose, m_BtnSearch;
};

// One item of the request page.
class UIRequestItemCell final : public ScrollCellDataUnit {
public:
    void ScrollCellIndex(int idx) override;
    int pIdx() const { return m_Idx; }

private:
    void OnCreate() override;
    int m_Idx = -1;
};

// The short note that a member gave the player something for a request. Gifts wait in turn and are shown one by
// one: three seconds for one alone, less while others wait.
class UIPCooItemResponseTip final : public UIPageCore {
public:
    struct DataUnit {
        int m_HeadIcon = 0;
        uint32_t m_Lvl = 0;
        std::string m_Name;
        int m_ItemId = 0;
        int m_ItemNum = 0;
    };

    static constexpr float SHOW_ALONE = 3.0f, SHOW_WHILE_OTHERS_WAIT = 1.8f, GAP = 0.5f;

    static inline std::vector<DataUnit> m_TipList;
    static inline bool m_Showing = false;

    static void ShowWithData(int headIcon, uint32_t lvl, const std::string& name, int itemId, int itemNum);
    static void CheckAndShow();
    // Forgets the queue, for a new login.
    static void Clear();

    void ShowWithData(const DataUnit& data);

private:
    void OnShow() override;
    void OnHide() override;
};

}  // namespace tamwick
