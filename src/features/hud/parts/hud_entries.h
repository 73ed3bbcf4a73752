#pragma once

#include "engine/core/ref.h"

namespace tamwick {

class Image;
class Node;

// The part of the HUD with the buttons along the bottom edge, their red points and their ticks.
class HudEntries {
public:
    // These two also cover the side entries, the wonders and the guild chat. Each button keeps to its own unlock rule.
    void ShowAllBottomBtns(bool fromExitHouse = false);
    void HideAllBottomBtns(bool dontAnima = false);
    bool pBottomBtnsVisible() const { return m_Building.visible; }

    void ShowBtnBuildingEntry() { m_Building.Show(); }
    void ShowBtnEditorEntry() { m_Editor.Show(); }
    void ShowBtnFriendEntry() { m_Friend.Show(); }
    void ShowBtnOrderEntry() { m_Order.Show(); }
    void ShowBtnActEntry() { m_Act.Show(); }
    // These three hide the button while its feature is locked.
    void ShowBtnMyHouseEntry();
    void ShowBtnBoatOrderEntry();
    void ShowBtnTrainEntry();
    void HideBtnBuildingEntry(bool dontAnima = false) { m_Building.Hide(dontAnima); }
    void HideBtnEditorEntry(bool dontAnima = false) { m_Editor.Hide(dontAnima); }
    void HideBtnFriendEntry(bool dontAnima = false) { m_Friend.Hide(dontAnima); }
    void HideBtnOrderEntry(bool dontAnima = false) { m_Order.Hide(dontAnima); }
    void HideBtnActEntry(bool dontAnima = false) { m_Act.Hide(dontAnima); }
    void HideBtnMyHouseEntry(bool dontAnima = false) { m_House.Hide(dontAnima); }
    void HideBtnBoatOrderEntry(bool dontAnima = false) { m_Boat.Hide(dontAnima); }
    Ref<Node> pBtnBoatOrderEntry() const { return m_Boat.node; }
    void HideBtnTrainEntry(bool dontAnima = false) { m_Train.Hide(dontAnima); }

    // Only the friends' red point hides itself for a count below 1.
    void ShowFriendEntryRedPoint(int num);
    void HideFriendStoreEntryRedPoint();
    void ShowBuildingStoreEntryRedPoint(int num);
    void HideBuildingStoreEntryRedPoint();
    void ShowTrainEntryRedPoint(int num);
    void HideTrainEntryRedPoint();

    // The tick and the order centre's sign show while an order can be delivered.
    void RefreshBtnOrderEntryTick();
    void ShowBtnOrderEntryTick();
    void HideBtnOrderEntryTick();
    // On the train button.
    void ShowBtnAdvEntryTick();
    void HideBtnAdvEntryTick();
    // The hurry-up sign wins over the tick.
    void ShowBtnBoatOrderEntryTick();
    void ShowBtnBoatOrderEntryHurryup();
    void HideBtnBoatOrderEntryTick();

    Ref<Node> pBtnBuildingEntry() const { return m_Building.node; }
    Ref<Node> pBtnEditorEntry() const { return m_Editor.node; }
    Ref<Node> pBtnFriendEntry() const { return m_Friend.node; }
    Ref<Node> pBtnOrderEntry() const { return m_Order.node; }
    Ref<Node> pBtnMyHouse() const { return m_House.node; }

protected:
    void Bind();

private:
    struct Entry {
        Ref<Node> node;
        bool visible = true;

        void Show(bool unlocked = true);
        void Hide(bool dontAnima);
    };

    Entry m_Building, m_Editor, m_Friend, m_Order, m_House, m_Boat, m_Act, m_Train;
    Ref<Image> m_ImgBoatOrderBtnTick;
    bool m_BoatOrderEntryBtnHurryupVisible = false;
};

}  // namespace tamwick
