#pragma once

#include "features/house/house_config.h"
#include "ui/page/ui_component.h"

namespace tamwick {

class RecyclingList;

// The editor's panel of tabs, with its lists of furniture and of styles.
class HouseListPanel final : public UIComponent {
public:
    // Tab 1 lists all furniture, and tabs 2 to 5 that of the show types 1 to 4.
    enum Tab { NoTab = 0, AllFurniture = 1, Floors = 97, Walls = 98, Stored = 99 };

    void Open();
    void Close(bool dontAnima);
    // It may be open and folded away.
    bool IsOpen() const { return m_Open; }
    void ClickTab(int tabPage);
    void RefreshAllTileCells();

    bool ShowsStored() const { return m_ShowingLabel == Stored; }
    const FurnitureConfigUnit& FurnitureAt(int index) const { return *m_ShowingItemConfigList.at(index); }
    const HouseTileConfigUnit& StyleAt(int index) const { return *m_ShowingTileItemConfigList.at(index); }
    Ref<RecyclingList> pScrollRect() const { return m_ScrollRect; }

private:
    void OnComponentInit() override;
    void ToggleFold();
    void Unfold(bool unfolded, bool dontAnima);
    void FillLists();
    void MarkChosenTab();

    Ref<RecyclingList> m_ScrollRect, m_ScrollRectTile;
    Ref<Node> m_TagBtnsGroup, m_BtnLeftListHide;
    bool m_Open = false;
    bool m_IsLeftShow = true;
    int m_ShowingLabel = NoTab;
    std::vector<const FurnitureConfigUnit*> m_ShowingItemConfigList;
    std::vector<const HouseTileConfigUnit*> m_ShowingTileItemConfigList;
};

}  // namespace tamwick
