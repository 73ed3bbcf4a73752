#pragma once

#include <array>

#include "foundation/item_unit.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;

// The guide's gift of the first mine tools: the tools the player holds are shown arriving, and fly to the HUD when the
// tip is tapped away, from a second after it opened.
class UIPMineFirstGiveToolNPCTips final : public UIModalPage {
public:
    static constexpr float CLOSABLE_AFTER = 1;

    UIPMineFirstGiveToolNPCTips() : UIModalPage(BackgroundTap::Ignored) {}

    // Opens only when one of the counts is above 0. The tools are the player's again at once; the tip only shows
    // them arriving, so that nothing is lost if it is never closed.
    static Ref<UIPMineFirstGiveToolNPCTips> ShowWithData(ItemIDAndNumUnit tool1, ItemIDAndNumUnit tool2,
                                                         ItemIDAndNumUnit tool3);
    void ClosePageAndGetItems();
    void OnClickModalBackground() override;
    void ClosePage() override { ClosePageAndGetItems(); }
    bool pCanClosePage() const { return m_CanClosePage; }

private:
    void OnCreateChild() override;
    void OnShow() override;

    std::array<Ref<Image>, 3> m_ImgItem;
    std::array<Ref<Text>, 3> m_TxtNum;
    std::array<ItemIDAndNumUnit, 3> m_Tools;
    bool m_CanClosePage = false;
};

}  // namespace tamwick
