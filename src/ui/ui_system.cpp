#include "ui/ui_system.h"

#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/templates.h"
#include "engine/world/camera.h"
#include "fx/audio/gui_audio_player.h"
#include "ui/guide_mask.h"
#include "ui/tips/tips_data.h"

namespace tamwick::UISystem {
namespace {

struct State {
    Ref<Canvas> canvas;
    std::map<std::string, Ref<UIPageCore>, std::less<>> registry;
    PageController pageController;
    UIBlockOP blocks;
    UIFloatTips floatTips;
    TipsData tips;
};

// Never destroyed, like the managers.
State& GetState() {
    static State& state = *new State;
    return state;
}

// Far above the town, so that no other camera sees the UI's nodes.
Ref<Camera> CreateNewCamera() {
    const auto holder = Node::Create("UICamera");
    holder->SetLayer(LayerMask::kUiLayer);
    holder->SetPosition({0, 10000, 0});
    holder->KeepAcrossScenes();
    const auto camera = holder->Add<Camera>();
    camera->clearMode = Camera::ClearMode::Depth;
    camera->depth = 100;
    camera->orthographic = true;
    camera->orthographicSize = 10;
    camera->cullingMask = LayerMask::Of(LayerMask::kUiLayer);
    return camera;
}

// Turns a new copy of a template into a hidden page.
Ref<UIPageCore> MakePage(const Ref<Node>& root, std::string_view name, Detail::AddPage add) {
    if (!root) return {};
    if (!root->Get<UIPageInterface>()) {
        Log::Error("[UISystem] {} have not UIPageInterface", name);
        root->DestroyNow();
        return {};
    }
    root->SetName(std::string(name));
    root->SetLayerRecursively(LayerMask::kUiLayer);
    const Ref<UIPageCore> page = add(*root);
    Guarded("binding a page's children", [&] { page->Init(); });
    root->SetActive(false);
    pPageController().Atom_AddToPageList(page);
    return page;
}

Ref<UIPageCore> Register(std::string_view name, const Ref<UIPageCore>& page) {
    if (page) GetState().registry[std::string(name)] = page;
    return page;
}

}  // namespace

void DoInit() {
    Ref<Canvas>& canvas = GetState().canvas;
    if (canvas) return;
    const auto camera = CreateNewCamera();
    canvas = Node::Create("UIRoot", camera->NodeRef())->Add<Canvas>();
    canvas->SetCamera(camera);
    UIAudioPlayer::SetInterface(std::make_unique<GUIAudioPlayer>());
}

void Update(float deltaTime) {
    pUIBlockOP().CheckFinish(deltaTime);
    pFloatTips().DoUpdate(deltaTime);
    pTipsData().Update(deltaTime);
    pPageController().UpdateAll(deltaTime);
    UpdateFadeEffect(deltaTime);
}

Ref<Canvas> pUICanvas() {
    DoInit();
    return GetState().canvas;
}

Ref<Node> pUIRootRectTransform() { return pUICanvas()->NodeRef(); }
Ref<Camera> pUICamera() { return pUICanvas()->GetCamera(); }
PageController& pPageController() { return GetState().pageController; }
UIBlockOP& pUIBlockOP() { return GetState().blocks; }
UIFloatTips& pFloatTips() { return GetState().floatTips; }
TipsData& pTipsData() { return GetState().tips; }

Ref<UIPageCore> Detail::FindPage(std::string_view name) {
    const auto& registry = GetState().registry;
    const auto entry = registry.find(name);
    return entry == registry.end() ? nullptr : entry->second;
}

Ref<UIPageCore> Detail::CreatePage(std::string_view folder, std::string_view name, AddPage add) {
    return MakePage(Templates::Instantiate(fmt::format("{}{}", folder, name), pUIRootRectTransform()), name, add);
}

Ref<UIPageCore> Detail::FindOrCreatePage(std::string_view folder, std::string_view name, AddPage add) {
    if (const auto page = FindPage(name)) return page;
    return Register(name, CreatePage(folder, name, add));
}

Ref<UIPageCore> Detail::FindOrClonePage(const Ref<Node>& original, std::string_view name, AddPage add) {
    if (const auto page = FindPage(name)) return page;
    return Register(name, MakePage(original->Clone(pUIRootRectTransform()), name, add));
}

void DeleteUIPage(Ref<UIPageCore> page) {
    if (!page) return;
    const std::string name = page->node().Name();
    if (const auto registered = Detail::FindPage(name)) {
        if (registered != page) return;
        page->Hide();
        // Its OnHide may have deleted it already, and even made a successor.
        if (Detail::FindPage(name) == page) GetState().registry.erase(name);
    }
    if (!pPageController().Atom_DelFromPageList(page)) return;
    page->DoDestroy();
    if (page->IsModal()) pPageController().RefreshFullScreenBlock();
}

void CloseAllPage() {
    const auto pages = GetState().registry;
    for (const auto& [name, page] : pages) DeleteUIPage(page);
}

}  // namespace tamwick::UISystem
