#pragma once

#include <array>

#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;

// Shows the three mine tools at work on a small picture of the shaft, round and round, until the player taps it away
// (from six seconds on). Closing it opens the mine and hands over the player's first tools with the gift tip.
class UIPGuideMinePlay final : public UIModalPage {
public:
    static constexpr int CELLS = 28, COLUMNS = 7;
    static constexpr float CLOSABLE_AFTER = 6;

    // Used only by the clay variant, which nothing opens.
    static inline bool m_ClickConfirm = false;

    UIPGuideMinePlay() : UIModalPage(BackgroundTap::Ignored) {}

    static Ref<UIPGuideMinePlay> ShowWithToolGuide();
    static Ref<UIPGuideMinePlay> ShowWithClayGuide();
    void ResetStatus();
    void OnPointerClick();
    // The prompt says "anywhere": the dimmed town around the panel counts as the page.
    void OnClickModalBackground() override;

    bool pCanClose() const { return m_CanClose; }
    int pShownToolNum(int slot) const;
    float pCellAlpha(int cell) const;

private:
    void OnCreateChild() override;
    void OnShow() override;
    void OnHide() override;

    Ref<Node> Cell(int n) const { return m_Cells[n]; }
    Ref<Node> Anchor(int n) const;
    void SetOverlay(int cell, std::string_view overlay, bool on);
    void TintCell(int cell, bool white);
    void TintOverlay(int cell, std::string_view overlay, bool white);
    void SetCellAlpha(int cell, float alpha);
    void ApplyOutline(int outline);

    Sequence CorPlay();
    Sequence CorPlayDigClay();
    Sequence CorPrompt();
    Sequence CorMoveHand(Vec2 to, float seconds);
    Sequence CorPickUp(int slot);
    Sequence CorDrag(int slot, int anchor, float seconds);
    void Drop(int slot);
    void Burst(int cell, bool sound);
    Ref<Node> PopItem(int itemId, int cell);
    Sequence CorCollect(Ref<Node> item, int anchor);
    void MarkCells(std::initializer_list<int> cells);
    void Effect(std::string_view path, int cell);
    void MarkerTo(int cell);
    void HandInFront();
    void SwingSpade();

    Ref<Text> m_TxtTile;
    Ref<Node> m_TxtNext, m_ImgFlag, m_ImgNo, m_Bg;
    Ref<Image> m_ImgFinger;
    std::array<Ref<Node>, 3> m_ImgTool;
    std::array<int, 3> m_ToolNum{};
    std::array<Vec2, 3> m_ToolPos{};
    std::array<Ref<Node>, CELLS> m_Cells;
    bool m_ClayGuide = false;
    bool m_CanClose = false;
    Ref<Node> m_Swing;
};

}  // namespace tamwick
