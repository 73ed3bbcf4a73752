#pragma once

#include <optional>
#include <span>

#include "foundation/item_unit.h"
#include "save/progress_records.h"

namespace tamwick {

struct TechConfigUnit;

// The rules of the technology tree, and what each technology adds where it applies. Every feature that a technology
// raises asks here, so that the arithmetic lives in one place.
namespace TechRules {

// The row of the technology at the level it has reached; null past the end of the table.
const TechConfigUnit* CurrentRow(const TechUnit& tech);
// Its building stands, its train runs, or for the science station the player has its level.
bool IsTechUnlocked(const TechConfigUnit& row);
// Whether effect slot `slot` (0 to 3) may take its next step at the technology's level.
bool CanStepEffect(const TechUnit& tech, int slot);
// Some technology can be raised now, paid from the barn; `index` is the first such in table order, else -1.
// The science station's technology never counts here.
bool CanUpgradeTech(int& index);

// After payment: one more step of effect slot `slot`, opening the shelves that it adds, with the counters that
// follow. Gives the technology's record.
TechUnit& ApplyLevelUp(int techId, int slot);

// For the record keeping of the player: a record at level 1 and the shelves of a workshop's technology.
std::optional<TechUnit> NewTechUnit(int techId);
std::optional<int> StorageShelves(const TechUnit& tech, int buildingConfigId);

// What the technologies add, for the features that they raise.
struct OrderBonus {
    int coins = 0;
    int exp = 0;
};
// An order board order of these needs.
OrderBonus GetOrderBonus(std::span<const ItemIDAndNumUnit> needs);
// A recipe's seconds after the technology of the building that makes the item.
int GetRecipeTimeWithTech(int itemId, int seconds);
// A train line's trip (scene 1 to 3), and the extra experience of a seat of `count` items of that item.
int GetTrainTimeWithTech(int scene, int seconds);
int GetTrainSeatExtraExp(int scene, int count, int itemId);
// The science station: extra points of an expedition, and the seconds of one and of a help trip.
int GetExpeditionExtraPoints();
int GetExpeditionTimeByTech(int seconds);
int GetExpeditionHelpTimeByTech(int seconds);

}  // namespace TechRules
}  // namespace tamwick
