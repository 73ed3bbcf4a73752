#pragma once

#include <vector>

#include "engine/canvas/recycling_list.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;
struct TrialStoreConfigUnit;
class UICoopActiveStoreCell;

// The guild store: kits and diamonds that come at once, and buildings that go to the editor and are paid when
// placed, all for guild coins.
class UIPCoopActiveStore final : public UIModalPage {
public:
    UIPCoopActiveStore() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    // The goods on sale, and the cell that shows each one, if it is drawn.
    static inline std::vector<const TrialStoreConfigUnit*> m_TrialStoreConfigList;
    static inline std::vector<Ref<UICoopActiveStoreCell>> m_ShowingCellList;

    static void Open();

    Ref<RecyclingList> pScrollRect() const { return m_ScrollRect; }

    void OnCreateChild() override;
    void RefreshBottomInfo();
    void ShowList();
    // Hands a building over to the editor; the store and the match pages make room for it.
    void OnClickStoreItem(const TrialStoreConfigUnit& goods, const Image& priceIcon, const Text& priceText);

private:
    void OnShow() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    Ref<RecyclingList> m_ScrollRect;
    Ref<Node> m_BtnClose, m_BtnQuestion;
    Ref<Image> m_ImgCoopIcon;
    Ref<Text> m_TxtCoopLv, m_TxtTime, m_TxtCoopCoin;
};

// One good of the store.
class UICoopActiveStoreCell final : public ScrollCellDataUnit {
public:
    // The building picked last in the store, 0 for none. The town's editor charges it when it is placed.
    static inline int m_LastClickStoreGoodsId = 0;

    int pIdx() const { return m_Idx; }

    void OnCreate() override;
    void ScrollCellIndex(int idx) override;
    void SetCellUI();
    void OnClick();

private:
    int m_Idx = 0;
    const TrialStoreConfigUnit* m_TrialStoreConfigUnit = nullptr;
    Ref<Text> m_TextItemName, m_TextItemNum, m_TextPrice;
    Ref<Image> m_ImgIcon, m_ImgPriceIcon;
};

}  // namespace tamwick
