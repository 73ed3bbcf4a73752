#pragma once

#include "features/expedition/expedition_unit.h"

namespace tamwick {

class Image;
class Text;

// The flag over an island at sea: its icon, name, time left and explore points. It follows the island on screen and
// shows only while the sea is.
class UIIslandFlag final : public Component {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/UICell/UIIslandFlag";

    static Ref<UIIslandFlag> Create(const Ref<Node>& root, const IslandPtr& island);

    // From 0.115 empty to 1 full.
    void SetProgress(float v);
    void SetName(std::string_view name);
    void SetTip(std::string_view text);
    // The station hides the whole flag while its island is selected.
    void SetVisible(bool visible);
    // Whether it shows as the sea is shown or not, apart from the station's hiding.
    bool pVisiable() const { return m_Visiable; }
    void UpdateUI();
    void DoDestroy();

    float pFill() const;
    std::string pTip() const;

private:
    void OnLateUpdate() override { UpdateUI(); }

    std::weak_ptr<Island> m_Island;
    Ref<Image> m_ImgProgress, m_ImgIcon;
    Ref<Text> m_TxtName, m_TxtTip;
    bool m_Visiable = true;
};

}  // namespace tamwick
