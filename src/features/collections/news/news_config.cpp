/*
 * Loads the news table into g_News and hands out pointers to its articles, by id or as lists.
 * DoInit rebuilds the table from the start, so pointers taken before a reload must not be used
 * after it.
 */
#include "features/collections/news/news_config.h"

#include <fmt/format.h>

#include "foundation/game_text.h"
#include "foundation/table.h"

namespace tamwick {
namespace {

Table<NewsConfigUnit> g_News;

// An empty cell gives an empty text without a lookup.
std::string TextOf(const TableRow& row, std::string_view column) {
    const std::string key = row.String(column);
    return key.empty() ? std::string() : GameConfig::GetString(key);
}

}  // namespace

namespace NewsConfigMgr {

void DoInit() {
    g_News = {};
    for (const TableRow& row : LoadRows(NEWS_CONFIG_PATH)) {
        const int id = row.Int("id");
        // An id of 0 or less marks no article, so the row is dropped.
        if (id <= 0) continue;
        // A repeated id takes the later row's values, in the first row's place.
        NewsConfigUnit& news = g_News.Reset(id);
        news.m_Showable = row.UInt("showable") != 0;
        news.m_Type = row.Int("type");
        news.m_TitleName = TextOf(row, "title");
        news.m_Desc = TextOf(row, "desc");
        news.m_Text1 = TextOf(row, "text1");
        news.m_Text2 = TextOf(row, "text2");
        news.m_SmallIcon = row.String("small_icon");
        news.m_TitleIcon = row.String("title_icon");
        news.m_BigIcon = row.String("big_icon");
        // Columns count from 1 and the arrays from 0: award_id_1 goes to m_RewardItemId[0].
        for (int n = 1; n <= NewsConfigUnit::AWARD_COUNT; ++n) {
            news.m_RewardItemId[n - 1] = row.Int(fmt::format("award_id_{}", n));
            news.m_RewardItemNum[n - 1] = row.Int(fmt::format("award_num_{}", n));
        }
    }
}

const NewsConfigUnit* GetNewsConfigUnit(int id) { return g_News.Find(id); }

// The id is looked up first, because Reset on a taken id would overwrite the article already
// there.
NewsConfigUnit* NewNewsConfigUnit(int id) { return g_News.Find(id) ? nullptr : &g_News.Reset(id); }

std::vector<const NewsConfigUnit*> GetAllShowableNewsConfigUnit() {
    std::vector<const NewsConfigUnit*> shown;
    for (const NewsConfigUnit& news : g_News.All()) {
        if (news.m_Showable) shown.push_back(&news);
    }
    return shown;
}

std::vector<const NewsConfigUnit*> GetAllNewsConfigUnit() {
    std::vector<const NewsConfigUnit*> all;
    for (const NewsConfigUnit& news : g_News.All()) all.push_back(&news);
    return all;
}

}  // namespace NewsConfigMgr
}  // namespace tamwick
