#include "engine/assets/bundle.h"
#include "engine/assets/manifest.h"
#include "foundation/config_assets.h"
#include "foundation/config_xml.h"
#include "foundation/simple_xml.h"
#include "foundation/string_helper.h"
#include "fuzz/fuzz.h"
#include "fuzz/served_tables.h"

namespace tamwick::Fuzz {
namespace {

std::map<std::string, Bytes, std::less<>> g_Served;

}  // namespace

void ServeTables(std::map<std::string, Bytes, std::less<>> tables) { g_Served = std::move(tables); }

}  // namespace tamwick::Fuzz

// Stands in for the game's resources, which would bring the whole engine with them.
std::optional<tamwick::Bytes> tamwick::ConfigAssets::LoadPath(std::string_view path, bool) {
    const auto found = Fuzz::g_Served.find(path);
    if (found == Fuzz::g_Served.end()) return std::nullopt;
    return found->second;
}

namespace tamwick::Fuzz {
namespace {

void ReadAsEveryType(const XmlValue& value) {
    value.UInt();
    value.Int64();
    value.Double();
    value.Bool();
    value.Vector3();
    value.Quaternion();
    value.IntArray();
    value.FloatArray();
    ConvertHelper::StringToColorByteOrHex(value.text, {});
}

// Both readers: that of flat tables, and the cursor over nested ones.
void ReadTable(ByteView text) {
    SimpleXml table;
    if (!table.ParseText(AsText(text))) Require(table.Rows().empty());
    for (const TableRow& row : table.Rows()) ReadAsEveryType({row.Trimmed("v")});

    ConfigXml xml;
    xml.OpenText(AsText(text));
    while (xml.FindNode()) {
        xml.GetAttrib_("v").Int();
        if (xml.FindChildNode("row")) xml.GetChildData_().Float();
        if (xml.GetNodeName() == "root") xml.IntoNode();
    }
    xml.OutNode();
}

std::vector<Bytes> Tables() {
    return {
        ToBytes(R"(<?xml version="1.0"?><root><row id="1" v="0x1F"/><!-- note --><row v="1.5,-2,3e4"/></root>)"),
        ToBytes(R"(<root><row v="<![CDATA[a "b" > c]]>" w='x'><row v="#80FF00">12</row></row><row v="true"/></root>)"),
    };
}

// The input is both the format and its first argument.
void Format(ByteView input) {
    const std::string_view text = AsText(input);
    StringEx::FormatString(text, text, 7, INT64_MIN, 0.25f, -1e300, NAN);
    StringEx::EllipsisString(text, static_cast<int>(text.size() / 2));
    const std::u32string characters = StringHelper::ToCodePoints(text);
    Require(StringHelper::ToCodePoints(StringHelper::FromCodePoints(characters)) == characters);
}

std::vector<Bytes> Formats() { return {ToBytes("{0} {{麦}} {1,-8} {2:D2} {3:00.0}"), ToBytes("{4,5:F1}{5:0}")}; }

void OpenBundle(ByteView file) {
    const auto bundle = Bundle::FromBytes({file.begin(), file.end()});
    if (!bundle) return;
    for (const std::string& name : bundle->Names()) ToHex(bundle->Find(name).value());  // Touches every byte.
}

std::vector<Bytes> Bundles() { return {Bundle::Pack({{"Table", ToBytes("<root/>")}, {"empty", {}}})}; }

// The input is tried as the manifest's file and as the text within it. No name may lead out of the data folder.
void ReadManifest(ByteView input) {
    const Bytes bytes(input.begin(), input.end());
    for (const Bytes& file : {bytes, Bundle::Pack({{"manifest", bytes}})}) {
        for (const Manifest::Entry& entry : Manifest::Parse(file).value_or(Manifest{}).bundles) {
            Require(!entry.name.empty() && !entry.name.starts_with('.'));
            Require(entry.name.find('/') == std::string::npos && entry.name.find('\0') == std::string::npos);
        }
    }
}

std::vector<Bytes> Manifests() { return {Manifest{{{"config.ab", "00ff"}}}.Pack(), ToBytes("a.ab 12\nb-c_d 34\n")}; }

const Target kTables("tables", ReadTable, Tables);
const Target kFormat("format", Format, Formats);
const Target kBundle("bundle", OpenBundle, Bundles);
const Target kManifest("manifest", ReadManifest, Manifests);

}  // namespace
}  // namespace tamwick::Fuzz
