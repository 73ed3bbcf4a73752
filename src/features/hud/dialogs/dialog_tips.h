#pragma once

#include "ui/page/modal_page.h"

namespace tamwick {

struct Sprite;

// One of the townsfolk presents a building. The opener makes the page, shows it and calls SetUI.
class UIPCommonDialogTips final : public UIModalPage {
public:
    UIPCommonDialogTips() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    void SetUI(const Sprite* icon, std::string_view title, std::string_view speech, std::string_view tips);
    void ClosePage() override;
    void OnCreateChild() override;

private:
    void OnShow() override;

    Ref<Node> m_NowNPC;
};

}  // namespace tamwick
