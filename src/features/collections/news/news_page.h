#pragma once

#include <vector>

#include "engine/canvas/recycling_list.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class ScrollView;
class Text;
class UINewsCell;
struct NewsConfigUnit;

// The news: a list of articles, and one article read in full. The HUD's button that opens it is never shown.
class UIPNews final : public UIModalPage {
public:
    enum Page { List = 0, Detail = 1 };

    UIPNews() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    // The articles listed, and the cell that shows each.
    static inline std::vector<const NewsConfigUnit*> m_ShowingNewsConfigList;
    static inline std::vector<Ref<UINewsCell>> m_ShowingBtnRectTransformList;

    void OnCreateChild() override;
    void ShowList();
    // The list without an article; the article with one.
    void JumpPage(const NewsConfigUnit* news);
    int pPageNO() const { return m_PageNo; }
    void pPageNO(int page) { m_PageNo = page; }

private:
    void OnShow() override;
    void OnBack();

    int m_PageNo = List;
    Ref<RecyclingList> m_ScrollRectParent;
    Ref<ScrollView> m_ScrollRectChild;
    Ref<Text> m_TxtBigTitle, m_TxtDesc, m_Text1, m_Text2;
    Ref<Image> m_TitleIcon, m_BigIcon;
    Ref<Node> m_BtnAward, m_BtnClose, m_BtnBack, m_RectBtnArry;
};

// An article in the list.
class UINewsCell final : public ScrollCellDataUnit {
public:
    void ScrollCellIndex(int idx) override;
    void RefreshCell();

private:
    void OnCreate() override;
    void OnReadMore();

    int m_Idx = -1;
    const NewsConfigUnit* m_NewsConfigUnit = nullptr;
    Ref<Node> m_RectTopObj, m_RectNotTopObj, m_ImgGift, m_BtnKnow, m_BtnFB;
    Ref<Text> m_Title, m_TextTime, m_Text;
    Ref<Image> m_Icon;
};

}  // namespace tamwick
