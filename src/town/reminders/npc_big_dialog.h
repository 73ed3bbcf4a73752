#pragma once

#include "foundation/item_unit.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;

// One of the townsfolk asks for a building, or thanks the player for it with a gift.
class UIPNpcBigDialog final : public UIModalPage {
public:
    // The gift, from the opening of the thanks until they close.
    static inline ItemIDAndNumUnit m_BuildingCompleteItemAward;
    // Hands it over, if there is one.
    static void GrantPendingAward();

    // Fills a page that is shown.
    void SetUI(int leftNpcTipsStoreId, bool ifBeforeBuild);
    void NormalHide();
    void ClosePage() override { NormalHide(); }

private:
    void OnCreateChild() override;
    void OnShow() override;

    void ArrangeForm();
    void Leave();
    void GoToBuilding();

    Ref<Node> m_BtnOK, m_RectLittleBg, m_FinishTitle;
    Ref<Image> m_ImgBuildingIcon, m_AwardIcon, m_NowNPC;
    Ref<Text> m_TxtBuildingName, m_NpcSpeakText, m_AwardNum;
    int m_storeId = 0;
    bool m_IfBeforeBuild = true;
};

}  // namespace tamwick
