#pragma once

#include <deque>
#include <map>

#include "foundation/simple_xml.h"

namespace tamwick {

// The rows of a data table such as "TextAssets/speedup"; none, with a logged error, when it cannot be read.
std::vector<TableRow> LoadRows(std::string_view path);

// The records of a data table, by key and in order of first appearance. They never move while the table stands, so a
// pointer to one lasts until the table is read again. A read that starts from empty, as most do, frees every record;
// one that reads over the table resets each record in its place. The game reads its tables once, before the first
// login: whatever outlives a read (a manager, a static list) takes its records anew in the restore that follows it,
// or keeps keys.
// A table manager is a namespace with one of these in its source file:
//
//     Table<SpeedupConfigUnit> g_Bands;
//     void SpeedupConfigMgr::DoInit() {
//         g_Bands.Load(CONFIG_PATH, "serial_num", [](SpeedupConfigUnit& band, const TableRow& row) {
//             band.m_MinTime = row.Int("min_time");
//         });
//     }
//     const SpeedupConfigUnit* SpeedupConfigMgr::GetConfigUnit(int id) { return g_Bands.Find(id); }
//
// With a key of several columns, or rows to skip, loop over LoadRows and fill Reset(key) yourself.
template <class Unit, class Key = int>
class Table {
public:
    // A later row with the same key replaces the earlier one, in its place.
    void Load(std::string_view path, std::string_view keyColumn, auto fill) {
        for (const TableRow& row : LoadRows(path)) fill(Reset(row.Int(keyColumn)), row);
    }

    // The record of that key, new or back at its defaults. A plain key is also put into its `m_Id`, if it has one.
    Unit& Reset(const Key& key) {
        Unit*& unit = m_Index[key];
        if (unit) {
            *unit = Unit();
        } else {
            unit = &m_Units.emplace_back();
        }
        if constexpr (requires { unit->m_Id = key; }) unit->m_Id = key;
        return *unit;
    }

    // Null when there is no such record.
    Unit* Find(const Key& key) const {
        const auto found = m_Index.find(key);
        return found != m_Index.end() ? found->second : nullptr;
    }

    // The first record that passes the test, or null.
    const Unit* FindIf(auto test) const {
        for (const Unit& unit : m_Units) {
            if (test(unit)) return &unit;
        }
        return nullptr;
    }

    std::deque<Unit>& All() { return m_Units; }
    const std::deque<Unit>& All() const { return m_Units; }

private:
    std::deque<Unit> m_Units;
    std::map<Key, Unit*> m_Index;
};

}  // namespace tamwick
