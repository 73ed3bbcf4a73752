#pragma once

#include <array>

#include "engine/tween/tween.h"
#include "features/expedition/expedition_unit.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;
class UIItemOdds;
class UIPConfirmDialog;

// Loading the boat for a voyage: its price, the four metal bars that can be dragged onto it for luck, and the odds
// of the four award slots as they stand with the bar on board. While visiting, the same page sends the help boat.
class UIPScienceLoad final : public UIModalPage {
public:
    static constexpr int TOOL_COUNT = 4;
    // How far from its place a bar must be dragged before it lies on the boat.
    static constexpr float DROP_DISTANCE = 50;

    static Ref<UIPScienceLoad> ShowWithData(bool sendHelp);
    static int GetMetalIdByIdx(int idx);
    static int GetMetalIdxById(int itemId);

    void OnCreateChild() override;
    void OnClickModalBackground() override;
    void RefreshOddsUI(int metalItemId);
    void RefreshToolNum();
    void PlayFingerGuide();
    void StopFingerGuide();
    void OnItemLackOk(const std::vector<ItemIDAndNumUnit>& items, int diamonds);

    int pLoadedMetalId() const { return m_DragingEndToolId; }
    bool pFingerPlaying() const { return m_FingerPlaying; }
    Ref<Node> pTool(int idx) const { return m_ImgMetalItem[idx]; }
    Ref<Node> pMetalSlot() const { return m_ImgMetal; }
    Ref<UIItemOdds> pOdds(int idx) const { return m_ItemOdds[idx]; }
    bool m_IsSendHelp = false;

private:
    void OnShow() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    IslandPtr TargetIsland() const;
    void HelpVisitedVoyage();
    Vec2 GetTool0PosByMetalId(int itemId) const;
    void ShowSlot(int itemId);
    void Pulse(const Ref<Node>& node);
    void OnToolDown(PointerEvent& event, Ref<Node> go);
    void OnToolBeginDrag(PointerEvent& event, Ref<Node> go);
    void OnToolDrag(PointerEvent& event, Ref<Node> go);
    void OnToolUp(PointerEvent& event, Ref<Node> go);
    void OnSlotDrag(PointerEvent& event, Ref<Node> go);
    void OnSlotUp(PointerEvent& event, Ref<Node> go);
    Sequence CorFinger();

    Ref<Node> m_ImgFinger, m_ImgClose, m_BtnOK, m_ImgMetal;
    Ref<Image> m_ImgNeedItem;
    Ref<Text> m_TxtNeedNum;
    std::array<Ref<UIItemOdds>, 4> m_ItemOdds;
    std::array<Ref<Node>, 4> m_ImgMetalItem;
    std::array<Ref<Text>, 4> m_TxtMetalNum;
    std::array<Vec2, 4> m_MetalPos0{};
    Vec2 m_MetalLoadPos{0};
    bool m_FingerPlaying = false;
    SequenceHandle m_Finger;
    Ref<UIPConfirmDialog> m_PageItemLack;
    int m_PrevEquipToolId = 0, m_DragingToolId = 0, m_DragingEndToolId = 0, m_LackMetalId = 0;
    Ref<Node> m_DragingIcon;
    Vec2 m_DragingIconOffset{0};
    Tween m_SequencePick;
};

}  // namespace tamwick
