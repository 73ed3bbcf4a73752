#pragma once

#include <optional>
#include <vector>

#include "features/production/animals/slot_cell.h"
#include "ui/events/swipe_way.h"
#include "ui/page/modal_page.h"

namespace tamwick {

// What the pages of pens and hives share: a row of stalls to tap and swipe, the finish-now bubble under one of them,
// and the next stall for sale. It shows the selected building.
class SlotMenu : public UIModalPage {
public:
    // Counts one of a tutorial step's three actions; true at the last.
    static bool CountTutorialAction();

    const std::vector<Ref<SlotCell>>& pBoxUIList() const { return m_BoxUIList; }
    Ref<Node> pSpeedUpUI() const { return m_SpeedUpUI; }
    Ref<Node> pBoxListPanel() const { return m_BoxListPanel; }
    Ref<Node> pTitleUIRoot() const { return m_TitleUIRoot; }

    void OnCreateChild() override;

protected:
    // What tells one page from the other.
    struct Style {
        std::string_view cell;  // the names of templates, and of their copies
        std::string_view unlockButton;
        std::string_view chatterPrefix;   // of texts 1 to 3
        std::string_view greetingPrefix;  // of texts 1 and 2
        float minFullWidth;               // of the panel, once every stall is bought
        bool touchesCloseSpeedUp;
        bool oneLineAtATime;  // of chatter
    };

    explicit SlotMenu(const Style& style) : UIModalPage(BackgroundTap::ClosesUnlessGuided), m_Style(style) {}

    void OnShow() override;
    void OnHide() override;
    virtual Ref<SlotCell> AttachCell(const Ref<Node>& cell) const = 0;
    virtual std::string AnimalIcon() const = 0;
    virtual void OnSlotFed(int slot);

    const BuildingConfigUnit& Row() const;
    std::optional<int> SlotAt(Vec2 screenPos) const;
    void CloseSpeedUpUI() { DestroyAndForget(m_SpeedUpUI); }
    void CloseSpeedUpUIOnTouch();

    Ref<SlotProducer> m_Producer;

private:
    void LetGoOfProducer();
    void RefreshList();
    Ref<SlotCell> AddCell();
    void RefreshUnlockButton();
    void RefreshCell(int slot) const;
    void ReadyToUnlockSlot();
    bool UnlockCowSlot();

    void OnTap(PointerEvent& event);
    void OnBeginDrag(PointerEvent& event);
    void OnDrag(PointerEvent& event);
    void OnEndDrag();
    // False when the barn was full.
    bool Collect(int slot, bool bySwipe);
    void OnSlotCollected(int slot, ItemIDAndNumUnit goods, bool doubled);

    void OnTapProducing(int slot);
    void CreateSpeedUpUI(int slot);
    void OnSlotProgressed(int slot, float secondsLeft);
    void OnSlotFinished(int slot);
    void OnClickSpeedUp();
    void AskToFinish(int slot);

    Style m_Style;
    Ref<Node> m_BoxListPanel;
    Ref<Node> m_BoxContent;
    Ref<Node> m_TitleUIRoot;
    Ref<Node> m_BtnClose;
    Ref<Node> m_BtnUnlock;
    std::vector<Ref<SlotCell>> m_BoxUIList;

    bool m_BeginDrag = false;
    bool m_SwipeRefused = false;
    SwipeWay m_Swipe;
    Ref<Node> m_AnimalClickedTip;
    Ref<Node> m_SpeedUpUI;
    int m_CurSelectIdx = 0;
    Ref<UIPageCore> m_ConfirmPage;
};

}  // namespace tamwick
