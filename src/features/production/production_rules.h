#pragma once

#include <string>

#include "engine/core/callback.h"
#include "foundation/item_unit.h"

namespace tamwick {

class Building;
class Node;
struct BuildingConfigUnit;

// What fields, trees, pens, hives and factories have in common.
namespace Production {

enum class Wonder { DoubleCrops = 7001, DoubleAnimals = 7002, FastFactories = 7003, FastSmelter = 7008 };
bool IsWonderActive(Wonder effect);

bool HasDiamonds(int price);
// When short, these two open the page that says so.
bool RequireDiamonds(int price);
bool RequireCoins(int price);
// False while the player has switched the question off, or a guide runs.
bool AsksBeforeSpendingDiamonds();
bool IsConfirmDialogVisible();

// The countdown in the player's language.
std::string DurationText(float seconds);
// What a finish-now label shows; rounds the seconds up.
int ShownFinishPrice(float secondsLeft);
// Silent while the tutorial finishes things by itself.
void PlaySpeedUpSound();

// The price of the slot that comes after `openSlots`; not valid when there is none to buy.
ItemIDAndNumUnit NextSlotPrice(const BuildingConfigUnit& row, int openSlots);
// Fills the "Image" and "Text" of an unlock button.
void ShowSlotPrice(const Ref<Node>& button, ItemIDAndNumUnit price);

struct SlotOffer {
    ItemIDAndNumUnit price;  // coins or diamonds; any other item buys nothing
    std::string textPrefix;  // of the question's Title, Tips and BtnText: "UIPConfirmDialog.BuyAnimalSlot."
    std::string picture;
};
// Checks the balance, asks first for diamonds, calls `unlock`, and charges only if that gives true.
void OfferSlot(const SlotOffer& offer, Owner owner, std::function<bool()> unlock);

// The building's "work" clip, if it has one.
void PlayBuildingWork(Building& building);
void StopBuildingWork(Building& building);

// Counts collected goods for the achievements.
void RecordCollected(const BuildingConfigUnit& row, int itemId, int count);
int ExperienceFor(int itemId, int count);

}  // namespace Production
}  // namespace tamwick
