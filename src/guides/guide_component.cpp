#include "guides/guide_component.h"

namespace tamwick {

Node& GuideComponent::Host() {
    static Ref<Node> host;
    if (!host) {
        host = Node::Create("[Guides]");
        host->KeepAcrossScenes();
    }
    return *host;
}

void GuideComponent::DoDestroy() {
    StopAllSequences();
    Destroy();
}

void GuideComponent::DestroyAll() {
    for (const Ref<GuideComponent>& guide : Host().GetAll<GuideComponent>()) {
        if (guide && !guide->Dying()) guide->DoDestroy();
    }
}

}  // namespace tamwick
