#pragma once

#include <filesystem>
#include <optional>

#include "player/game_data_local_storge.h"
#include "ui/page/page_core.h"

namespace tamwick {

class Text;

// Before the town is entered: the save could not be read, or the server refused it, and the town either came back
// from the server's copy, named so that a wrong one is seen at once, or begins anew. It names where the file is kept,
// and the town goes up once the player has read it. Where the game's own server holds other towns too, it offers
// them, since the one that came back may be a friend's that was played here. Only its buttons close it. It is no modal
// page of the town's, whose hooks would bring the HUD up before the town is entered.
class UIPDamagedSave final : public UIPageCore {
public:
    // `town` is the one brought back, none for a new town. `others` is called in place of `then` where the player
    // asks for the other towns (damaged.others).
    static void ShowWith(const std::optional<GameDataLocalStorge::Town>& town,
                         const GameDataLocalStorge::DamagedSave& damaged, Action then, Action others = {});
    // Where the file is kept, in the player's words.
    static std::string KeptText(const GameDataLocalStorge::DamagedSave& damaged);

private:
    void OnCreateChild() override;
    void OnHide() override;
    void Close(bool others);

    Ref<Text> m_TxtTip;
    Ref<Text> m_TxtKept;
    Ref<Node> m_BtnOthers;
    Action m_Then;
    Action m_Others;
    bool m_Closing = false;
    bool m_AskedForOthers = false;
};

}  // namespace tamwick
