#pragma once

#include <string>
#include <string_view>

#include "ui/page/block_op.h"
#include "ui/page/page_controller.h"
#include "ui/page/page_core.h"
#include "ui/tips/float_tips.h"

namespace tamwick {

class Camera;
class Canvas;
class TipsData;

// The UI root, the pages on it and the services around them. Guide masks and screen fades are in ui/guide_mask.h.
namespace UISystem {

// Builds the root canvas and its camera. The first page does so too, if nobody has.
void DoInit();
// Every frame, with the unscaled frame time.
void Update(float deltaTime);

Ref<Node> pUIRootRectTransform();
Ref<Canvas> pUICanvas();
Ref<Camera> pUICamera();
PageController& pPageController();
UIBlockOP& pUIBlockOP();
UIFloatTips& pFloatTips();
TipsData& pTipsData();

// What the templates below are made of.
namespace Detail {

using AddPage = Ref<UIPageCore> (*)(Node&);

template <class T>
Ref<UIPageCore> AddPageOf(Node& root) {
    return root.Add<T>();
}
template <class T>
const std::string& PageName() {
    static const std::string name = ShortTypeName(typeid(T));
    return name;
}

Ref<UIPageCore> FindPage(std::string_view name);
Ref<UIPageCore> CreatePage(std::string_view folder, std::string_view name, AddPage add);
Ref<UIPageCore> FindOrCreatePage(std::string_view folder, std::string_view name, AddPage add);
Ref<UIPageCore> FindOrClonePage(const Ref<Node>& original, std::string_view name, AddPage add);

}  // namespace Detail

inline constexpr std::string_view PAGE_FOLDER = "UIPage/";
inline constexpr std::string_view SYSTEM_PAGE_FOLDER = "SystemPage/";

// The page of class T. When there is none, a hidden one is made from the template "UIPage/" + class name.
template <class T>
Ref<T> CreateAndGetUIPage(std::string_view rootPath = PAGE_FOLDER) {
    return Detail::FindOrCreatePage(rootPath, Detail::PageName<T>(), &Detail::AddPageOf<T>).template As<T>();
}
// The same from a copy of a node.
template <class T>
Ref<T> CreateAndGetUIPage(const Ref<Node>& objPage) {
    return Detail::FindOrClonePage(objPage, Detail::PageName<T>(), &Detail::AddPageOf<T>).template As<T>();
}

// The page of class T, shown or hidden, or none.
template <class T>
Ref<T> GetUIPage() {
    return Detail::FindPage(Detail::PageName<T>()).template As<T>();
}
// The page of class T if it exists and is visible.
template <class T>
Ref<T> GetVisibleUIPage() {
    const Ref<T> page = GetUIPage<T>();
    return page && page->pVisible() ? page : nullptr;
}

// Always a new hidden page, from "SystemPage/" + pageName. Only the caller knows it.
template <class T>
Ref<T> AtomCreateAndGetUISysPage(std::string_view pageName) {
    return Detail::CreatePage(SYSTEM_PAGE_FOLDER, pageName, &Detail::AddPageOf<T>).template As<T>();
}
// A system page that is kept and reused like a normal one.
template <class T>
Ref<T> CreateAndGetUISysPage(std::string_view pageName) {
    return Detail::FindOrCreatePage(SYSTEM_PAGE_FOLDER, pageName, &Detail::AddPageOf<T>).template As<T>();
}

// Hides the page if it is visible, forgets it and destroys it at the end of the frame. A page may delete itself.
void DeleteUIPage(Ref<UIPageCore> page);
void CloseAllPage();

// For the PageController.
void OnAfterSortAllPage();

}  // namespace UISystem
}  // namespace tamwick
