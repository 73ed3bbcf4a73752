#include <gmock/gmock.h>

#include <fstream>

#include "pack/build.h"
#include "pack/data/pack_data.h"
#include "pack/steps/core_steps.h"
#include "support/frames.h"

namespace tamwick::pack {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// What the check makes of the game's own texts, from a scratch copy of the content with the given file added.
std::set<std::string> FaultsOfTheGamesTexts(std::string_view added,
                                            std::map<std::string, std::string>* english = nullptr,
                                            std::map<std::string, std::string>* simplified = nullptr,
                                            std::map<std::string, std::string>* traditional = nullptr) {
    const fs::path real = fs::read_symlink("/proc/self/exe").parent_path() / "../../content";
    const fs::path root = MakeTempFolder();
    fs::copy(real, root / "content", fs::copy_options::recursive);
    fs::create_directories(root / "content/zz");
    std::ofstream(root / "content/zz/added.xml") << added;
    Build build({root / "content", root / "output", root / "cache", true});
    // The catalogues define the names and descriptions of items and buildings.
    build.Try([&] { PackData(build); });
    build.Try([&] { PackFiles(build); });
    build.Try([&] { PackTexts(build); });
    if (english) *english = PackedTexts(build, "en");
    if (simplified) *simplified = PackedTexts(build, "zh");
    if (traditional) *traditional = PackedTexts(build, "zht");
    return build.Faults();
}

// The texts as they stand pass; each kind of slip added to them is refused, and what only looks like one is not.
TEST(GameTexts, TheCheckRefusesEachKindOfSlipAddedToTheContentAndNothingElse) {
    const std::pair<std::string_view, bool> added[] = {
        {R"(<T key="Slip.SimplifiedInTraditional" en="This is a test." zh="这是一个测试。" zht="這是一个测试。"/>)",
         true},
        {R"(<T key="Slip.TraditionalInSimplified" en="This is a test." zh="這是測試。"/>)", true},
        {R"(<T key="Slip.HalfWidthStop" en="Hello." zh="你好。" zht="你好."/>)", true},
        {R"(<T key="Slip.DigitBeforeStop" en="You reached level 3.Now build" zh="你升到了3级。现在去建造吧"/>)", true},
        {R"(<T key="Slip.PlaceholderBeforeStop" en="Harvest {0}.Then rest" zh="收获{0}。然后休息"/>)", true},
        {R"(<T key="Fine.AnyAddress" en="News at tamwick.games" zh="新闻见官网"/>)", false},
        {R"(<T key="Fine.Degree" en="She has a Ph.D." zh="她是博士。"/>)", false},
    };
    std::string file;
    for (const auto& [text, slip] : added) file += std::string(text) + "\n";
    const std::set<std::string> faults = FaultsOfTheGamesTexts(file);
    const std::string all = fmt::format("{}", fmt::join(faults, "\n"));
    for (const auto& [text, slip] : added) {
        const std::string key(text.substr(8, text.find('"', 8) - 8));
        if (slip) {
            EXPECT_THAT(all, HasSubstr(fmt::format("\"{}\"", key))) << text;
        } else {
            EXPECT_THAT(all, Not(HasSubstr(key))) << text;
        }
    }
    // One fault for each slip, and none for the game's own texts.
    EXPECT_EQ(faults.size(), 5u) << all;
}

// The slips of a native reading, each looked up by its key in the packed tables: the text says what it should and
// no longer what it did.
TEST(GameTexts, SayWhatTheSixthReadingAsked) {
    std::map<std::string, std::string> en, zh, zht;
    const std::set<std::string> faults = FaultsOfTheGamesTexts("", &en, &zh, &zht);
    EXPECT_THAT(faults, testing::IsEmpty());
    struct Said {
        std::map<std::string, std::string>* language;
        const char* key;
        const char* says;
        const char* not_;
    };
    const Said cases[] = {
        {&zh, "GuidePlotTestMgr_p50.3", "岛底深处还藏着第二口温泉", "一口藏在"},
        {&zht, "GuidePlotTestMgr_p50.3", "島底深處還藏著第二口溫泉", "一口藏在"},
        {&en, "UIPDamagedSave.Unknown", "not even to tell whose town it was", "not even whose"},
        {&zht, "GuidePlotTestMgr_p23.16", "乳牛", "奶牛"},
        {&zht, "GuidePlotTestMgr_p31.1", "乳牛", "奶牛"},
        {&zht, "GuidePlotTestMgr_p8.11", "乳牛", "奶牛"},
        {&zht, "Reminder.3021.Ask", "乳牛", "奶牛"},
        {&zht, "building_desc_3021", "乳牛", "奶牛"},
        {&zht, "item_desc_1049", "乳牛", "奶牛"},
        {&zht, "item_desc_1075", "乳牛", "奶牛"},
        {&zht, "item_desc_1510", "乳牛", "奶牛"},
        {&en, "UIPTrain.Ask", "Ask for help", "Ask help"},
        {&en, "Common.T73", "ask for help with one crate", "ask help"},
        {&zht, "building_name_3241", "營火", "篝火"},
        {&zht, "item_desc_5021", "從不誤點", "晚點"},
        {&zh, "item_name_1567", "香氛蜡烛", "香薰"},
        {&zht, "item_name_1567", "香氛蠟燭", "香薰"},
        {&zh, "UIPFishingNetRes.Tip", "点击或滑过渔获即可收下", "收获来"},
        {&zht, "UIPFishingNetRes.Tip", "點選或滑過漁獲即可收下", "收穫來"},
        {&zh, "UIPConfirmDialog.BuyTask.Tip", "本周再额外购买一次任务？", "购买本周"},
        {&zht, "Reminder.3053.Thanks", "和我媽媽做的味道一模一樣", "一個味道"},
        {&zh, "Task.31048.Ask", "这得用一个最大的蛋糕来庆祝", "值得"},
        {&zht, "Task.31048.Ask", "這得用一個最大的蛋糕來慶祝", "值得"},
        {&en, "GuideFishing.NpcTalk.10", "...", "…"},
        {&en, "UIPChestIsLock.Tip", "...", "…"},
        {&en, "UIPVisitOtherMenu.Loading", "...", "…"},
        {&en, "fish.fail2", "...", "…"},
        {&zh, "UIPCoopTaskConfirm.T1", "接取", "接受"},
        {&zh, "UIPCoopTaskConfirm.T3", "接取任务", "接受"},
        {&zh, "UIPCoopTaskConfirm.T5", "接取", "接受"},
        {&zh, "UIPCoopTaskConfirm.T17", "接取", "接受"},
        {&zh, "Common.T67", "下一艘船抵达倒计时", nullptr},
        {&zh, "UIPFriend.NextStrangers", "倒计时", "出现于"},
        {&zht, "UIPFriend.NextStrangers", "倒計時", "出現於"},
        {&en, "UICooperative.Tab.Create", "New Guild", "Found"},
        {&en, "UICooperative.Found", "Create", "Found"},
    };
    for (const auto& [language, key, says, not_] : cases) {
        const std::string said = (*language)[key];
        EXPECT_THAT(said, HasSubstr(says)) << key;
        if (not_) EXPECT_THAT(said, Not(HasSubstr(not_))) << key;
    }
    // The guides that ask for a swipe say it as the tips do.
    for (const char* key : {"GuidePart1.NpcTalk.4", "GuidePart1.NpcTalk.9", "GuidePart1.NpcTalk.11",
                            "GuidePart2.NpcTalk.4", "guide.adv.7"}) {
        EXPECT_THAT(zh[key], AllOf(HasSubstr("滑过"), Not(HasSubstr("划")))) << key;
        EXPECT_THAT(zht[key], AllOf(HasSubstr("滑過"), Not(HasSubstr("劃")))) << key;
    }
}

}  // namespace
}  // namespace tamwick::pack
