#include <gtest/gtest.h>

#include "app/update/bundle_store.h"
#include "engine/base/files.h"

namespace tamwick {
namespace {

// A start checks each stored bundle twice, and the second check trusts the first only while the file is unchanged.
TEST(BundleStore, ABundleIsCheckedAgainOnceItsFileHasChanged) {
    const BundleStore store = BundleStore::Stored();
    const Bytes good = ToBytes("the bundle");
    const Manifest::Entry bundle{"config.ab", ToHex(Md5(good))};
    EXPECT_FALSE(store.Holds(bundle));
    ASSERT_EQ(store.Put(bundle, good), "");
    EXPECT_TRUE(store.Holds(bundle));
    EXPECT_TRUE(store.Holds(bundle));
    EXPECT_FALSE(store.Holds({bundle.name, ToHex(Md5(AsBytes("another")))}));

    // Damaged from outside the game, first to the same length.
    for (const std::string_view damaged : {"the bundlE", "the bund"}) {
        ASSERT_FALSE(Files::Replace(store.PathOf(bundle.name), AsBytes(damaged)));
        EXPECT_FALSE(store.Holds(bundle)) << damaged;
    }
    ASSERT_EQ(store.Put(bundle, good), "");
    EXPECT_TRUE(store.Holds(bundle));
    std::filesystem::remove(store.PathOf(bundle.name));
    EXPECT_FALSE(store.Holds(bundle));
}

}  // namespace
}  // namespace tamwick
