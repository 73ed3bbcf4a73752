#include "ui/page/overlay.h"

#include "engine/scene/node.h"
#include "engine/scene/settings.h"
#include "ui/tools.h"

namespace tamwick {
namespace {

// The pages are put in order whenever one shows or hides, and what is not a page then comes after them all.
class BelowPage final : public Component {
public:
    Ref<Node> page;

private:
    void OnLateUpdate() override {
        if (page && page->Parent() == node().Parent()) Tools::PlaceBelow(NodeRef(), page);
    }
};

}  // namespace

TAMWICK_COMPONENT(Overlay);

void KeepBelowPage(const Ref<Node>& node, const Ref<Node>& page) {
    if (!node || !page) return;
    const Ref<BelowPage> keeper = node->Get<BelowPage>() ? node->Get<BelowPage>() : node->Add<BelowPage>();
    keeper->page = page;
    Tools::PlaceBelow(node, page);
}

void Overlay::About(const Ref<Node>& node, Ref<Node> about) {
    if (const Ref<Overlay> mark = node ? node->Get<Overlay>() : nullptr) mark->about = std::move(about);
}

void Overlay::Describe(Settings& s) { s("popup", popup); }

}  // namespace tamwick
