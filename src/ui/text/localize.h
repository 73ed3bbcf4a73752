#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tamwick {

class Graphic;

// Fills its node's Text from the text table when it starts, and each time it is enabled after that, over whatever code
// wrote: <Localize key="Common.T1"/>. Without a key the template's text is the key.
class Localize final : public Component {
public:
    Ref<Graphic> pTarget;
    std::string pKey;

    // After a change of language: every label on and below the node.
    static void RefreshAll(const Ref<Node>& root);

    void OnLocalize();
    // An empty text changes nothing.
    void pValue(std::string_view text);

    void Describe(Settings& s) override;

private:
    void OnEnable() override;
    void OnStart() override;

    bool m_Started = false;
};

}  // namespace tamwick
