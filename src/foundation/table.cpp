/*
 * Parses one table with a reader of its own for the call and hands out its rows.
 */
#include "foundation/table.h"

#include "foundation/game_config.h"

namespace tamwick {

std::vector<TableRow> LoadRows(std::string_view path) {
    SimpleXml xml;
    xml.Parse(path, GameConfig::NeedLoadConfig);
    return std::move(xml).Rows();
}

}  // namespace tamwick
