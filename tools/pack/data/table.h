#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "pack/data/catalogue.h"

namespace tamwick::pack {

// Fills one row of a generated table.
class Row {
public:
    // Appends a row to `table`; it can be filled until the next one is appended.
    explicit Row(Element& table, Place place = {});

    template <class T>
    Row& Set(std::string_view column, const T& value) {
        m_Row.Set(column, fmt::format("{}", value));
        return *this;
    }
    // Numbered pairs of columns, from 1. More stacks than `limit` are a fault.
    Row& SetStacks(std::string_view idColumn, std::string_view countColumn, const std::vector<Stack>& stacks,
                   size_t limit);

private:
    Element& m_Row;
};

// An empty table with the attributes that a <Table> of a source may have (docs/content.md).
Element NewTable(std::string_view name, std::vector<Element::Attribute> rules = {});

// Resolves and checks the columns that the table's attributes name, and gives it in the form the game reads.
std::string CompileTable(Build& build, const Catalogue& catalogue, Element table);

}  // namespace tamwick::pack
