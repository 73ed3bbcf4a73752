/*
 * Keeps one gift record for each id of a fixed range and finds them by linear search.
 */
#include "features/collections/news/news_mgr.h"

#include <algorithm>

#include "engine/scene/settings.h"

namespace tamwick {

TAMWICK_COMPONENT(NewsMgr);

void NewsMgr::Init() { instance(); }

void NewsMgr::OnCreate() {
    // Both ends count: 1001 to 1010 makes ten records.
    for (int id = FIRST_NEWS_ID; id <= LAST_NEWS_ID; ++id) m_NewsDataUnit.push_back({.m_Id = id});
}

const NewsDataUnit* NewsMgr::GetNewsDataUnit(int id) const {
    const auto found = std::ranges::find(m_NewsDataUnit, id, &NewsDataUnit::m_Id);
    return found != m_NewsDataUnit.end() ? &*found : nullptr;
}

}  // namespace tamwick
