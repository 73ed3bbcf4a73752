#pragma once

#include <cstdint>

// The SQLite stores of this process, such as the local server's, on a disk that can be made full: while it is, every
// write to a store's file or its logs fails as on a disk with no room left. Only files opened after Install() are on
// it; the save and other files are not.
namespace tamwick::FullDisk {

// Once a process; later calls do nothing.
void Install();
void Set(bool full);
// Room for that many more bytes, which the stores' writes take up; a write past them fails. Set(false) gives all the
// room back.
void Leave(int64_t bytes);

}  // namespace tamwick::FullDisk
