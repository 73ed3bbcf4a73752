#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tamwick {

// One article of the news page. Its texts are those of the language at the time the table was loaded.
struct NewsConfigUnit {
    static constexpr int AWARD_COUNT = 5;
    enum Type { TopBanner = 0, WithFacebookButton = 1, WithReadButton = 2 };

    int m_Id = 0;
    bool m_Showable = false;
    int m_Type = TopBanner;
    std::string m_TitleName, m_Desc, m_Text1, m_Text2;
    std::string m_SmallIcon, m_TitleIcon, m_BigIcon;
    std::array<int, AWARD_COUNT> m_RewardItemId{};  // 0 where there is none
    std::array<int, AWARD_COUNT> m_RewardItemNum{};
};

namespace NewsConfigMgr {

inline constexpr std::string_view NEWS_CONFIG_PATH = "TextAssets/news";

void DoInit();
const NewsConfigUnit* GetNewsConfigUnit(int id);
// A new, empty article; null when the id is taken.
NewsConfigUnit* NewNewsConfigUnit(int id);
// In table order.
std::vector<const NewsConfigUnit*> GetAllShowableNewsConfigUnit();
std::vector<const NewsConfigUnit*> GetAllNewsConfigUnit();

}  // namespace NewsConfigMgr
}  // namespace tamwick
