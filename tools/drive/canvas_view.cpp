#include "drive/canvas_view.h"

#include "drive/target.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"

namespace tamwick::CanvasView {
namespace {

template <class T>
std::vector<Ref<T>> AllVisible(Ref<Node> root = {}) {
    if (!root && Canvas::Main()) root = Canvas::Main()->NodeRef();
    if (!root) return {};
    auto graphics = root->GetAllInChildren<T>();
    std::erase_if(graphics,
                  [](const Ref<T>& graphic) { return !graphic->Enabled() || !IsVisible(graphic->NodeRef()); });
    return graphics;
}

}  // namespace

bool IsVisible(const Ref<Node>& node) {
    if (!node || !node->ActiveInHierarchy()) return false;
    if (!node->GetInParent<Canvas>()) return true;
    // Widened a little, so that a mere holder with no size of its own counts by where it stands.
    const Rect exact = Canvases::ScreenRect(node);
    const Rect box = Rect::FromCorners(exact.Min() - 0.01f, exact.Max() + 0.01f);
    if (node->WorldScale().x == 0 || node->WorldScale().y == 0) return false;
    for (Ref<Node> above = node; above; above = above->Parent()) {
        if (const auto group = above->Get<CanvasGroup>(); group && group->Alpha() < 0.01f) return false;
        if (above->Get<Mask>() && !box.Overlaps(Canvases::ScreenRect(above))) return false;
    }
    return box.Overlaps(Rect::FromCorners(Vec2(0), Vec2(Screen::Size())));
}

std::string TextOf(const Ref<Node>& node) {
    const Ref<Text> text = node->GetInChildren<Text>();
    if (!text) throw DriveFailure(fmt::format("\"{}\" shows no text", PathOf(*node)));
    return text->GetText();
}

std::vector<std::string> Texts(Ref<Node> root) {
    std::vector<std::string> texts;
    for (const Ref<Text>& text : AllVisible<Text>(root)) {
        if (!text->GetText().empty()) texts.push_back(text->GetText());
    }
    return texts;
}

std::vector<std::string> SpilledTexts() {
    std::vector<std::string> paths;
    for (const Ref<Text>& text : AllVisible<Text>()) {
        if (text->Overflows()) paths.push_back(PathOf(text->node()));
    }
    return paths;
}

std::vector<std::string> Pages() {
    std::vector<std::string> pages;
    if (!Canvas::Main()) return pages;
    for (const auto& child : Canvas::Main()->node().ChildList()) {
        if (child->ActiveSelf() && child->Name().starts_with("UIP")) pages.push_back(child->Name());
    }
    return pages;
}

std::string Tree() {
    std::string lines;
    for (const Ref<Graphic>& graphic : AllVisible<Graphic>()) {
        const Rect box = Canvases::ScreenRect(graphic->NodeRef());
        lines += fmt::format("{} [{:.0f} {:.0f} {:.0f}x{:.0f}]", PathOf(graphic->node()), box.x,
                             static_cast<float>(Screen::Height()) - box.Max().y, box.width, box.height);
        if (const Ref<Text> text = graphic.As<Text>()) {
            lines += fmt::format(" {:?}{}", text->GetText(), text->Overflows() ? " (spills)" : "");
        }
        lines += '\n';
    }
    return lines;
}

}  // namespace tamwick::CanvasView
