#include <gmock/gmock.h>
#include <sys/stat.h>

#include "engine/base/files.h"
#include "support/frames.h"

namespace tamwick {
namespace {

namespace fs = std::filesystem;

// With and without the flush, a replace leaves the new bytes with the asked-for permissions and nothing beside them,
// and what is no plain file stays as it was.
TEST(Files, ReplaceLeavesTheNewBytesAloneWhateverWasThere) {
    for (const bool syncing : {true, false}) {
        Files::SetSyncing(syncing);
        const fs::path folder = MakeTempFolder();
        const fs::path file = folder / "save";
        ASSERT_FALSE(Files::Replace(file, AsBytes("first"), Files::Access::Everyone)) << syncing;
        ASSERT_FALSE(Files::Replace(file, AsBytes("second"), Files::Access::OwnerOnly)) << syncing;
        EXPECT_EQ(Files::Read(file), Bytes(AsBytes("second").begin(), AsBytes("second").end())) << syncing;
        EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write) << syncing;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << syncing;

        fs::create_directory(folder / "folder");
        EXPECT_TRUE(Files::Replace(folder / "folder", AsBytes("x"))) << syncing;
        EXPECT_TRUE(fs::is_directory(folder / "folder")) << syncing;
        EXPECT_FALSE(fs::exists(folder / "folder.tmp")) << syncing;
    }
    Files::SetSyncing(false);
}

// What is set aside, a save or the server's store, takes the first free number, and nothing already there is named
// again: neither a folder nor a link whose target is gone.
TEST(Files, UnusedNameTakesTheFirstNumberThatNamesNothing) {
    const fs::path folder = MakeTempFolder();
    const fs::path save = folder / "save";
    EXPECT_EQ(Files::UnusedName(save, "damaged"), folder / "save.damaged-1");
    ASSERT_FALSE(Files::Replace(folder / "save.damaged-1", AsBytes("first")));
    fs::create_directory(folder / "save.damaged-2");
    fs::create_symlink(folder / "gone", folder / "save.damaged-3");
    EXPECT_EQ(Files::UnusedName(save, "damaged"), folder / "save.damaged-4");
    EXPECT_EQ(Files::UnusedName(save, "kept"), folder / "save.kept-1") << "each reason counts on its own";
    fs::remove(folder / "save.damaged-2");
    EXPECT_EQ(Files::UnusedName(save, "damaged"), folder / "save.damaged-2");
}

}  // namespace
}  // namespace tamwick
