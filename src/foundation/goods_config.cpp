/*
 * Reads the XML price list into a table keyed by item id, which the two getters then serve. DoInit
 * must run first; it starts from an empty table, so a failed or repeated load keeps no old rows.
 */
#include "foundation/goods_config.h"

#include "foundation/config_xml.h"
#include "foundation/table.h"

namespace tamwick::GoodsConfigMgr {
namespace {

Table<GoodsConfigUnit> g_Goods;

}  // namespace

void DoInit() {
    g_Goods = {};
    ConfigXml xml(GOODS_CONFIG_PATH);
    if (!xml.FindNode("root")) return;
    xml.IntoNode();
    while (xml.FindNode("goods")) {
        const int id = xml.GetAttrib_("id").Int();
        g_Goods.Reset(id) = {id, xml.GetAttrib("name"), xml.GetAttrib("name_key"), xml.GetAttrib_("coin_price").Int()};
    }
}

const GoodsConfigUnit* GetGoodsConfigUnit(int itemId) { return g_Goods.Find(itemId); }

const std::deque<GoodsConfigUnit>& GetAllGoodsConfigUnit() { return g_Goods.All(); }

}  // namespace tamwick::GoodsConfigMgr
