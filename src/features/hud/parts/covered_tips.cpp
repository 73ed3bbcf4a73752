#include "features/hud/parts/covered_tips.h"

#include <algorithm>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "ui/page/overlay.h"
#include "ui/page/page_controller.h"
#include "ui/page/page_core.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// A page of the screen root that the player sees; notices that come up by themselves are not pages to give way to.
bool IsOpenPage(const Ref<UIPageCore>& page) {
    return page && page->pVisible() && page->node().Parent() == UISystem::pUIRootRectTransform() &&
           !page->node().Get<Overlay>();
}

class GoesUnderNewPages final : public Component {
public:
    Ref<Node> body;

private:
    void OnLateUpdate() override {
        const auto& pages = UISystem::pPageController().Pages();
        if (!m_Looked) {
            std::ranges::copy_if(pages, std::back_inserter(m_Open), IsOpenPage);
            m_Looked = true;
            return;
        }
        const bool covered = std::ranges::any_of(pages, [&](const Ref<UIPageCore>& page) {
            return IsOpenPage(page) && std::ranges::count(m_Open, page) == 0 && (page->IsModal() || Covers(*page));
        });
        if (covered) node().Destroy();
    }

    // A page that is not modal gives way to the tip unless something that it draws lies under it.
    bool Covers(const UIPageCore& page) const {
        if (!body) return false;
        const Rect drawn = Canvases::ScreenRect(body);
        return std::ranges::any_of(page.node().GetAllInChildren<Image>(), [&](const Ref<Image>& image) {
            return image->Enabled() && image->GetSprite() && Canvases::ScreenRect(image->NodeRef()).Overlaps(drawn);
        });
    }

    std::vector<Ref<UIPageCore>> m_Open;
    bool m_Looked = false;
};

}  // namespace

void RemoveTipUnderNewPages(const Ref<Node>& tip, const Ref<Node>& body) { tip->Add<GoesUnderNewPages>()->body = body; }

}  // namespace tamwick
