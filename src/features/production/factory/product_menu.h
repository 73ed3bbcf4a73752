#pragma once

#include <vector>

#include "engine/tween/tween.h"
#include "features/production/factory/normal_factory.h"
#include "foundation/item_unit.h"
#include "fx/effects/render_texture_ctrl.h"
#include "ui/events/swipe_way.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class ProductBoxUnit;
class ProductMachine;
class ProductShelf;
class Text;
class UIProductFinishUnit;

// The page of the selected factory: its machine and belt, live, with the shelf in front and the recipes below. The
// factory owns the state; the page shows it and turns gestures into calls on it.
class UIPProductMenu final : public UIModalPage {
public:
    UIPProductMenu() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    void OnCreateChild() override;

    // A recipe is dragged over the page: the first empty box previews it.
    void setBoxUnitUI(int goodsId);
    // The drag has ended. `ifAtOnce` says that the inputs have been paid for.
    void AddItemToBox(bool isSure, int goodsId, bool ifAtOnce);

    void SetBuyFinishBtnVisible(bool visible, bool isShowTween);
    void PlayLine(bool isplay);
    // Builds the boxes and the shelf anew from the factory.
    void RefreshList();
    int ReturnUnlockBoxCount() const;

    Ref<Building> pBuilding() const { return m_NormalFactory->pBuilding(); }
    Ref<NormalFactory> pNormalFactory() const { return m_NormalFactory; }
    bool IsSmelter() const;
    int pBoxCount() const { return static_cast<int>(boxUIList.size()); }
    // By rank.
    const std::vector<Ref<ProductBoxUnit>>& pBoxUIList() const { return boxUIList; }
    Ref<Node> pGoProductBG() const;
    Ref<ProductMachine> pMachine() const { return m_Machine; }
    Ref<Node> pBtnBuyFinish() const { return m_BtnBuyFinish; }
    Ref<Node> pRectTipsNode() const { return Child("TipsNode"); }
    Ref<Node> pTitleUIRoot() const { return Child("TitleUIRoot"); }
    Ref<Node> pFinBoxContent() const { return Child("FinishList/Viewport/Content"); }
    // What the player works with in the page's view of the factory, on the screen: the machine, its belt and each box
    // on it, as far as the view shows them.
    std::vector<Rect> WorkOnScreen() const;

private:
    // Showing and following the factory: product_menu.cpp
    void OnShow() override;
    void OnHide() override;
    void BuildScene();
    void TakeDownScene();
    void ShowRecipes();
    void RefreshBoxList();
    void RefreshFinishBoxList(int actionIdx);
    void RefreshUnlockButton();
    ItemIDAndNumUnit NextSlotPrice() const;
    void ShowTimeLeft(float seconds);
    void ShowStalled();
    void OnHeadFinished(int itemId, NormalFactory::Delivery delivery);
    void ProductBoxFinish();
    void MoveBoxesUp();
    void SetWorking(bool working);
    void ShowHeadProduct();
    Sequence CorShowHeadProduct(float delay);
    Sequence CorHideFinishFrame();

    // Gestures: product_menu_actions.cpp
    void ListenToGestures();
    Ref<ProductBoxUnit> FirstEmptyBox() const;
    bool HasInputsOrOffersThem(const RecipeConfigUnit& recipe);
    void OnLackItemsComplete(int diamondPrice);
    void SetDropIconInBox(const RecipeConfigUnit& recipe, const Ref<ProductBoxUnit>& boxUnit, bool ifBeginMove);
    Sequence CorBeginBoxMoving(float delaySail);
    void OnTap(PointerEvent& event);
    void OnBeginDrag(PointerEvent& event);
    void OnDrag(PointerEvent& event);
    void OnEndDrag();
    void Collect(const Ref<UIProductFinishUnit>& cell);
    void OnClickFinishNow();
    void OnAskSpeedComplete();
    void FinishNow();
    void ReadyToUnlockSlot();
    bool UnlockBoxSlot();
    void OnClickTechnology();

    // The technology star and the pointing arrow: product_menu_hints.cpp
    void ShowHints();
    void ShowTechnologyStar(int level, bool levelUpAble);
    void PointArrowAt(const Ref<Node>& target);
    void DismissShelfArrow();
    Sequence CorShowShelfArrow();
    Sequence CorShowTechnologyArrow();
    Sequence CorHideArrowCheck();
    Sequence CorLaterHideArrow(float delay);

    Ref<NormalFactory> m_NormalFactory;
    RenderTextureUnitPtr m_RenderTexture;
    Ref<ProductMachine> m_Machine;
    std::vector<Ref<ProductBoxUnit>> boxUIList;
    Ref<ProductShelf> m_Shelf;
    Ref<Image> m_ProductItemIcon;
    Ref<Text> m_ProductTime, m_TxtSpeedUpPrice;
    Ref<Node> m_BtnBuyFinish, m_BtnUnlock, m_StarObj, m_RectArrow;
    Tween m_ItemIconTween;
    SequenceHandle m_ProductReveal, m_FrameHide, m_BeltStart;

    bool m_BeginDrag = false;
    SwipeWay m_Swipe;
    // What the missing-items question is about.
    int m_ItemIdToProduce = 0;
    std::vector<ItemIDAndNumUnit> m_HasItems;
    int m_ShownPrice = 0;  // for the seconds rounded up, so it can be a step above the charge
    Ref<UIPageCore> m_ConfirmPage;
    bool m_IfBreakAskSpeed = false;  // the finish-now question is still about the present head
    bool m_IfShowArrow = false;
};

}  // namespace tamwick
