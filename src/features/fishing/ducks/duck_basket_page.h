#pragma once

#include <vector>

#include "features/fishing/ducks/duck_produce_config.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Text;

// The trader's basket: the two goods count up, and a tap beside them takes them into the barn.
class UIPItemsInDuckProduce final : public UIModalPage {
public:
    UIPItemsInDuckProduce() : UIModalPage(BackgroundTap::Ignored) {}
    static Ref<UIPItemsInDuckProduce> ShowWithData(const DuckBasket& items, std::string_view tip);
    void OnCreateChild() override;
    void OnClickModalBackground() override;
    bool pCanClose() const { return m_CanClose_0 && m_CanClose_1; }

protected:
    void OnShow() override;

private:
    Sequence CorReveal();
    Sequence CorCount(int idx, Ref<Text> text, int count);

    Ref<Node> m_ItemsRoot, m_ItemForCopy, m_ItemPosRect;
    Ref<Text> m_TxtTip;
    DuckBasket m_Items{};
    std::vector<Ref<Node>> m_ItemsTransform;
    bool m_CanClose_0 = false, m_CanClose_1 = false;
};

}  // namespace tamwick
