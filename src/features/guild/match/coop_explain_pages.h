#pragma once

#include <array>

#include "engine/base/math.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;

// The rules of the guild's match, eleven pages with five dots.
class UIPCoopActExplain final : public UIModalPage {
public:
    static constexpr int PAGES = 11;
    static constexpr int DOTS = 5;

    static void Open();

    void OnCreateChild() override;
    void RefreshUI(int page);
    void RefreshPageFlag();
    int pPageIdx() const { return m_PageIdx; }

private:
    void OnShow() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    Ref<Node> m_ImgClose, m_ImgPagePrev, m_ImgPageNext;
    std::array<Ref<Image>, DOTS> m_ImgPageFlagList;
    std::array<Ref<Node>, PAGES> m_RectPageList;
    int m_PageIdx = 0;
};

// What each guild rank allows: tasks a week and chests.
class UIPCoopActLvExplain final : public UIModalPage {
public:
    static void Open();

    void OnCreateChild() override;
    void ShowBoxList();

private:
    void OnShow() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    Ref<Node> m_BtnClose;
    std::array<Ref<Text>, 5> m_TaskNum, m_ChestNum;
};

// A finished week's marker on the season course: a tap shows that week's figures.
class UICoopActProgressTip final : public Component {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/UICell/UICoopActProgressTip";
    // The tip that opened last; the activity page closes it with the next touch.
    static inline Ref<UICoopActProgressTip> m_CoopProgressTip;

    static Ref<UICoopActProgressTip> Init(const Ref<Node>& marker, int weekIdx, Vec2 offset);
    static Ref<UICoopActProgressTip> Get(const Ref<Node>& marker);
    static Ref<UICoopActProgressTip> Clear(const Ref<Node>& marker);
    void DoInit(int weekIdx, Vec2 offset);
    static void HideOpen();
    void Hide();

private:
    void OnOpen();
    void OnDisable() override;

    Ref<Node> m_GoUICell;
    Vec2 m_OffSet{};
    int m_WeekIdx = 0;
};

}  // namespace tamwick
