#pragma once

#include <vector>

#include "engine/scene/scene_singleton.h"

namespace tamwick {

// Whether an article's gift was had. Nothing makes this manager in play, since the news page never opens there.
struct NewsDataUnit {
    int m_Id = 0;
    bool m_IsHaveReward = false;
};

class NewsMgr final : public SceneSingleton<NewsMgr> {
public:
    static constexpr int FIRST_NEWS_ID = 1001, LAST_NEWS_ID = 1010;

    static void Init();
    // Null for an id that has no record.
    const NewsDataUnit* GetNewsDataUnit(int id) const;

private:
    void OnCreate() override;

    std::vector<NewsDataUnit> m_NewsDataUnit;
};

}  // namespace tamwick
