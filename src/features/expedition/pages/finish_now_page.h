#pragma once

#include <array>

#include "features/expedition/expedition_unit.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;
class UIItemOdds;
class UIPConfirmDialog;

// A boat that is still out: where it went, its four award odds, the time left and the price of finishing now.
class UIPExpeditionFinishNow final : public UIModalPage {
public:
    static Ref<UIPExpeditionFinishNow> ShowWithData(ExpeditionBoat& boat, bool helpBoat);

    void OnCreateChild() override;
    void OnClickModalBackground() override;
    void OnUpdateBoatTime(float seconds);
    int pDiamondNum() const { return m_DiamondNum; }
    int pDiamondTime() const { return m_DiamondTime; }

private:
    void OnShow() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void OnFinishYes();
    void CloseAndDeselect();

    Ref<Node> m_BtnClose, m_BtnFinish;
    std::array<Ref<UIItemOdds>, 4> m_ItemOdds;
    Ref<Text> m_TxtTitle, m_TxtTitle2, m_TxtTime, m_TxtDiamond;
    Ref<Image> m_ImgIsland;
    Ref<UIPConfirmDialog> m_PageDiamondConfirm;
    bool m_IsHelpBoat = false;
    int m_DiamondTime = 0;
    int m_DiamondNum = 0;
};

}  // namespace tamwick
