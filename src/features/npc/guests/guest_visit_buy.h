#pragma once

#include "foundation/item_unit.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;
class UIPConfirmDialog;

// The waiting guest's offer: its portrait and request, the coins and experience for the goods, and the chance of a
// gift. Accepting pays at once; a gift is credited with the deal, and the second panel only shows it.
class UIPGuestVisitBuy final : public UIModalPage {
public:
    // The shortfall question opened from this page, while it is open.
    static inline Ref<UIPConfirmDialog> m_PageConfirm;

    UIPGuestVisitBuy() : UIModalPage(BackgroundTap::Ignored) {}

    void OnCreateChild() override;
    void SetUI();
    void SetSpcialAwardUI();
    void OnSupplyComplete(const std::vector<ItemIDAndNumUnit>& missing, int diamondPrice);
    bool OnLongPressItemInfo(int itemId);
    void OnTick(float deltaTime) override;

private:
    void OnShow() override;
    void OnBeginAnimationHide() override;
    void OnHide() override;

    void OnPointerClick(Ref<Node> clicked);
    void CloseAndWait();
    void Accept();
    void CompleteDeal();
    void CollectSpecialAward();
    void ShowTimeLeft();

    Ref<Node> m_RectOrderUI, m_ImgBG, m_RectLittleBg, m_ImgNpcBody;
    Ref<Text> m_Time, m_NpcSpeakText, m_Title;
    Ref<Node> m_BtnRefuse, m_BtnWait, m_BtnAccept;
    Ref<Image> m_ImgNeedIcon, m_ImgAwardIcon, m_ImgAward2Icon, m_ImgHaveIcon;
    Ref<Text> m_TextNeedCnt, m_TextAwardCnt, m_TextAward2Cnt, m_TextHaveCnt, m_TextItemName;
    Ref<Node> m_RectSpecialAwardUI;
    Ref<Text> m_TextAwardName_Special, m_TextAwardCnt_Special;
    Ref<Image> m_ImgAwardIcon_Special;
    Ref<Node> m_BtnGet_Special;
    Ref<Image> m_NowNPC;

    int specialAwardIdTmp = 0;
    int specialAwardCntTmp = 0;
    std::vector<ItemIDAndNumUnit> itemNeedList;
    std::vector<ItemIDAndNumUnit> m_OwnerItems;
    float m_TickLeft = 0;
};

}  // namespace tamwick
