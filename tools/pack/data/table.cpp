/*
 * Builds tables as elements and compiles them into the XML-like text that the game reads. A
 * table's attributes act as rules that list its columns by meaning: which hold items or buildings,
 * which name assets, and which have limits. CompileTable goes through the cells in order,
 * replacing names by ids first and then, if the build is checking, testing the result. Row and
 * NewTable serve the generated tables, which take the same path as those from the sources.
 */
#include "pack/data/table.h"

#include <algorithm>

#include "pack/build.h"
#include "pack/data/curves.h"

namespace tamwick::pack {
namespace {

constexpr int LargestSavedShort = 65534;  // 65535 means "locked"

// Whether the table's attribute `rule` lists the column. A listed name that ends in * stands for its numbered columns.
bool Lists(const Element& table, std::string_view rule, std::string_view column) {
    // Cuts the trailing digits off: "item_need_3" becomes "item_need_", which the listed
    // "item_need_*" matches. A column without digits equals its stem, so the star does not cover
    // it.
    const std::string_view stem = column.substr(0, column.find_last_not_of("0123456789") + 1);
    const std::string listed = table.Get(rule);
    return HasWord(listed, column) || (stem != column && HasWord(listed, std::string(stem) + "*"));
}

void Resolve(const Catalogue& catalogue, const Element& table, Place place, Element::Attribute& cell) {
    auto& [column, value] = cell;
    // Both rules resolve to item ids; "asks" also brings the level test in Check. The value may be
    // an id already, as SetStacks writes numbers into such columns.
    if (Lists(table, "items", column) || Lists(table, "asks", column)) {
        value = std::to_string(catalogue.FindItem(value, place).m_Id);
    } else if (Lists(table, "buildings", column)) {
        value = std::to_string(catalogue.FindBuilding(value, place).m_Id);
    }
}

void Check(Build& build, const Catalogue& catalogue, const Element& table, const Element& row,
           const Element::Attribute& cell) {
    const auto& [column, value] = cell;
    // The attribute is the plural of the kind, so "sprites" lists the columns whose values are
    // required as a "sprite".
    for (const std::string kind : {"text", "sprite", "template"}) {
        if (Lists(table, kind + "s", column)) build.Require(kind, value, row.m_Place);
    }
    const auto fault = [&](std::string_view reason) {
        build.Fault(row.m_Place, fmt::format("table {}, {}=\"{}\": {}", table.Get("name"), column, value, reason));
    };
    // Zero stands for a table that names no level column and turns the level tests off. A row
    // without a level, or with one below 1, counts as level 1.
    const int level = table.Has("level") ? std::max(1, row.Integer(table.Get("level"), 1)) : 0;
    if (level > 0 && Lists(table, "asks", column) && catalogue.FindItem(value).m_Level > level) {
        fault(fmt::format("asked for at level {}, before it can be had", level));
    }
    // If level 7 needs 500 experience, a row for level 6 may give 499 but not 500.
    if (level > 0 && Lists(table, "experience", column) && row.Integer(column, 0) >= Curves::ExpNeed(level + 1)) {
        fault(fmt::format("enough experience to skip level {}", level + 1));
    }
    if (Lists(table, "short", column) && row.Integer(column, 0) > LargestSavedShort) fault("too wide for the save");
}

std::string Quoted(const std::string& value) {
    // A quote mark or an angle bracket would break a plain attribute, so such a value goes into a
    // CDATA section, still between the quotes.
    const bool plain = value.find_first_of("\"<>") == std::string::npos;
    return plain ? fmt::format("\"{}\"", value) : fmt::format("\"<![CDATA[{}]]>\"", value);
}

}  // namespace

Row::Row(Element& table, Place place) : m_Row(table.m_Children.emplace_back()) {
    m_Row.m_Tag = "Row";
    // A row without a place of its own takes the table's, so a fault in it can still be located.
    m_Row.m_Place = place.m_File.empty() ? table.m_Place : place;
}

Row& Row::SetStacks(std::string_view idColumn, std::string_view countColumn, const std::vector<Stack>& stacks,
                    size_t limit) {
    // Only the pairs in use are written: two stacks fill columns 1 and 2, and the remaining ones
    // are absent, not zero.
    if (stacks.size() > limit) m_Row.Fail(fmt::format("the columns {}N hold at most {} items", idColumn, limit));
    for (size_t i = 0; i < stacks.size(); ++i) {
        Set(fmt::format("{}{}", idColumn, i + 1), stacks[i].m_Id);
        Set(fmt::format("{}{}", countColumn, i + 1), stacks[i].m_Count);
    }
    return *this;
}

Element NewTable(std::string_view name, std::vector<Element::Attribute> rules) {
    Element table;
    table.m_Tag = "Table";
    table.m_Attributes = std::move(rules);
    // A generated table has no source file, so faults in it point to the folder of the code that
    // makes it.
    table.m_Place = Place::In("tools/pack/data");
    table.Set("name", std::string(name));
    return table;
}

// Takes the table by value because Resolve overwrites its cells; the caller's table keeps its
// names.
std::string CompileTable(Build& build, const Catalogue& catalogue, Element table) {
    table.Allow("name items asks buildings texts sprites templates level experience short");
    std::string text = "<table>\n";
    for (Element& row : table.m_Children) {
        if (row.m_Tag != "Row" || row.m_Attributes.empty()) row.Fail("a table holds only <Row>s with attributes");
        text += "<row";
        for (Element::Attribute& cell : row.m_Attributes) {
            if (IsTrue(cell.second)) {
                Resolve(catalogue, table, row.m_Place, cell);
                // Check runs after Resolve and so sees ids. It takes the cell as const, so the
                // text comes out the same with or without checking, whereas Resolve has to run
                // either way.
                if (build.Checking()) Check(build, catalogue, table, row, cell);
            }
            text += fmt::format(" {}={}", cell.first, Quoted(cell.second));
        }
        text += "/>\n";
    }
    return text + "</table>\n";
}

}  // namespace tamwick::pack
