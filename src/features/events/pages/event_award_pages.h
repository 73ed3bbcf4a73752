#pragma once

#include <vector>

#include "engine/scene/sequence.h"
#include "foundation/item_unit.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Text;

// Every level of the fair's game with its award, as the level table has them.
class UIPEventGameAwardList final : public UIModalPage {
public:
    void OnCreateChild() override;
    void SetUI();
    void OnClickModalBackground() override;

private:
    void OnShow() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    Ref<Node> m_NPC, m_BtnClose, m_ScorllList, m_Obj_Copy;
    std::vector<Ref<Node>> m_Rows;
};

// A stage of the fair reached: its awards count up, and a tap once the first count is done grants them all.
class UIPItemsInActiveLvUp final : public UIModalPage {
public:
    static constexpr float REVEAL_DELAY = 0.8f, REVEAL_HOLD = 1.5f, COUNT_DELAY = 1.5f, COUNT_STEP_TIME = 0.01f;

    static Ref<UIPItemsInActiveLvUp> ShowWithData(std::vector<ItemIDAndNumUnit> items, std::string_view tip);

    bool pCanClose() const { return m_CanClose; }
    void OnCreateChild() override;
    void OnClickModalBackground() override;

private:
    void OnShow() override;
    void OnHide() override;
    Sequence CorReveal();
    Sequence CorCount(Ref<Text> text, int count);

    Ref<Node> m_ItemsRoot, m_ItemForCopy;
    Ref<Text> m_TxtTip;
    std::vector<ItemIDAndNumUnit> m_Items;
    std::vector<Ref<Node>> m_ItemsTransform;
    bool m_CanClose = false;
};

}  // namespace tamwick
