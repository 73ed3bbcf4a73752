#pragma once

#include <array>
#include <functional>
#include <vector>

#include "drive/grown_town.h"
#include "foundation/ids.h"
#include "save/player_data.h"

namespace tamwick {

// A guest in a save: its turn, when it comes, who it is and what it asks; no special wish unless one is named.
struct GuestInSave {
    int serial = 1, loops = 1;
    uint64_t comes = 0;
    int npc = 0, itemId = 0, itemNum = 0, price = 0, specialId = 0, specialNum = 0;
};
void PutGuest(PlayerDataFromLocal& data, const GuestInSave& guest);

// A save to start a test or a drive from: the template's town, owned by a player with an account, who plays in English
// and is past the first session and the once-only guides. Steps apply in the order given:
//     SaveBuilder().AtLevel(5).With(ItemId::Wheat, 7).WithBuilding(BuildingId::CowFarm, 40, 30).Install();
// It reads the built-in content for itself and touches no manager. A step that cannot be done throws.
class SaveBuilder {
public:
    static constexpr uint32_t PLAYER_ID = 700001;
    static constexpr std::string_view VILLAGE_NAME = "Testwick";

    // At the level's first point of experience.
    SaveBuilder& AtLevel(int level);
    // Exactly this many of an item or a currency; of ItemId::Exp, counted from the start of the level.
    SaveBuilder& With(int itemId, int count);
    // Money, a larger barn and a stock of everything that the level offers, with room left over.
    SaveBuilder& WithPlenty();
    // Lays the town out anew, as a keen player of the level would have it, and sets it to work.
    SaveBuilder& Grown(TownSize size = {});
    // A finished building, its anchor on that tile and its slots free. The place is not checked.
    SaveBuilder& WithBuilding(int configId, int x, int y, std::function<void(BuildingUnitData&)> edit = {});
    // Removes every building of that table id.
    SaveBuilder& Without(int configId);
    // The once-only guides are still to come.
    SaveBuilder& WithGuides();
    SaveBuilder& InLanguage(ELangType language);
    // Whether a step has chosen the player's language, which is otherwise English.
    bool ChoosesLanguage() const { return m_ChoosesLanguage; }
    SaveBuilder& Edit(std::function<void(PlayerDataFromLocal&)> edit);

    PlayerDataFromLocal Build() const;
    // Writes the save into the data folder, for a game that has yet to start.
    void Install() const;

private:
    std::vector<std::function<void(PlayerDataFromLocal&)>> m_Steps;
    bool m_ChoosesLanguage = false;
};

// A mine dug down to that layer, its twenty layers all mud but the first ones, which are as given.
void MudMine(PlayerDataFromLocal& data, int currentLayer,
             const std::vector<std::array<MineTileUnit, 7>>& topLayers = {});

}  // namespace tamwick
