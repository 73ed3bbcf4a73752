#pragma once

#include <array>

#include "ui/page/modal_page.h"

namespace tamwick {

class GivingTree;
class Image;
class Text;

// Shows while the town is in the giving tree's mode, with the button that leaves it.
class UIPGivingTreeView final : public UIPageCore {
public:
    void OnCreateChild() override;
    // Shows the page for that tree. The tree's mode opens the page itself, so nothing calls this yet.
    static Ref<UIPGivingTreeView> ShowWithData(const Ref<GivingTree>& tree);

private:
    void OnHide() override;
    Ref<Node> m_BtnBack;
    Ref<GivingTree> m_GivingTree;
};

// What the next level of the tree brings: shorter growing, more kinds of fruit, more fruit.
class UIPGivingTreeInfo final : public UIModalPage {
public:
    void OnCreateChild() override;
    void SetUI(int lv, float fillAmount, const std::string& progressText, float reduceTime, int addType, int addCount);

    std::array<Ref<Node>, 3> m_RectTerm;
    Ref<Node> m_RectProgress;

private:
    std::array<Ref<Image>, 3> m_Icon;
    std::array<Ref<Text>, 3> m_ParamText;
    Ref<Text> m_TextCurLv, m_TextProgress, m_TextNextLv;
    Ref<Image> m_ImgProgress;
};

}  // namespace tamwick
