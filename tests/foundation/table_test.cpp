/*
 * Feeds small inline tables to the flat row reader, to the cursor over nested elements and to the
 * managers that load from them, then checks the typed parameter tables. Where a manager takes
 * part, UseTables has to come before DoInit, and the checks then read the manager's static state.
 * Errors that a case provokes are taken out of the log again with TakeError or TakeErrors.
 */
#include <gmock/gmock.h>

#include "foundation/basic_config.h"
#include "foundation/config_xml.h"
#include "foundation/goods_config.h"
#include "foundation/param_data.h"
#include "foundation/speedup_config.h"
#include "foundation/table.h"
#include "support/fake_tables.h"
#include "support/logged.h"

namespace tamwick {
namespace {

TEST(SimpleXml, EveryElementWithAttributesIsARow) {
    SimpleXml xml;
    // The rows inside the comment and the CDATA do not count, nor do elements without attributes,
    // so a, b and c remain in the order their tags open.
    ASSERT_TRUE(xml.ParseText(R"(<?xml version="1.0"?><!-- <row id="9"/> --><root>
        <a id="1"><b id="2" size="1x2" /></a><![CDATA[<row id="8"/>]]><row/><c id="3"/></root>)"));
    ASSERT_EQ(xml.GetNodeCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(xml.GetAttrib_Int(i, "id", 0), i + 1);
    EXPECT_THAT(xml.GetAttrib_IntArray(1, "size", 0, 'x'), testing::ElementsAre(1, 2));
}

TEST(SimpleXml, HasItsOwnQuoting) {
    // Single quotes do not delimit a value, and an unquoted 1 is passed over up to the next quoted
    // text, which gives 2. A bare > ends the tag even between quotes, so it takes CDATA to hold
    // one.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<r a=" x y "/>)", " x y "},     {R"(<r a = ""/>)", ""},
        {R"(<r a="x&amp;y"/>)", "x&amp;y"}, {R"(<r a="<![CDATA[a>b"c]]>"/>)", "a>b\"c"},
        {R"(<r a=1 b="2"/>)", "2"},         {R"(<r a='1'/>)", "missing"},
        {R"(<r a="1>2"/>)", "missing"},     {"<r b=\"1\"\n a=\"2\"/>", "missing"},
    };
    for (const auto& [text, value] : cases) {
        SimpleXml xml;
        ASSERT_TRUE(xml.ParseText(text));
        EXPECT_EQ(xml.GetAttrib_String(0, "a", "missing"), value) << text;
    }
}

TEST(SimpleXml, AFormatErrorOrAMissingTableGivesNoRows) {
    // Both texts begin with a good row, which is lost along with the bad one after it.
    UseTables({{"twice", R"(<r a="1"/><r a="1" a="2"/>)"}, {"bare", R"(<r a="1"/><r />)"}});
    for (const char* name : {"twice", "bare", "absent"}) {
        EXPECT_TRUE(LoadRows(std::string("TextAssets/") + name).empty());
        EXPECT_TRUE(TakeError(name));
        TakeErrors();
    }
}

TEST(SharedTables, ALaterRowReplacesAnEarlierOneInItsPlace) {
    UseTables({{"speedup", R"(<r serial_num="1" min_time="30" max_time="40" diamond_num="9"/>
                              <r serial_num="2" min_time="50" max_time="3600" diamond_num="5"/>
                              <r serial_num="1" max_time="60" diamond_num="1"/>)"},
               {"basic_settings", R"(<r beast_show_level="5" boat_collection_reward_rate="0.5"/><r chest_num="2"/>)"}});
    SpeedupConfigMgr::DoInit();
    // The third row takes the first one's place and runs from 0 up to, not including, 60. The
    // times 50 to 59, which the second row covers too, therefore cost 1.
    const std::pair<int, int> prices[] = {{-1, 0}, {0, 1}, {59, 1}, {60, 5}, {3599, 5}, {3600, 0}};
    for (const auto& [time, price] : prices) EXPECT_EQ(SpeedupConfigMgr::GetDiamondNumByTime(time), price) << time;

    BasicConfigMgr::DoInit();
    EXPECT_EQ(BasicConfigMgr::CHEST_NUM, 2);
    // The last row leaves the level out, and 21 shows that the first row's 5 does not outlive it.
    EXPECT_EQ(BasicConfigMgr::BEAST_SHOW_LEVEL, 21);
    EXPECT_EQ(BasicConfigMgr::BOAT_COLLECTION_REWARD_RATE, 0.5f);
}

TEST(ConfigXml, WalksNestedElements) {
    ConfigXml xml;
    xml.OpenText(R"(<?x?><a k='1>'><!-- <c/> --><b n="1" raw=2 bare/><b n="2">x<![CDATA[<y>]]><c/></b></a></a>)");
    ASSERT_TRUE(xml.FindAndEnterNode("a"));
    ASSERT_TRUE(xml.FindChildNode("b"));
    EXPECT_EQ(xml.GetAttrib("k") + xml.GetChildAttrib("n") + xml.GetChildAttrib("raw"), "1>1");
    EXPECT_EQ(xml.GetChildAttrib_("n").Float(7), 1);
    EXPECT_EQ(xml.GetChildAttrib_("bare").Int(7), 7);
    // The first b was already passed as a child, so this enters the second, whose text and CDATA
    // are joined.
    ASSERT_TRUE(xml.FindAndEnterNode("b"));
    EXPECT_EQ(xml.GetData(), "x<y>");
    EXPECT_EQ(xml.GetParentAttrib("k"), "1>");
    EXPECT_FALSE(xml.FindNode("b"));
    EXPECT_TRUE(xml.FindNode("c")) << "a search goes on into the last sibling";
    EXPECT_TRUE(xml.OutNode());
    EXPECT_EQ(xml.GetNodeName() + xml.GetChildNodeName(), "bc");

    UseTables({{"GoodsConfig", R"(<root><goods id="5" name="Egg"/><goods id="6" coin_price="3"/></root>)"}});
    GoodsConfigMgr::DoInit();
    ASSERT_EQ(GoodsConfigMgr::GetAllGoodsConfigUnit().size(), 2u);
    EXPECT_EQ(GoodsConfigMgr::GetGoodsConfigUnit(6)->m_CoinPrice, 3);
}

TEST(ParamData, ValuesAreTypedAndShared) {
    PDTable table;
    table.AddFromHashtable({{"k", 5}, {"s", std::string("x")}, {"o", 2.5}, {"", 1}});
    EXPECT_FALSE(table.HasValue(""));
    EXPECT_EQ(table.GetString("s"), "x");
    EXPECT_EQ(table.GetObject<double>("o"), 2.5);

    PDTable copy;
    copy.AddTable(table);
    // AddTable shares the entries, so a write through one table shows in the other.
    table.SetInt("k", 6);
    EXPECT_EQ(copy.GetInt("k"), 6);
    // The entry now holds another type, so reading it as an int gives the fallback.
    table.SetUInt("k", 7);
    EXPECT_EQ(table.GetInt("k", -1), -1);

    EXPECT_FALSE(table.AddArray("k"));
    table.AddArray("list")->AddTable();
    EXPECT_EQ(table.GetArray("list")->GetInt(0), 0);
    EXPECT_TRUE(TakeError("PDArray can not get:0"));
}

}  // namespace
}  // namespace tamwick
