#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"
#include "foundation/item_unit.h"

namespace tamwick {

// The attributes of one element. A missing or empty number gives the fallback; a malformed one also logs an error.
class TableRow {
public:
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

    int Int(std::string_view name, int fallback = 0) const;
    uint32_t UInt(std::string_view name, uint32_t fallback = 0) const;
    float Float(std::string_view name, float fallback = 0) const;
    // An integer above 0.
    bool Flag(std::string_view name) const { return Int(name) > 0; }
    // As written; the fallback only when the attribute is missing.
    std::string String(std::string_view name, std::string_view fallback = {}) const;
    // Without the white space around it.
    std::string Trimmed(std::string_view name) const;
    std::vector<int> IntArray(std::string_view name, int fallback = 0, char separator = ',') const;
    std::vector<float> FloatArray(std::string_view name, float fallback = 0, char separator = ',') const;
    ItemIDAndNumUnit Item(std::string_view idName, std::string_view numName) const {
        return {Int(idName), Int(numName)};
    }

    // Columns numbered 1 to `count`, the number standing for "{}": Items("item_need_{}", "item_num_{}", 4).
    // There are always `count` results, with 0 for missing columns.
    std::vector<int> Ints(std::string_view pattern, int count) const;
    std::vector<ItemIDAndNumUnit> Items(std::string_view idPattern, std::string_view numPattern, int count) const;

private:
    friend class SimpleXml;
    struct Attribute {
        std::string_view name, text;
    };
    // A table has thousands of rows (the tile map some ten thousand), so its rows share one list of their attributes,
    // whose names and values point into the table's text.
    struct Table {
        Bytes text;
        std::vector<Attribute> attributes;
    };

    std::span<const Attribute> Attributes() const;
    // Sorts the attributes by name; false when one occurs twice.
    static bool Seal(std::span<Attribute> attributes);
    const Attribute* Find(std::string_view name) const;
    std::string_view Text(std::string_view name) const;

    std::shared_ptr<const Table> m_Table;
    size_t m_First = 0;  // in the table's list
    size_t m_Count = 0;
};

// The reader of data tables. Despite its name it reads no general XML: every element with attributes is a row, at any
// depth; only spaces separate attributes; only double quotes delimit values; entities stay as written; and a value
// can hold '>' or '"' only within a CDATA section that opens it.
class SimpleXml {
public:
    // Both append rows. A missing table or a format error is logged, appends none and gives false.
    bool Parse(std::string_view filePath, bool needLoad);
    bool ParseText(std::string_view text);
    // Only counts the table's tags, and logs the count.
    bool Parse_(std::string_view filePath, bool needLoad);

    const std::vector<TableRow>& Rows() const& { return m_ListData; }
    std::vector<TableRow> Rows() && { return std::move(m_ListData); }
    int GetNodeCount() const { return static_cast<int>(m_ListData.size()); }

    int GetAttrib_Int(int row, std::string_view name, int fallback) const { return At(row).Int(name, fallback); }
    uint32_t GetAttrib_UInt(int row, std::string_view name, uint32_t fallback) const {
        return At(row).UInt(name, fallback);
    }
    float GetAttrib_Float(int row, std::string_view name, float fallback) const {
        return At(row).Float(name, fallback);
    }
    std::string GetAttrib_String(int row, std::string_view name, std::string_view fallback) const {
        return At(row).String(name, fallback);
    }
    std::vector<int> GetAttrib_IntArray(int row, std::string_view name, int fallback, char separator) const {
        return At(row).IntArray(name, fallback, separator);
    }
    std::vector<float> GetAttrib_FloatArray(int row, std::string_view name, float fallback, char separator) const {
        return At(row).FloatArray(name, fallback, separator);
    }

private:
    bool ParseTable(Bytes text);
    const TableRow& At(int row) const { return m_ListData.at(row); }

    std::vector<TableRow> m_ListData;
};

}  // namespace tamwick
