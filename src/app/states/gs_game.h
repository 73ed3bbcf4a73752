#pragma once

#include "app/states/game_state_mgr.h"

namespace tamwick {

// The town. Activation builds its frame and starts the resource update; the tables and the login follow that.
class GSGame final : public GSBase {
public:
    static constexpr std::string_view STATE_NAME = "GSGame";

    GSGame() : GSBase(STATE_NAME) {}
    void OnActivate(const std::string& statePrev) override;
    static void OnUpdateFinish();
};

}  // namespace tamwick
