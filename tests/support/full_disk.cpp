/*
 * Stands between SQLite and the system's file layer as the default VFS, so that writes can be made
 * to fail on demand. Opening a file builds a wrapper with the system's own file behind it in the
 * same memory, and the method table sends calls through to that file. Only writes consult the two
 * shared atomics, which tests change while stores are open; reads, syncs, truncation and shared
 * memory are not limited.
 */
#include "support/full_disk.h"

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>

namespace tamwick::FullDisk {
namespace {

std::atomic<bool> g_Full = false;
std::atomic<int64_t> g_Room = -1;  // Bytes; none counted while negative.
sqlite3_vfs* g_Disk = nullptr;     // The system's own, which does the work.

// Ours comes first, and the system's file lies right behind it.
struct File {
    sqlite3_file base;
    sqlite3_file* onDisk;
    // The database and its logs; SQLite's passing files, such as a statement's journal, lie elsewhere.
    bool onTheFullDisk;
};

// The cast holds because `base` is the first member of File, so SQLite's pointer is also a pointer
// to the wrapper.
sqlite3_file* OnDisk(sqlite3_file* file) { return reinterpret_cast<File*>(file)->onDisk; }

int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    if (reinterpret_cast<File*>(file)->onTheFullDisk) {
        if (g_Full) return SQLITE_FULL;
        // With room for 100 bytes, a write of 60 leaves 40 and a second of 60 gives -20, so it
        // fails whole. That also marks the disk full, so a later write fails even if it would have
        // fitted, until Set or Leave is called.
        if (g_Room >= 0 && (g_Room -= amount) < 0) {
            g_Full = true;
            return SQLITE_FULL;
        }
    }
    sqlite3_file* onDisk = OnDisk(file);
    return onDisk->pMethods->xWrite(onDisk, data, amount, offset);
}

// Every other call passes straight through.
template <auto Member, class... Args>
int Pass(sqlite3_file* file, Args... args) {
    // The system's method must get its own file, not the wrapper, since it reads its private state
    // from behind that pointer.
    sqlite3_file* onDisk = OnDisk(file);
    return (onDisk->pMethods->*Member)(onDisk, args...);
}

template <auto Member, class... Args>
void PassVoid(sqlite3_file* file, Args... args) {
    sqlite3_file* onDisk = OnDisk(file);
    (onDisk->pMethods->*Member)(onDisk, args...);
}

const sqlite3_io_methods kMethods{
    .iVersion = 3,
    .xClose = Pass<&sqlite3_io_methods::xClose>,
    .xRead = Pass<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>,
    .xWrite = Write,
    .xTruncate = Pass<&sqlite3_io_methods::xTruncate, sqlite3_int64>,
    .xSync = Pass<&sqlite3_io_methods::xSync, int>,
    .xFileSize = Pass<&sqlite3_io_methods::xFileSize, sqlite3_int64*>,
    .xLock = Pass<&sqlite3_io_methods::xLock, int>,
    .xUnlock = Pass<&sqlite3_io_methods::xUnlock, int>,
    .xCheckReservedLock = Pass<&sqlite3_io_methods::xCheckReservedLock, int*>,
    .xFileControl = Pass<&sqlite3_io_methods::xFileControl, int, void*>,
    .xSectorSize = Pass<&sqlite3_io_methods::xSectorSize>,
    .xDeviceCharacteristics = Pass<&sqlite3_io_methods::xDeviceCharacteristics>,
    .xShmMap = Pass<&sqlite3_io_methods::xShmMap, int, int, int, void volatile**>,
    .xShmLock = Pass<&sqlite3_io_methods::xShmLock, int, int, int>,
    .xShmBarrier = PassVoid<&sqlite3_io_methods::xShmBarrier>,
    .xShmUnmap = Pass<&sqlite3_io_methods::xShmUnmap, int>,
    .xFetch = Pass<&sqlite3_io_methods::xFetch, sqlite3_int64, int, void**>,
    .xUnfetch = Pass<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void*>,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File& own = *reinterpret_cast<File*>(file);
    // SQLite allocates szOsFile bytes for each file, which Install makes large enough for both
    // parts.
    own.onDisk = reinterpret_cast<sqlite3_file*>(&own + 1);
    own.onTheFullDisk = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) != 0;
    const int result = g_Disk->xOpen(g_Disk, name, own.onDisk, flags, outFlags);
    // SQLite closes only what has methods, and ours pass the close on.
    own.base.pMethods = own.onDisk->pMethods ? &kMethods : nullptr;
    return result;
}

}  // namespace

void Install() {
    // Static because SQLite keeps the pointer it is given at registration.
    static sqlite3_vfs disk;
    if (g_Disk) return;
    g_Disk = sqlite3_vfs_find(nullptr);
    if (!g_Disk || g_Disk->iVersion < 3) throw std::runtime_error("SQLite has no disk to stand in front of");
    // The copy keeps the system's other calls, such as deleting files and telling the time, along
    // with the data they look up in the VFS.
    disk = *g_Disk;
    disk.pNext = nullptr;
    disk.zName = "tamwick-full-disk";
    disk.szOsFile = static_cast<int>(sizeof(File)) + g_Disk->szOsFile;
    disk.xOpen = Open;
    // The 1 makes it the default, so stores that name no VFS open their files here.
    if (sqlite3_vfs_register(&disk, 1) != SQLITE_OK) throw std::runtime_error("SQLite took no disk");
}

void Set(bool full) {
    // Ends the counting of an earlier Leave, which could otherwise fill the disk again after
    // Set(false).
    g_Room = -1;
    g_Full = full;
}

void Leave(int64_t bytes) {
    g_Full = false;
    g_Room = bytes;
}

}  // namespace tamwick::FullDisk
