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
        // What the seventh reading found the check to miss: characters that both scripts write, each in a word of
        // the other script's; half-width brackets and quotation marks; a swipe said as a stroke; "more" said twice;
        // a late boat written by hand.
        {R"(<T key="Slip.ThenInTraditional" en="And then?" zh="然后呢？" zht="然后呢？"/>)", true},
        {R"(<T key="Slip.LaterInTraditional" en="Later on" zh="后来" zht="后來"/>)", true},
        {R"(<T key="Slip.DoneInTraditional" en="All done!" zh="干了！" zht="干了！"/>)", true},
        {R"(<T key="Slip.BiscuitInSimplified" en="A biscuit" zh="一块饼乾"/>)", true},
        {R"(<T key="Slip.WatchingInSimplified" en="Keep an eye on it." zh="看著它。"/>)", true},
        {R"(<T key="Slip.HalfWidthBrackets" en="Tap (here)." zh="点(这里)。"/>)", true},
        {R"(<T key="Slip.HalfWidthQuotes" en="Tap Home." zh="点&quot;小屋&quot;。"/>)", true},
        {R"(<T key="Slip.SwipeOnce" en="Swipe once to catch it." zh="划一下就能抓住。"/>)", true},
        {R"(<T key="Slip.SwipeOn" en="Swipe up to scroll." zh="向上划动。"/>)", true},
        {R"(<T key="Slip.SwipeBesideAStreak" en="Swipe the hens as the star streaks by." zh="划过母鸡，看流星划过夜空。"/>)",
         true},
        {R"(<T key="Slip.MoreTwice" en="Buy one more task for this week?" zh="本周再额外购买一次任务？"/>)", true},
        {R"(<T key="Slip.LateBoatByHand" en="The boat is late again." zh="船又晚点了。" zht="船又晚點了。"/>)", true},
        // And what it refused, though it is right: a person who is late, an invitation to the guild, an oil's own
        // name, and a streak across the sky in a line that asks for a swipe.
        {R"(<T key="Fine.LatePerson" en="I'll be late, so start without me." zh="我会晚点到，你们先开始吧。"/>)",
         false},
        {R"(<T key="UIPCoopFine.Invitation" en="Accept the invitation to join?" zh="接受邀请，加入公会吗？"/>)", false},
        {R"(<T key="Fine.AromaOil" en="Aromatherapy oil" zh="香薰精油"/>)", false},
        {R"(<T key="Fine.SwipeAndStreak" en="Swipe up to watch the star streak across the sky." zh="向上滑一下，看流星划过夜空。"/>)",
         false},
    };
    std::string file;
    for (const auto& [text, slip] : added) file += std::string(text) + "\n";
    std::map<std::string, std::string> traditional;
    const std::set<std::string> faults = FaultsOfTheGamesTexts(file, nullptr, nullptr, &traditional);
    const std::string all = fmt::format("{}", fmt::join(faults, "\n"));
    std::vector<std::string> slips;
    for (const auto& [text, slip] : added) {
        const std::string key(text.substr(8, text.find('"', 8) - 8));
        if (slip) {
            EXPECT_THAT(all, HasSubstr(fmt::format("\"{}\"", key))) << text;
            slips.push_back(fmt::format("\"{}\"", key));
        } else {
            EXPECT_THAT(all, Not(HasSubstr(key))) << text;
        }
    }
    // None for the game's own texts.
    for (const std::string& fault : faults) {
        EXPECT_TRUE(std::ranges::any_of(slips, [&](const std::string& key) { return fault.find(key) != fault.npos; }))
            << fault;
    }
    // Someone who is late is not a train that runs late.
    EXPECT_THAT(traditional["Fine.LatePerson"], AllOf(HasSubstr("我會晚點到"), Not(HasSubstr("誤點"))));
}

// The slips of a native reading, each looked up by its key in the packed tables: the text says what it should and
// no longer what it did.
TEST(GameTexts, SayWhatTheNativeReadingsAsked) {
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
        {&zh, "UIPConfirmDialog.BuyTask.Tip", "本周再购买一次任务？", "额外"},
        {&zht, "Reminder.3053.Thanks", "和我媽媽做的味道一模一樣", "一個味道"},
        {&zht, "GuidePlotTestMgr_p28.10", "就是這股勁！", nullptr},
        {&zh, "Task.31048.Ask", "这得烤个最大的蛋糕来庆祝！", "用一个"},
        {&zht, "Task.31048.Ask", "這得烤個最大的蛋糕來慶祝！", "用一個"},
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
