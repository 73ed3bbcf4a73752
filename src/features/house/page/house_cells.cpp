// The cells of the editor's two lists. Only their templates name them.

#include "engine/canvas/recycling_list.h"
#include "engine/scene/settings.h"
#include "features/house/house_mgr.h"
#include "features/house/page/room_style.h"
#include "features/house/page/uip_my_house.h"
#include "guide_state/feature_guides.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// A picture, a name and a price.
class HouseCell : public ScrollCellDataUnit {
protected:
    virtual void OnClick(UIPMyHouse& page) = 0;

    // Looked up through the parents at each call, so a cell holds no reference to its panel.
    HouseListPanel& Panel() const { return *node().GetInParent<HouseListPanel>(); }

    template <class T>
    T& Part(std::string_view path) const {
        return *node().Child(path)->Get<T>();
    }

    // The price is written even for a ware that is not for sale; forSale only decides whether it
    // can be seen.
    void ShowWare(const HouseWare& ware, bool forSale) {
        Part<Image>("Icon").SetSprite(GameConfig::GetSprite(ware.m_Icon));
        Part<Text>("TxtName").SetText(ware.pName());
        node().Child("price")->SetActive(forSale);
        UIPMyHouse::WritePrice(ware, Part<Image>("price/ImgPrice"), Part<Text>("price/TxtNum"));
    }

    // The row this cell shows at present. Cells are reused while scrolling, so ScrollCellIndex
    // sets it anew and OnClick must read it at the time of the tap.
    int m_Idx = 0;

private:
    void OnCreate() override {
        EventClickListener::Get(NodeRef())->onPointerClick = {this, [this](PointerEvent&, Ref<Node>) { OnTap(); }};
    }

    void OnTap() {
        // A second tap, while the panel slides away, would drop what the first has picked.
        const Ref<UIPMyHouse> page = UISystem::GetVisibleUIPage<UIPMyHouse>();
        if (page && Panel().IsOpen()) OnClick(*page);
    }
};

// Furniture, for sale or in storage.
class UIMyHouseListCell final : public HouseCell {
    void ScrollCellIndex(int idx) override {
        m_Idx = idx;
        const FurnitureConfigUnit& row = Panel().FurnitureAt(idx);
        // Null outside the storage tab, which makes the cell show a price. A stored piece shows
        // its count instead, and no price.
        const FurnitureRecycleUnit* stack = Panel().ShowsStored() ? House().GetFurnitureRecycle(row.m_Id) : nullptr;
        ShowWare(row, !stack);
        node().Child("TxtRecycle")->SetActive(stack != nullptr);
        // The count below is read through stack, so wares for sale must stop here.
        if (!stack) return;
        Part<Text>("TxtRecycle").SetText(GameConfig::GetString("RecycleBuilding.Text1") + std::to_string(stack->m_Num));
    }

    void OnClick(UIPMyHouse& page) override {
        if (GuideHouseMgr::CLICK_BLOCK_TEMP) return;
        // Null when no piece could be created; the guide's two fields are set all the same.
        const Ref<Furniture> piece = page.PickFurniture(Panel().FurnitureAt(m_Idx), Panel().ShowsStored());
        GuideHouseMgr::FIRST_FURNITURE = piece;
        GuideHouseMgr::CLICK_CONFIRM = true;
    }
};

// A style of floor or wall.
class UIMyHouseTileCell final : public HouseCell {
    void ScrollCellIndex(int idx) override {
        constexpr Color kCurrentTint{0.7156f, 0.9528f, 0.1662f, 1};
        m_Idx = idx;
        const HouseTileConfigUnit& row = Panel().StyleAt(idx);
        const RoomStyle style{row.m_Type};
        // Shown() is what the room displays now, a preview included. A style can therefore be
        // current without being owned, and then carries both the selection mark and its price.
        const bool owned = style.Owns(row.m_Id), current = style.Shown() == row.m_Id;
        ShowWare(row, !owned);
        node().Child("TxtGot")->SetActive(owned);
        node().Child("ImgSelect")->SetActive(current);
        Part<Image>("ImgBG").SetColor(current ? kCurrentTint : Color::White());
    }

    // A tap only tries the style on. Paying and saving wait for the page's Confirm.
    void OnClick(UIPMyHouse& page) override { page.PreviewStyle(Panel().StyleAt(m_Idx)); }
};

TAMWICK_COMPONENT(UIMyHouseListCell);
TAMWICK_COMPONENT(UIMyHouseTileCell);

}  // namespace
}  // namespace tamwick
