#pragma once

#include "ui/page/modal_page.h"

namespace tamwick {

// Says at which level a building or feature opens.
class UIPLockPage final : public UIModalPage {
public:
    // `name` is a finished text. The building's id, 0 for a feature that has none, is not shown.
    static Ref<UIPLockPage> ShowWithData(int buildingConfigId, std::string_view name, int level_Need);

    void OnCreateChild() override;
};

}  // namespace tamwick
