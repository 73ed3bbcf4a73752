#pragma once

#include <array>
#include <optional>

#include "ui/page/modal_page.h"

namespace tamwick {

struct GroupAwardUI;
class Text;

// Over the boat page: the question before sending, with the tiers earned, or the help text.
class UIPBoatOrderNPCTips final : public UIModalPage {
public:
    static void ShowWithData(const std::array<GroupAwardUI, 3>* awardUI);
    static void ShowWithHelp();

    bool pWithHelp() const { return m_WithHelp; }

    void OnCreateChild() override;
    void OnClickModalBackground() override;

private:
    void OnShow() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    Ref<Node> m_BtnSend, m_BtnClose, m_AllGroupAwardRoot, m_TxtHelp;
    std::array<Ref<Node>, 3> m_GroupAwardRoot;
    Ref<Text> m_TxtLeftTip, m_TxtTile;
    // The boat page's tier flags, copied when the question shows; none for the help text.
    std::optional<std::array<Ref<Node>, 3>> m_AwardUIFromMainPage;
    std::array<Ref<Node>, 3> m_GroupAwardUIGO;
    bool m_WithHelp = false;
};

}  // namespace tamwick
