#pragma once

// The SQLite stores of this process, such as the local server's, on a disk that can be made full: while it is, every
// write to a store's file or its logs fails as on a disk with no room left. Only files opened after Install() are on
// it; the save and other files are not.
namespace tamwick::FullDisk {

// Once a process; later calls do nothing.
void Install();
void Set(bool full);

}  // namespace tamwick::FullDisk
