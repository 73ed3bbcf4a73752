#pragma once

#include <optional>

#include "engine/tween/tween.h"
#include "ui/page/ui_component.h"

namespace tamwick {

// The store's strip of tabs: All, and one for each child label of a class. It rises from behind the list.
class UIStoreTabs final : public UIComponent {
public:
    static constexpr int AllTab = 0;

    // Carries a child label, or AllTab.
    Callback<int> onTabClicked;

    // Selects All.
    void Raise(int rootLabel, const std::vector<int>& childLabels);
    void Lower(bool atOnce);
    // False, and no tab is selected, when there is none for that label.
    bool Select(int childLabel);

    enum class End { Left, Right };
    void JumpTo(End end);
    // False while the last slide is still running.
    bool SlideTo(End end);

private:
    struct Tab {
        int label;
        Ref<Node> node;
    };

    void OnComponentInit() override;
    void AddTab(int label, const Ref<Node>& tab);
    Ref<Node> MakeTab(int rootLabel, int childLabel);
    float XAt(End end) const;
    Tween RestartMotion();

    std::vector<Tab> m_Tabs;
    std::optional<int> m_Selected;
    float m_RaisedY = 0;
    Tween m_Motion;
    Tween m_Slide;
};

}  // namespace tamwick
