#pragma once

#include <array>
#include <vector>

#include "engine/canvas/recycling_list.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;
class UICollectionShelf;
struct CollectionConfigUnit;

// The exhibition hall's page: a tab for each kind of set, a shelf for each set, and the stars earned of all.
class UIPCollection final : public UIModalPage {
public:
    static constexpr int TAB_COUNT = 3;
    static constexpr float m_TabSelectOrDeselectPlayTime = 0.25f;

    UIPCollection() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    // The tab shown, and its sets with the shelf that shows each, or none.
    static inline int m_ShowingLabel = 0;
    static inline std::vector<const CollectionConfigUnit*> m_CollectionConfigList;
    static inline std::vector<Ref<UICollectionShelf>> m_ShelfList;

    void OnCreateChild() override;
    void ClickTab(int tab);
    // The new-piece dots of the tabs.
    void SetRedPoint();
    void RefreshStarCnt();
    // A star's glow turns and fades in, then out again.
    void PlayCurStar(const Ref<Node>& glow);
    Ref<RecyclingList> pScrollRect() const { return m_ScrollRect; }
    Ref<Node> pTab(int tab) const { return m_AllAdroningBtnList.at(tab - 1); }
    int TabPointCount(int tab) const { return m_TabPointCnt.at(tab - 1); }

private:
    void OnShow() override;
    void OnHide() override;
    void RefreshShelves();
    Sequence CorStarGlow(Ref<Node> glow);

    Ref<RecyclingList> m_ScrollRect;
    Ref<Text> m_TextStarCnt;
    std::array<Ref<Node>, TAB_COUNT> m_AllAdroningBtnList;
    std::array<Ref<Node>, TAB_COUNT> m_RectRedPoint;
    std::array<int, TAB_COUNT> m_TabPointCnt{};
};

// A piece's place on a shelf: its stand, the piece, how many are held, and a dot while it is new.
class UICollectionItem final : public Component {
public:
    Ref<Image> m_ImgStage, m_ImgBG, m_ImgWire, m_ImgShadow, m_ImgIcon;
    Ref<Text> m_TxtNum;
    Ref<Node> m_RectBracket, m_RedPointGO;
    Ref<Node> m_Unknown;  // a question mark on the stand of a piece not held

private:
    void OnCreate() override;
};

// One set on its shelf: its five pieces on their stands, its stars, and the next reward to take.
class UICollectionShelf final : public ScrollCellDataUnit {
public:
    static constexpr int PLACE_COUNT = 5;

    void ScrollCellIndex(int idx) override;
    void SetShelfUI(bool playStarAnimation);
    // Places a piece on its stand, by its id and the tab.
    void SetUnit(int itemId, int place, bool held);
    const CollectionConfigUnit* pCollectionConfig() const { return m_CollectionConfig; }
    Ref<Node> pImgBan() const { return m_ImgBan; }
    Ref<Node> pBtnGet() const { return m_BtnGet; }
    Ref<Node> pItem(int place) const { return m_UIItems.at(place - 1)->NodeRef(); }

private:
    void OnCreate() override;
    void OnGetReward();
    void OnClickBan();
    void OnClickItem(int place);
    Ref<UIPCollection> Page() const;

    int m_Idx = -1;
    const CollectionConfigUnit* m_CollectionConfig = nullptr;
    Ref<Text> m_TextRewardCnt, m_ShelfName;
    Ref<Image> m_RewardIcon;
    Ref<Node> m_BtnGet, m_ImgBan, m_RectRewardCnt, m_RectFinshBan;
    std::array<Ref<Node>, 3> m_Stars, m_StarLights;
    std::array<Ref<Image>, 4> m_ImgBG;
    std::array<Ref<UICollectionItem>, PLACE_COUNT> m_UIItems;
};

}  // namespace tamwick
