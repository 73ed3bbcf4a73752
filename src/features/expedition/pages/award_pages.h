#pragma once

#include <array>
#include <vector>

#include "features/expedition/expedition_unit.h"
#include "ui/events/swipe_way.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;

// One cell of the award page: a normal slot (1 to 3) or the chest (0).
struct ExpeditionAwardUI {
    int m_Idx = 0;
    Ref<Node> m_ImgRoot;
    Ref<Image> m_ImgItem;
    Ref<Text> m_TxtNum;
    // What the cell still offers; none once it is taken.
    std::optional<ItemIDAndNumUnit> m_Item;
    bool Offers() const { return m_Item && m_Item->m_ItemId > 0; }
};

// What a boat brought home: three normal cells and the chest, taken by a tap or by one swipe across them. Everything
// that is taken is the player's at once; the boat goes home when nothing is left.
class UIPCollectExpeditionAward final : public UIModalPage {
public:
    static constexpr float CHEST_LAST_HIDE_DELAY = 2;

    // The finish award comes first, on a page of its own. A boat with nothing left to take goes home.
    static void ShowWithData(ExpeditionBoat& boat, bool helpAward);

    void OnCreateChild() override;
    const ExpeditionAwardUI& pCell(int idx) const { return idx == 0 ? m_ExpChestAwardUI : m_ExpNormalAwardUI[idx - 1]; }

private:
    void OnShow() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void OnCellDown(PointerEvent& event, Ref<Node> go);
    void OnBeginDrag(PointerEvent& event, Ref<Node> go);
    void OnDragCells(PointerEvent& event, Ref<Node> go);
    void OnEndDrag(PointerEvent& event, Ref<Node> go);
    // Gives the cell's item; false when the barn has no room, after telling the player.
    bool TakeNormal(ExpeditionAwardUI& cell, bool playSound);
    bool TakeChest();
    void BarnFull(const Ref<Node>& over, bool sound);
    void OnCollect(bool chest);

    // The boat is looked up each time: a new login replaces the record.
    ExpeditionBoat* Boat() const;
    bool m_HelpAward = false;
    std::array<ExpeditionAwardUI, 3> m_ExpNormalAwardUI;
    ExpeditionAwardUI m_ExpChestAwardUI;
    Ref<Node> m_BtnClose;
    int m_BarnFullTipCnt = 0;
    SwipeWay m_Swipe;
    bool m_BeginDrag = false;
    static inline int m_DelayRefreshBoatAwardUITip = -1;
};

// The row of items of a finish award, used by the award's own page and by its preview.
class AwardRow {
public:
    void Bind(UIComponent& page, std::string_view modelPath);
    void Fill(const std::vector<ItemIDAndNumUnit>& items);
    const std::vector<Ref<Node>>& pIcons() const { return m_Icons; }

private:
    Ref<Node> m_ImgItem;
    std::vector<Ref<Node>> m_Icons;
};

// The finish award of a voyage that brought its island down, taken all at once.
class UIPCollectExpeditionBigAward final : public UIModalPage {
public:
    static void ShowWithData(ExpeditionBoat& boat);

    UIPCollectExpeditionBigAward() : UIModalPage(BackgroundTap::Ignored) {}
    void OnCreateChild() override;

private:
    void OnShow() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void Take();

    std::vector<ItemIDAndNumUnit> m_ItemList;
    AwardRow m_Row;
    Ref<Node> m_ImgClose, m_BtnGet, m_NPC;
};

// What bringing the selected island down may give: a preview, drawn when the island turned up.
class UIPHuntDefeatBonusNPCTips final : public UIModalPage {
public:
    static Ref<UIPHuntDefeatBonusNPCTips> ShowWithData(const std::vector<ItemIDAndNumUnit>& items);

    void OnCreateChild() override;

private:
    void OnShow() override;
    void OnHide() override;

    std::vector<ItemIDAndNumUnit> m_ItemList;
    AwardRow m_Row;
};

}  // namespace tamwick
