#pragma once

// Where the layers meet: every call that would point upwards is a signal, connected here in a fixed order.
// Each function has a file of its own in this folder, and that file is the list.
namespace tamwick::Wiring {

// Once, before anything else starts.
void ConnectAll();

void ConnectSession();
void ConnectAccount();
void ConnectMessages();
void ConnectRestore();
void ConnectSave();
void ConnectPlayer();
void ConnectLevelUp();
void ConnectBuildings();
void ConnectOrders();
void ConnectProgression();
void ConnectHud();
void ConnectGuides();
void ConnectSocial();

// Once the configuration bundle is loaded.
void LoadTables();
// Pays out what is still on its way to the player, so that the last save has it.
void SettleBeforeQuit();

// The game's own server keeps its copy of the town on the player's disk, and the player hears of a disk that refused
// it as of a save that failed. Any thread may say so; the next frame tells.
void StoreRefused();
// Once a frame.
void TellIfTheStoreRefused();

}  // namespace tamwick::Wiring

namespace tamwick::GameConfig {

// Ends guides, closes pages, releases every lock and clears what belongs to one login. Runs before each login.
void ClearAndBackToMainMenu();

}  // namespace tamwick::GameConfig
