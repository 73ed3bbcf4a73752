/*
 * Checks that the pack's data rules accept good tables and refuse bad ones. The plain tests build
 * small tables in memory and hand them to a single check, with values on both sides of each limit.
 * The fixture copies the economy and island content to a temporary folder, changes one piece of
 * text and runs the whole of PackData over it. In both, a Build collects the faults, and having
 * none means acceptance.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "pack/build.h"
#include "pack/data/economy_rules.h"
#include "pack/data/pack_data.h"
#include "pack/data/table.h"
#include "pack/sources.h"
#include "support/frames.h"

namespace tamwick::pack {
namespace {

namespace fs = std::filesystem;

// The real economy and island, in a copy that a test may spoil.
class PackDataTest : public testing::Test {
protected:
    void SetUp() override { Restore(); }

    // Starts from an empty content folder, so nothing from an earlier spoilt copy is left. The
    // source is found from the test binary's own place, which makes the working directory
    // irrelevant.
    void Restore() const {
        const fs::path real = fs::read_symlink("/proc/self/exe").parent_path() / "../../content";
        fs::remove_all(m_Root / "content");
        // The kit folder must exist beforehand, since copying the single file palette.xml does not
        // create its parent.
        fs::create_directories(m_Root / "content/kit");
        for (const char* part : {"economy", "island", "kit/palette.xml"}) {
            fs::copy(real / part, m_Root / "content" / part, fs::copy_options::recursive);
        }
        std::ofstream(m_Root / "content/island/home.xml") << R"(<Sight from="30 20" to="31 21"/>)";
        Replace("island/towns.xml", R"( house="npc0house")", "");
    }

    // Changes the first occurrence only. If the text is not there, find gives npos and replace
    // throws std::out_of_range, so a case that no longer matches the content fails instead of
    // testing nothing.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::stringstream read;
        // The whole file is read before it is opened for writing, because opening it then empties
        // it.
        read << std::ifstream(m_Root / "content" / file).rdbuf();
        std::string text = read.str();
        std::ofstream(m_Root / "content" / file) << text.replace(text.find(from), from.size(), to);
    }

    // Runs a fresh Build over the copy as it stands now and gives its faults one to a line. An
    // empty string means that the content passed.
    std::string Faults() const {
        Build build({m_Root / "content", m_Root / "output", m_Root / "cache", true});
        build.Try([&] { PackData(build); });
        std::string all;
        for (const std::string& fault : build.Faults()) all += fault + "\n";
        return all;
    }

    fs::path m_Root = MakeTempFolder();
};

TEST(PackSlots, NoMoreSlotsThanThePageHasPlaces) {
    using enum EBuildingConfigType;
    // Finds whether a building of this type may grow to the given number of slots. It starts one
    // slot short of that, so a price for one more slot is enough.
    const auto accepts = [](EBuildingConfigType type, int most) {
        Element table = NewTable("all_buildings");
        Row row(table);
        row.Set("type", static_cast<int>(type)).Set("slot_num", most - 1).Set("max_slot_num", most);
        row.Set("slot_item_num_1", 10);
        // The file has no content. The build is needed only to take the faults that the check
        // reports.
        const auto build = BuildOf({{"empty.xml", ""}});
        CheckSlots(*build, table);
        return build->Faults().empty();
    };
    EXPECT_TRUE(accepts(CommonFactory, 6));
    EXPECT_FALSE(accepts(CommonFactory, 7));
    EXPECT_TRUE(accepts(Smelting, 4));
    EXPECT_FALSE(accepts(Smelting, 5));
}

TEST(PackTables, AGapInTheBandsOrTheLevelsIsAFault) {
    const auto passes = [](const auto& check, const Element& table) {
        const auto build = BuildOf({{"empty.xml", ""}});
        check(*build, table);
        return build->Faults().empty();
    };
    // The first band is fixed at 0 to 60. A second one from 60 without end passes, one from 62
    // leaves a gap, and one that stops at 3600 leaves longer times without a price.
    const auto bands = [](int secondFrom, int secondUntil) {
        Element table = NewTable("speedup");
        Row(table).Set("min_time", 0).Set("max_time", 60).Set("diamond_num", 1);
        Row(table).Set("min_time", secondFrom).Set("max_time", secondUntil).Set("diamond_num", 2);
        return table;
    };
    constexpr int Endless = std::numeric_limits<int>::max();
    EXPECT_TRUE(passes(CheckSpeedups, bands(60, Endless)));
    EXPECT_FALSE(passes(CheckSpeedups, bands(62, Endless)));
    EXPECT_FALSE(passes(CheckSpeedups, bands(60, 3600)));

    const auto levels = [](int second) {
        Element table = NewTable("level");
        Row(table).Set("level", 1).Set("exp_need", 5).Set("levelup_able", 1);
        Row(table).Set("level", second).Set("exp_need", 9).Set("levelup_able", 0);
        return table;
    };
    // Level 2 follows level 1, while 3 skips one.
    EXPECT_TRUE(passes(CheckLevels, levels(2)));
    EXPECT_FALSE(passes(CheckLevels, levels(3)));
}

// Both the counts and the total price must stay within 65535. 1 * 65535 just fits, and 2.5 * 30000
// = 75000 does not. 0.5 * 70000 = 35000 would fit as a price, but the count is too large, as is an
// offer of 70000.
TEST(PackTables, TheMerchantsBatchesMustFitTheSave) {
    const auto accepts = [](double unitPrice, int most, int offer) {
        Element table = NewTable("all_items");
        Row row(table);
        row.Set("market_buy_able", 1).Set("max_buy_price_num", unitPrice).Set("max_show_num", offer);
        // Splits the amount into three rising steps, so 30 gives 10, 20 and 30.
        for (int batch = 1; batch <= 3; ++batch) row.Set(fmt::format("max_buy_num_{}", batch), most * batch / 3);
        const auto build = BuildOf({{"empty.xml", ""}});
        CheckMarketGoods(*build, table);
        return build->Faults().empty();
    };
    EXPECT_TRUE(accepts(2.5, 30, 10));
    EXPECT_TRUE(accepts(1, 65535, 10));
    EXPECT_FALSE(accepts(2.5, 30000, 10));
    EXPECT_FALSE(accepts(0.5, 70000, 10));
    EXPECT_FALSE(accepts(2.5, 30, 70000));
}

TEST_F(PackDataTest, ASpoiltEconomyIsRefusedWithTheReason) {
    // The untouched copy must be free of faults, or a fault found below could not be put down to
    // the text that was changed.
    ASSERT_EQ(Faults(), "");

    const std::string items = "economy/items.catalogue", towns = "island/towns.xml", settings = "economy/settings.xml";
    // Gives a complete extra table with one row at level 3, to stand before the first one in the
    // settings. The text it replaces is "<Table", so it ends with the same word to leave the old
    // table's opening whole.
    const auto table = [](const std::string& row) {
        return R"(<Table name="t" level="l" asks="need_*" experience="xp" short="id"><Row l="3" )" + row +
               "/></Table><Table";
    };
    const struct {
        std::string m_File, m_From, m_To, m_Fault;
    } cases[] = {
        {items, "from=wheat*3", "from=weet*3", "there is no item 'weet'"},
        {items, "from=corn*2,egg", "from=corn*2,cocoa", "needs cocoa, which comes only at level 26"},
        {items, "at=dairy from=milk*2 ", "at=dairy from=milk*2 worth=3 ", "no more than its inputs"},
        {items, "time=90s exp=2", "time=90s exp=3", "level 1 before the last egg"},
        {items, "time=45s exp=6", "time=45s exp=2", "level 3 with the bread"},
        {"economy/buildings.catalogue", "3007 stone_sign", "40007 stone_sign", "too wide for the save"},
        {towns, "coins=\"200\"", "coins=\"20\"", "needs more coin"},
        {towns, "chicken_feed*6", "chicken_feed*2", "needs more chicken_feed"},
        {towns, "at=\"36 33\"", "at=\"36 39\"", "tile 36 39 is not free"},
        {settings, "<Table", table("need_2=\"cheese\""), "before it can be had"},
        {settings, "<Table", R"(<Table name="t" buildings="b"><Row b="hut"/></Table><Table)", "no building 'hut'"},
        {settings, "<Table", table("xp=\"500\""), "skip level 4"},
        {settings, "<Table", table("id=\"70000\""), "too wide for the save"},
    };
    for (const auto& spoilt : cases) {
        // Each case starts from a clean copy, so the slips do not add up.
        Restore();
        Replace(spoilt.m_File, spoilt.m_From, spoilt.m_To);
        const std::string faults = Faults();
        // Looks for the expected reason anywhere in the list, since one slip may cause further
        // faults.
        EXPECT_NE(faults.find(spoilt.m_Fault), std::string::npos) << spoilt.m_To << " gave: " << faults;
    }
}

}  // namespace
}  // namespace tamwick::pack
