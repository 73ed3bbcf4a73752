#pragma once

#include <array>
#include <vector>

#include "ui/page/modal_page.h"

namespace tamwick {

class Graphic;
class Image;
class Text;
struct FishConfigUnit;

// The fish book: two facing pages, one fish each, in the order of the fish table. A caught fish shows its picture,
// best weight and medal and the baits it likes; one not caught yet is a question mark.
class UIPFishBook final : public UIModalPage {
public:
    static inline int m_PageIdx = 0;

    UIPFishBook() : UIModalPage(BackgroundTap::Closes) {}
    void OnCreateChild() override;
    void RefreshUI(int pageIdx);
    void RefreshPageFlag();
    int pEntryCount() const { return static_cast<int>(m_BookConfigList.size()); }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    struct PageSide {
        Ref<Node> root, icon, name, weight, baitRow, newMark;
        Ref<Text> txtPage, txtName, txtWeight;
        std::array<Ref<Node>, 3> medals, baits;
        // Every graphic of the page with the colour it was drawn in, which each turn fades back to.
        std::vector<std::pair<Ref<Graphic>, Color>> looks;
    };

    void BindSide(PageSide& side, std::string_view rootName);
    void FillSide(PageSide& side, int index);
    void OnClickPage(Ref<Node> go);

    std::vector<const FishConfigUnit*> m_BookConfigList;
    PageSide m_Left, m_Right;
    std::array<Ref<Image>, 5> m_ImgPageFlagList;
    Ref<Node> m_ImgClose, m_ImgPagePrev, m_ImgPageNext;
};

}  // namespace tamwick
