#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "player/game_data_local_storge.h"
#include "ui/page/page_core.h"

namespace tamwick {

class Text;

// Over the title picture, where the save could not be read and the game's own server holds several towns: before the
// login where none is known to be this folder's, or after the notice of a town that came back, where the player asks
// for the others. The player says which one was in the save, by its name and level, with when it was last played here
// and its invite code to tell look-alikes apart, or begins anew; only those buttons close it.
class UIPChooseTown final : public UIPageCore {
public:
    using Chosen = std::function<void(std::optional<uint32_t> playerId)>;
    static void ShowWith(std::vector<GameDataLocalStorge::Town> towns, const GameDataLocalStorge::DamagedSave& damaged,
                         Chosen then);
    // What tells the town apart from another of its name and level, in the player's words; empty if nothing does.
    static std::string Particulars(const GameDataLocalStorge::Town& town);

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
