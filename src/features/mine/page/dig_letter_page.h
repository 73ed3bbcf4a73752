#pragma once

#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;

// The letter found in a bottle, with what came with it. The find is the player's already; closing the page flies it
// home.
class UIPDigLetter final : public UIModalPage {
public:
    static Ref<UIPDigLetter> ShowWithData(int itemId, int itemNum);

private:
    void OnCreateChild() override;
    void OnHide() override;

    Ref<Image> m_ImgItem;
    Ref<Text> m_TxtItemNum;
    int m_ItemId = 0;
    int m_ItemNum = 0;
};

}  // namespace tamwick
