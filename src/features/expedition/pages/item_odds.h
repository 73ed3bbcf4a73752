#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/sequence.h"

namespace tamwick {

class Image;
struct ItemConfigUnit;

// An award slot's item with a bar that grows to its chance, red to green (blue to pink for the special colour), and
// a bubble with the item's name, a word for the chance and the owned count while the icon is held.
class UIItemOdds final : public Component {
public:
    static constexpr float ANIMATION_TIME = 1.2f;

    void SetItem(int itemId);
    void ToOdds(float odds, bool specialColor = false);
    void SetZeroOddsDesc(std::string text) { m_ZeroOddsDesc = std::move(text); }
    void HideHaveTip() { m_HideHaveTip = true; }
    void OnRootHide() { CloseBubble(); }

    float pOdds() const { return m_Odds; }
    float pTarget() const { return m_Target; }
    bool pSpecialColor() const { return m_SpecialColor; }
    const ItemConfigUnit* pItemConfig() const { return m_ItemConfig; }
    // The word the bubble shows for the chance the bar shows.
    std::string OddsWord() const;

private:
    void OnCreate() override;
    void OnDisable() override { CloseBubble(); }
    // On the icon, which takes the touches.
    void OnIconDown();
    void Bind();
    void RefreshColor();
    void CloseBubble();
    Sequence CorToOdds(float from, float to);

    Ref<Image> m_ImgOdds, m_ImgIcon;
    Ref<Node> m_GoUICell;
    SequenceHandle m_Animation;
    float m_Odds = 0;
    float m_Target = 0;
    std::string m_ZeroOddsDesc;
    const ItemConfigUnit* m_ItemConfig = nullptr;
    bool m_SpecialColor = false;
    bool m_HideHaveTip = false;
};

}  // namespace tamwick
