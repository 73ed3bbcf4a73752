#pragma once

#include "features/house/page/house_joystick.h"
#include "features/house/page/house_list_panel.h"
#include "ui/page/page_core.h"

namespace tamwick {

class Furniture;
class HouseTestBar;
class Image;
class Text;
struct RoomStyle;

// The page over the house: the ways out, the joystick, and the editor's panels. It does the charging.
class UIPMyHouse final : public UIPageCore, public HouseJoystick {
public:
    void OnCreateChild() override;

    // What the manager's states show.
    void ShowForAllHouse();
    void ShowForRoom();
    // The editor's buttons come up in place of the list, or after a long press in place of the bottom buttons.
    void ShowEditorPanel(bool afterLongPress);
    void ShowButtonsForPiece(bool placed);
    void SelectFloorWall();

    void ShowBtnHome() { m_BtnHome.Show(); }
    void ShowBtnEditorEntry() { m_BtnEditorEntry.Show(); }
    void ShowBtnBack() { m_BtnBack.Show(); }
    void HideBtnHome(bool dontAnima = false) { m_BtnHome.Hide(dontAnima); }
    void HideBtnEditorEntry(bool dontAnima = false) { m_BtnEditorEntry.Hide(dontAnima); }
    void HideBtnBack(bool dontAnima = false) { m_BtnBack.Hide(dontAnima); }
    // These two also cover the HUD's friends button.
    void ShowAllBottomBtns();
    void HideAllBottomBtns(bool dontAnima = false);
    // The list panel, with the editor's own way out.
    void ShowEditingBottomBtns();
    void HideEditingBottomBtns(bool dontAnima = false);
    void OnModalPageShow() { HideBtnHome(); }
    void OnModalPageHide();

    void OnClickEnterEditState();
    // For the cells. The first gives the new piece, if there was a place for it.
    Ref<Furniture> PickFurniture(const FurnitureConfigUnit& row, bool fromRecycle);
    void PreviewStyle(const HouseTileConfigUnit& row);
    static void WritePrice(const HouseWare& ware, Image& icon, Text& number);

    // The style that the room had before the one now previewed; 0 without a preview.
    int pCurOldFloorId = 0;
    int pCurOldWallId = 0;
    bool IsPreviewing() const { return pCurOldFloorId != 0 || pCurOldWallId != 0; }
    void ForgetPreview() { pCurOldFloorId = pCurOldWallId = 0; }

    // For the guide.
    Ref<Node> pPosGuideDragFrom() const { return Child("PosGuideDragFrom"); }
    Ref<Node> pPosGuideDragTo() const { return Child("PosGuideDragTo"); }
    Ref<Node> pBtnEditorEntry() const { return m_BtnEditorEntry.node; }
    Ref<Node> pBtnEditorOk() const { return m_BtnEditorOk; }
    Ref<Text> pBuildingPrice() const { return m_BuildingPrice; }
    Ref<Node> pImgEditorSelectObjTip() const { return m_ListPanel->NodeRef(); }
    Ref<RecyclingList> pScrollRect() const { return m_ListPanel->pScrollRect(); }

private:
    struct BottomButton {
        Ref<Node> node;
        bool visible = false;

        void Show();
        void Hide(bool dontAnima);
    };

    void OnShow() override;
    void OnHide() override;
    // Clicks count only while the page is visible, and those on a bottom button only while the guide allows them.
    Ref<Node> OnButton(std::string_view path, std::function<void()> action);
    Ref<Node> OnBottomButton(std::string_view path, std::function<void()> action);

    void BackToAllRooms();
    void ShowPrice(const HouseWare& ware);
    void HideEditorPanel();
    void LeaveEditor();
    void BackToList();
    void FinishEdit();

    void Cancel();
    void Confirm();
    void ConfirmStyle(RoomStyle style, int oldId);
    void ConfirmPiece();
    void BuyPiece(const FurnitureConfigUnit& row);
    void Remove(bool recycle);

    BottomButton m_BtnHome, m_BtnBack, m_BtnEditorEntry;
    Ref<Node> m_AllViewTip, m_ImgEditorTipTitle, m_EditorBtnsParent;
    Ref<Node> m_BtnEditorOk, m_BtnEditorRecycle, m_BtnEditorDel, m_BtnEditorRotate;
    Ref<Node> m_PriceGroup, m_TxtEditRecycleBuildingTip;
    Ref<Text> m_BuildingPrice;
    Ref<Image> m_PriceIcon;
    Ref<HouseListPanel> m_ListPanel;
    Ref<HouseTestBar> m_TopPanel;
    bool m_IsTestNew = false;  // the selected piece came from the test bar
};

}  // namespace tamwick
