#pragma once

#include <string>

#include "engine/core/ref.h"
#include "foundation/item_unit.h"

namespace tamwick {

class Building;
class Image;
class Node;
class Text;
struct StoreConfigUnit;

// The part of the HUD with the building editor's controls. It takes the price when a new building is set down.
class HudEditorBar {
public:
    // The controls of the full editor, which show while no building is lifted.
    void ShowEditingBottomBtns(bool notShowInvisionBuildingBtn = false);
    void HideEditingBottomBtns(bool notHideInvisionBuildingBtn = false, bool dontAnima = false);
    void RefreshShowOrHideBuildingBtnIcon();

    void OnClickEditorEntry();
    void OnEnterEditBuilding(const Ref<Building>& b, bool animateEditorBtnsParent);
    // A building was picked in the full editor.
    void OnLiftedByTap();
    void OnEditBuildingMove();
    void OnPageBuildingStoreClose();
    // A login closes whichever editor is open.
    void OnLoginGame();

    // Whether the price can be paid; with `isSpend` it is. When it cannot, the player is told what to do about it.
    bool UseItemToBuild(int needItemId, int needNum, bool isSpend);
    void ShowItemLackToGoToSystem(int itemId, int totalCnt);

    // Written by the store that the building comes from, as is the sprite of pPriceIcon.
    bool pIsCoopStoreBuy = false;
    std::string pCurBuildingPrice;

    Ref<Node> pEditorBtnsParent, pBtnEditorOk, pBtnEditorDel, pBtnEditorCancel, pPriceGroup;
    Ref<Node> pImgEditorTipTitle, pImgEditorSelectObjTip;
    Ref<Image> pPriceIcon;

protected:
    void Bind();

private:
    void OnClickBack();
    void OnClickHideBuildings();
    void OnClickOk();
    void OnClickDelete();
    void OnClickRecycle();
    void CancelEdit();
    // Back to the full editor, or else to the town.
    void FinishEdit(bool backToEditor, bool showTownButtons = true);
    bool BuyAndPlace(const StoreConfigUnit* row);
    bool PayAndPlace(ItemIDAndNumUnit price);
    bool OfferNextCopy(int configId);

    Ref<Node> m_BtnEditorRecycle, m_BtnEditorSell, m_BtnInvisionBuilding;
    Ref<Text> m_BuildingPrice, m_TxtEditBuildingTip;
    bool m_EditingBottomBtnsVisible = false;
};

}  // namespace tamwick
