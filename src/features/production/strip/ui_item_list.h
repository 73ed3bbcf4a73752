#pragma once

#include <vector>

#include "features/production/strip/item_tips.h"
#include "ui/page/page_core.h"

namespace tamwick {

class Image;
class ScrollView;
class UIItemUnit;

enum class EItemListType { None, Sow, Harvest, Water, Breed, Product, Axe };

// What a page that has borrowed the strip hears of the dragging.
struct StripHost {
    Action pressed;
    // The icon moves outside the strip.
    Callback<int /*itemId*/, Vec2 /*screenPos*/> hovered;
    // `isSure` is false when it was dropped back on the strip, or the drag was cancelled.
    Callback<bool /*isSure*/, int /*itemId*/> dropped;
};

// The bar at the bottom of the screen from which seeds, tools, food and recipes are dragged. There is one, which lives
// under the HUD and is lent to the pen and factory pages.
class UIItemList final : public UIPageCore {
public:
    // The strip while it is shown.
    static inline Ref<UIItemList> instance;
    // The entry under the finger, from its press to its release.
    static inline Ref<UIItemUnit> pDragItemUnit;

    static bool pListVisible() { return static_cast<bool>(instance); }
    static bool pBeginDragItem() { return static_cast<bool>(pDragItemUnit); }
    // Made at first use.
    static Ref<UIItemList> Get();
    static void HideIfShown();
    // Ends a press or drag without a drop, as when the game is paused.
    static void CancelDrag();

    // The HUD says once where the strip lives.
    void SetMainPage(const Ref<Node>& parent);
    // From a page's OnShow: moves the strip under `parent`, fills it, and slides it in 0.2 s later.
    void LendTo(const Ref<Node>& parent, const std::vector<int>& ids, EItemListType type, StripHost host);
    // From that page's OnHide: hides the strip at once and takes it back.
    void SetParentToMainPage();

    void ShowItemListByNoRepeatRefresh(const std::vector<int>& ids, EItemListType type);
    // False when the entries were kept, as seeds and tools are while the strip stays open.
    bool RefreshItemPanel(const std::vector<int>& ids, EItemListType type);
    void ShowItemPanel();
    void HideItemPanel();
    // Writes the player's stock on the entry and on the dragged food.
    void RefrashItemTips_Breed(int itemId);

    // The tutorial draws the eye to the first entry, from the moment the strip shows.
    void BreatheFirstEntry();
    void StopBreathing();
    // None while the list is empty.
    Ref<Node> FirstEntry() const;

    bool pChildListShow() const { return m_ChildListShow; }
    Ref<Node> p_ItemsPanel() const { return m_ItemsPanel; }
    Ref<ScrollView> p_ScrollListItems() const { return m_ScrollListItems; }
    Ref<Image> pDragIcon() const { return m_DragIcon; }
    ItemTips& Tips() { return m_Tips; }
    const StripHost& Host() const { return m_Host; }
    // Out of the way, below the screen, while a drag works on the town.
    void ParkPanel(bool parked);

    void OnCreateChild() override;
    void OnTick(float deltaTime) override;

private:
    void OnShow() override;
    void OnHide() override;
    void FitPanel();
    void ScrollToStart();

    Ref<Node> m_MainPage;
    StripHost m_Host;
    Ref<Node> m_ItemsPanel;
    Ref<ScrollView> m_ScrollListItems;
    Ref<Node> m_RectListContent;
    Ref<Node> m_ImgLeftArrow;
    Ref<Node> m_ImgRightArrow;
    Ref<Image> m_DragIcon;
    ItemTips m_Tips;

    bool m_ChildListShow = false;
    EItemListType m_PreListType = EItemListType::None;
    int itemListCount = 0;
    int m_LaterShowTimer = 0;
    int m_ScrollTimer = 0;
};

}  // namespace tamwick
