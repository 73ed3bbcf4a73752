#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "player/game_data_local_storge.h"
#include "ui/page/page_core.h"

namespace tamwick {

class Text;

// Before the login, over the update page: the save could not be read, and the game's own server holds several towns,
// none known to be this folder's. The player says which one was in the save, by its name and level, or begins anew;
// only those buttons close it.
class UIPChooseTown final : public UIPageCore {
public:
    using Chosen = std::function<void(std::optional<uint32_t> playerId)>;
    static void ShowWith(const GameDataLocalStorge::DamagedSave& damaged, Chosen then);

private:
    void OnCreateChild() override;
    void OnHide() override;
    void Choose(std::optional<uint32_t> playerId);

    Ref<Node> m_List;
    Ref<Text> m_TxtKept;
    std::optional<uint32_t> m_Choice;
    Chosen m_Then;
};

}  // namespace tamwick
