/*
 * Checks how content files are expanded: expressions, parts with their arguments and slots,
 * repeats and conditions, and the faults they give. Expanded puts a snippet into a page of the
 * farm folder, builds it with the files given and returns either the resulting XML or the faults
 * as one text. Most tests are therefore tables of input and expected text.
 */
#include <gmock/gmock.h>

#include "pack/sources.h"

namespace tamwick::pack {
namespace {

using testing::HasSubstr;

// The children of <X> after expansion, with single quotes; or the faults.
std::string Expanded(const std::string& body, std::map<std::string, std::string> files = {}) {
    files["farm/use.xml"] += "<Palette ink='#804020'/><X>" + body + "</X>";
    const auto build = BuildOf(files);
    if (!build->Faults().empty()) return FaultsOf(*build);
    std::string xml;
    for (const Element& child : build->Definitions("X").at(0).m_Children) xml += child.ToXml();
    // Lets the expected texts stand in C++ strings without escapes.
    std::ranges::replace(xml, '"', '\'');
    return xml;
}

// Some values show a rule. The branch not taken may hold an unknown name and a division by zero.
// An index past the end wraps, so 4 in a list of three is 1, the "b". A single number serves for
// each axis, so w.z is 2. Half of #804020 towards black is #402010.
TEST(ContentExpressions, GiveTheirValues) {
    const std::pair<std::string, std::string> cases[] = {
        {"${1 + 2*3 - -4}", "11"},
        {"${10 - 4 - 3} ${7 % 4} ${1/3}", "3 3 0.33333"},
        {"${cos(90)} ${-0}", "0 0"},
        {"${size.y} ${w.z}", "4 2"},
        {"${w > 1 && not w == 3 ? 'wide' : missing/0}", "wide"},
        {"${'icon_' + w}", "icon_2"},
        {"${pick('a b c', 4)}", "b"},
        {"$ink-10 ${mix(ink, '#000', 0.5)}", "#804020-10 #402010"},
        {"$$w costs $5", "$w costs $5"},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(Expanded("<Let w='2' size='3 4 5'/><a v=\"" + text + "\"/>"), "<a v='" + value + "'/>") << text;
    }
}

// An argument the part declares feeds its expressions, so w=3 gives h=6, while pos, which it does
// not declare, replaces the one on its root. A child without a slot goes to the end of the root,
// and one with a slot replaces the default content. For the post, whose own pos must stay, a group
// carries the new one.
TEST(ContentParts, TakeArgumentsChildrenAndChanges) {
    const std::map<std::string, std::string> kit = {{"kit/parts.xml", R"(
        <Part name="tag" w="10" h="${w*2}"><Node size="$w $h" pos="1">
            <Image sprite="a"/><Node name="Foot"><Slot name="foot"><d/></Slot></Node>
        </Node></Part>
        <Part name="post"><box pos="0 1 0"/></Part>)"}};
    const std::pair<std::string, std::string> cases[] = {
        {"<tag w='3' pos='5'><c/></tag>",
         "<Node size='3 6' pos='5'><Image sprite='a'/><Node name='Foot'><d/></Node><c/></Node>"},
        {"<tag><c slot='foot'/><At><Image color='x'/></At></tag>",
         "<Node size='10 20' pos='1'><Image sprite='a' color='x'/><Node name='Foot'><c/></Node></Node>"},
        {"<tag><At path='Foot' remove='true'/></tag>", "<Node size='10 20' pos='1'><Image sprite='a'/></Node>"},
        {"<post pos='2 0 0'/>", "<group pos='2 0 0'><box pos='0 1 0'/></group>"},
        {"<Repeat var='a b' in='1 x y; 2 z'><If test='a == 1'><p v='$b'/></If><Else><q v='$i'/></Else></Repeat>",
         "<p v='x y'/><q v='1'/>"},
        {"<Repeat from='2' to='3'><Repeat var='j' count='1'><p v='$i$j'/></Repeat></Repeat>", "<p v='20'/><p v='30'/>"},
    };
    for (const auto& [use, result] : cases) EXPECT_EQ(Expanded(use, kit), result) << use;
}

// The same use is expanded three times as files are added. Two parts in unrelated folders are a
// fault, one in kit wins over both, and one in the page's own folder wins over kit.
TEST(ContentParts, TheNearestOfOneNameIsUsed) {
    std::map<std::string, std::string> files = {{"a/p.xml", "<Part name='p'><a/></Part>"},
                                                {"b/p.xml", "<Part name='p'><b/></Part>"}};
    EXPECT_THAT(Expanded("<p/>", files), HasSubstr("could be the part of content/a/p.xml:1 or of content/b/p.xml:1"));
    files["kit/p.xml"] = "<Part name='p'><kit/></Part>";
    EXPECT_EQ(Expanded("<p/>", files), "<kit/>");
    files["farm/p.xml"] = "<Part name='p'><own/></Part>";
    EXPECT_EQ(Expanded("<p/>", files), "<own/>");
}

TEST(ContentParts, FaultsNameFileLineAndReason) {
    const std::map<std::string, std::string> kit = {
        {"kit/p.xml", "<Part name='p' icon='!'>\n<a v='$nothing'/></Part><Part name='loop'><loop/></Part>"}};
    // A fault inside a part names the line in the part's file first and then the place of use. An
    // icon declared as '!' has to be given, so leaving it out is reported at the use itself.
    const std::pair<std::string, std::string> cases[] = {
        {"\n\n<p/>", "content/farm/use.xml:3: <p>: \"icon\" is missing"},
        {"\n<p icon='1'/>",
         "kit/p.xml:2: <a>: unknown name \"nothing\" in \"nothing\" (used at content/farm/use.xml:2)"},
        {"<loop/>", "uses itself without end"},
        {"\n<a>", "content/farm/use.xml:2: Start-end tags mismatch"},
    };
    for (const auto& [use, fault] : cases) EXPECT_THAT(Expanded(use, kit), HasSubstr(fault));
}

}  // namespace
}  // namespace tamwick::pack
