#pragma once

#include <array>

#include "ui/page/modal_page.h"

namespace tamwick {

class Text;
struct ThankMailUnit;

// The thank mails, one card at a time on a stack of three; a tap on the card shows the next, and Collect takes the
// hearts of them all. Opened from the town hall's mail bubble.
class UIPThankMail final : public UIModalPage {
public:
    void OnCreateChild() override;
    // New mail arrived while the page is open; it redraws once the stack stands still.
    void OnMailListUpdate();
    void RefreshHeartNumUI();
    void ShowMailList();
    Ref<Node> pBtnShow() const { return m_BtnShow; }
    Ref<Node> pBtnCollect() const { return m_BtnCollect; }

private:
    void OnShow() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> clicked) override;
    void ShowNextMail();
    void TurnCard();
    Sequence CorRedrawWhenStill();

    Ref<Node> m_ImgBg, m_BtnClose, m_ImgNoneMail, m_BtnCollect, m_BtnShow, m_MailList;
    Ref<Text> m_TxtHeartNum;
    // In drawing order from the front: the first is the card that shows the mail.
    std::array<Ref<Node>, 3> m_RectMail;
    int m_CurrMailIdx = 0;
    bool m_MailMoving = false;
    int m_ShownCards = 0;
};

}  // namespace tamwick
