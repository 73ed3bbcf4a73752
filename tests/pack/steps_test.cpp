#include <gmock/gmock.h>

#include "engine/assets/bundle.h"
#include "engine/assets/manifest.h"
#include "engine/base/files.h"
#include "engine/gfx/packed.h"
#include "pack/output.h"
#include "pack/sources.h"
#include "pack/steps/catalog.h"
#include "pack/steps/core_steps.h"
#include "pack/try_out.h"
#include "save/scramble.h"
#include "ui/text/built_in_texts.h"

namespace tamwick::pack {
namespace {

using testing::AllOf;
using testing::HasSubstr;

constexpr const char* Font = "<Font name='f' file='/usr/share/fonts/truetype/wqy/wqy-microhei.ttc'/>";

std::unique_ptr<Build> Pack(const std::string& source, const std::string& code = "",
                            std::span<const BuiltInText> builtIn = BUILT_IN_TEXTS) {
    auto build = BuildOf({{"farm/a.xml", Font + source}, {"src/a.cpp", code}}, true);
    const Catalog catalog(*build);
    PackFiles(*build);
    PackTexts(*build, builtIn);
    PackTemplates(*build, catalog);
    PackSprites(*build, catalog);
    RequireWhatCodeNames(*build);
    build->Conclude();
    return build;
}

TEST(ContentSteps, CheckFindsWhatIsMissing) {
    const std::pair<std::string, std::string> cases[] = {
        {"<T key='k' en='a'/>", "\"k\" has no \"zh\" text"},
        {"<T key='k' en='{0} of {1}' zh='{0}'/>", "placeholders of \"k\" differ"},
        {"<T key='k' en='🐔' zh='鸡'/>", "U+1F414"},
        {"<T key='k' en='a' zh='a'/><T key='k' en='b' zh='a'/>", "also defined at"},
        {"<Template name='t'><Image sprite='gone'/></Template>", "no sprite \"gone\""},
        {"<Template name='t'><RecyclingList cell='gone'/></Template>", "no template \"gone\""},
        {"<Template name='t'><PlaySound clip='Audio/gone'/></Template>", "no audio \"Audio/gone\""},
        {"<Template name='t'><Localize key='gone'/></Template>", "no text \"gone\""},
        {"<Part name='p'><Node name='N'><Image/></Node></Part><Template name='t'><p><Image "
         "raycast='true'/></p></Template>",
         "t/N has two <Image>"},
        {"<Model name='t'><box colour='#fff'/></Model>", "unknown attribute \"colour\""},
        {"<Model name='t'><Include template='t'/></Model>", "includes itself"},
        {"<Sprite name='s' model='gone'/>", "no template or model \"gone\""},
        {"<Sprite name='s'><rect fill='mauve'/></Sprite>", "is not a colour"},
        {"<Sprit/>", "no part or definition"},
    };
    for (const auto& [source, fault] : cases) EXPECT_THAT(FaultsOf(*Pack(source)), HasSubstr(fault)) << source;

    const char* code = R"(GetString("k"); GetString("item_" + id); // GetString("remark")
                          GameConfig::GetSprite("gone");)";
    EXPECT_EQ(FaultsOf(*Pack("<T key='k' en='a' zh='好'/>", code)), "src/a.cpp:2: there is no sprite \"gone\"");
    EXPECT_THAT(FaultsOf(*Pack("", R"(tips.Show_GT("gone");)")), HasSubstr("no text \"gone\""));
    EXPECT_THAT(FaultsOf(*Pack("", R"(GameConfig::CreateCommonTip(NodeRef(), "gone", kOffset);)")),
                HasSubstr("no sprite \"gone\""));
}

TEST(ContentSteps, ASpriteIsFoundWhereItsEntrySays) {
    const auto build = Pack(R"(<Repeat in="#F00 #00F">
        <Sprite name="s$i" size="${10+i*6} 8" border="2" density="1"><rect width="99" height="99" fill="$item"/></Sprite>
    </Repeat>)");
    ASSERT_EQ(FaultsOf(*build), "");
    const auto entries = Packed::ReadSprites(build->Resources().at("sprites").at("farm").m_Bytes).value();
    ASSERT_EQ(entries.size(), 2u);
    for (const Packed::SpriteEntry& entry : entries) {
        const Pixels page = Packed::ReadTexture(build->Resources().at("texture").at(entry.page).m_Bytes).value();
        const Rgba color = entry.path == "s0" ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
        EXPECT_EQ(page.At(entry.x - 1, entry.y - 1), color);
        EXPECT_EQ(page.At(entry.x + entry.width, entry.y + entry.height), color);
    }
}

TEST(ContentSteps, TextsReachTheUpdateFilesAndRaiseTheVersion) {
    const std::filesystem::path out = MakeTempFolder();
    const auto versionAfter = [&](const std::string& english) {
        WriteOutput(*Pack("<Texts prefix='Barn.'><T key='T' zh='仓库' en='" + english + "'/></Texts>"), out);
        return std::stoi(std::string(AsText(Files::Read(out / "android/rc").value())));
    };
    const int first = versionAfter("Barn");
    EXPECT_EQ(versionAfter("Barn"), first);
    EXPECT_GT(versionAfter("\"Barn\" >"), first);

    const Bytes config = Files::Read(out / "android/config.ab").value();
    const auto manifest = Manifest::Parse(Files::Read(out / "android/AssetBundles").value());
    EXPECT_EQ(manifest.value().HashOf("config.ab"), ToHex(Md5(config)));
    const Bundle bundle = Bundle::FromBytes(config).value();
    const auto table = [&](const char* name) {
        Bytes bytes = ToBytes(AsText(bundle.Find(name).value()));
        ConfigAsset::Scramble(bytes);
        return std::string(AsText(bytes));
    };
    EXPECT_THAT(table("strings_ENG"), HasSubstr(R"(string_id="Barn.T" string_value="\x22Barn\x22 \x3e")"));
    EXPECT_THAT(table("strings_ZHT"), HasSubstr("倉庫"));
}

// The traditional table as the game reads it.
std::string Traditional(const Build& build) {
    Bytes bytes = build.Config().at("strings_zht").m_Bytes;
    ConfigAsset::Scramble(bytes);
    return std::string(AsText(bytes));
}

TEST(ContentSteps, ChineseTextsKeepToTheGlossaryAndTheirScript) {
    const std::string glossary =
        "<Term en='Giving Tree' zh='许愿树' zht='許願樹' avoid='爱心树'/>"
        "<Term en='Barn' zh='仓库' zht='穀倉'/>"
        "<Term en='Account' zh='账号' zht='帳號' avoid-zht='賬號'/>";
    const std::pair<std::string, std::string> cases[] = {
        {"<T key='k' en='Tree' zh='爱心树'/>", "\"k\" says 爱心树 where the glossary"},
        {"<T key='k' en='Barn' zh='仓库'/>", "has 仓库 but its traditional text lacks 穀倉"},
        {"<T key='k' en='Account' zh='账号'/>", "says 賬號 in traditional"},
        {"<T key='k' en='Not linked' zh='QZ 未连接'/>", "simplified Chinese of \"k\" has Latin letters"},
        {"<T key='k' en='Not linked' zh='未连接' zht='QZ 未連接'/>", "traditional Chinese of \"k\" has Latin letters"},
        {"<T key='k' en='a' zh='甲'/><T key='gone' zht='乙'/>", "\"gone\" overrides a text that nobody defines"},
        {"<T key='k' en='Last played {0}' zh='上次游玩 {0}'/>", "half-width mark or space in Chinese: \"玩 〇\""},
        {"<T key='k' en='Done!' zh='好了!'/>", "half-width mark or space in Chinese: \"了!\""},
        {"<T key='k' en='Hello.' zh='你好。' zht='你好.'/>",
         "half-width mark or space in traditional Chinese: \"好.\""},
        // Brackets and quotation marks are full-width in Chinese too; the tables write the quotation mark as an escape.
        {"<T key='k' en='Unreachable ({0})' zh='无法连接({0})'/>", "half-width mark or space in Chinese: \"接(〇\""},
        {"<T key='k' en='Tap [Go]' zh='点[出发]'/>", "half-width mark or space in Chinese: \"点[出\""},
        {"<T key='k' en='Tap Home' zh='点&quot;小屋&quot;'/>", "half-width mark or space in Chinese: \"点\"小\""},
        {"<T key='k' en='Home' zh='小屋' zht=\"點'小屋'\"/>",
         "half-width mark or space in traditional Chinese: \"點'小\""},
        // Each script in its own characters, as the converter's tables tell them apart.
        {"<T key='k' en='This is a test.' zh='这是一个测试。' zht='這是一个测试。'/>",
         "the traditional Chinese of \"k\" has simplified characters (个测试)"},
        {"<T key='k' en='This is a test.' zh='這是測試。'/>",
         "the simplified Chinese of \"k\" has traditional characters (這測試)"},
        {"<T key='k' en='a' zh='甲' zht='甲'/><T key='k' zht='乙'/>", "\"k\" already has a traditional text"},
        // Word joiners hide no word from the checks, and may not change the converter's reading.
        {"<T key='k' en='Tree' zh='爱\\u2060心\\u2060树'/>", "\"k\" says 爱心树 where the glossary"},
        {"<T key='k' en='Mouse' zh='点鼠\\u2060标'/>", "the word joiners of \"k\" change its traditional text"},
    };
    for (const auto& [source, fault] : cases) {
        EXPECT_THAT(FaultsOf(*Pack(glossary + source)), HasSubstr(fault)) << source;
    }
    // Placeholders, colour tags and escapes are no words; a Taiwan word mends what the converter leaves.
    const auto clean = Pack(glossary +
                            "<Taiwan from='賬號' to='帳號'/>"
                            "<T key='k' en='{0} of\\n{1}' zh='<color=#E8584A>{0}</color>个\\n{1}账号'/>");
    EXPECT_EQ(FaultsOf(*clean), "");
    EXPECT_THAT(Traditional(*clean), HasSubstr("個\\n{1}帳號"));
    // Taiwan writes 群, 床, 秘 and 灶 as the mainland does, though one of the converter's tables has old forms for
    // them.
    EXPECT_EQ(FaultsOf(*Pack("<T key='k' en='Ducks in bed' zh='一群鸭子睡在床上，秘诀在灶台边。' "
                             "zht='一群鴨子睡在床上，秘訣在灶臺邊。'/>")),
              "");
    const auto joined = Pack(glossary + "<T key='k' en='Tree' zh='去看看许\\u2060愿\\u2060树。'/>");
    EXPECT_EQ(FaultsOf(*joined), "");
    EXPECT_THAT(Traditional(*joined), HasSubstr("許\\u2060願\\u2060樹。"));
}

// The game's own glossary and word lists.
std::string WordLists() {
    const std::filesystem::path words =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../../content/words";
    std::string lists;
    for (const char* file : {"glossary.xml", "taiwan.xml", "english.xml"})
        lists += AsText(Files::Read(words / file).value());
    return lists;
}

// The game's own glossary and word lists, against what a native reading found in shipped texts: each slip put back.
TEST(ContentSteps, TheWordListsRefuseTheSlipsThatAReaderFound) {
    const std::string lists = WordLists();
    const std::pair<std::string, std::string> cases[] = {
        // Traditional, as the converter left it.
        {"<T key='k' en='Chestnut Green' zh='栗树坪' zht='慄樹坪'/>", "has 慄樹 in traditional"},
        {"<T key='k' en='Harbour Bell' zh='港钟镇' zht='港鍾鎮'/>", "has 港鍾 in traditional"},
        {"<T key='k' en='There is bread.' zh='有面包。' zht='有面包。'/>", "has 面包 in traditional"},
        {"<T key='k' en='Tie a rope on it.' zh='至少系根绳子。' zht='至少系根繩子。'/>", "has 系根 in traditional"},
        {"<T key='coo.tip3' en='In this guild' zh='这个公会里' zht='這個公會里'/>", "has 公會里 in traditional"},
        {"<T key='k' en='Sit and watch the needle' zh='坐着干看指针' zht='坐著幹看指標'/>", "has 幹看 in traditional"},
        {"<T key='k' en='The waves took it' zh='被浪冲走了' zht='被浪衝走了'/>", "has 衝走 in traditional"},
        {"<T key='k' en='Swipe across them' zh='滑过去' zht='划過去'/>", "has 划 in traditional"},
        {"<T key='k' en='Season progress' zh='赛季进程' zht='賽季程序'/>", "has 程序 in traditional"},
        {"<T key='k' en='Name or code' zh='名称或代码' zht='名稱或程式碼'/>", "has 程式碼 in traditional"},
        {"<T key='k' en='Any news?' zh='有消息吗？' zht='有訊息嗎？'/>", "has 訊息 in traditional"},
        {"<T key='GuidePlotTestMgr_p38.14' en='Open the box' zh='把盒子打开' zht='把盒子開啟'/>",
         "has 開啟 in traditional"},
        {"<T key='k' en='Give it a like' zh='点个赞' zht='點個贊'/>", "has 點個贊 in traditional"},
        {"<T key='k' en='Four weeks' zh='四周' zht='四周'/>", "has 周 in traditional"},
        {"<T key='k' en='Week 1' zh='第1周' zht='第1周'/>", "has 周 in traditional"},
        {"<T key='k' en='This week' zh='当周' zht='當周'/>", "has 周 in traditional"},
        {"<T key='k' en='On a motorbike' zh='骑摩托' zht='騎摩托'/>", "has 摩托 in traditional"},
        {"<T key='k' en='Have a taste' zh='先尝一尝' zht='先嚐一嘗'/>", "has 嚐一嘗 in traditional"},
        {"<T key='k' en='Pull harder' zh='使劲儿' zht='使勁兒'/>", "says 勁兒 in traditional"},
        {"<T key='k' en='Plenty of work' zh='活儿多' zht='活兒多'/>", "says 活兒 in traditional"},
        // Simplified: one name for each thing, and the type of Chinese.
        {"<T key='k' en='Welcome to Tamwick!' zh='欢迎来到塔姆维克！'/>", "says 塔姆维克 where the glossary"},
        {"<T key='k' en='Guild' zh='联盟'/>", "says 联盟 where the glossary"},
        {"<T key='k' en='Fair' zh='活动'/>", "names \"Fair\" but its Chinese lacks 游园会"},
        {"<T key='k' en='Fair Ticket' zh='活动门票'/>", "says 活动门票 where the glossary"},
        {"<T key='coo.rank.name.1' en='Wooden' zh='木质'/>", "says 木质 where the glossary"},
        {"<T key='coo.rank.name.2' en='Iron' zh='铁质'/>", "says 铁质 where the glossary"},
        {"<T key='k' en='Blue Lagoon' zh='蓝色泻湖'/>", "says 泻湖 where the glossary"},
        {"<T key='k' en='Walking over…' zh='正在前往…'/>", "has a single … in Chinese"},
        {"<T key='k' en='It is. I will sell it.' zh='说好也好。\\n只能卖掉了。'/>", "breaks a Chinese line"},
        // The third reading: the converter's two readings of one character, as shipped.
        {"<T key='k' en='his autograph on my prescription pad' zh='在我的处方笺上签个名' zht='在我的處方箋上籤個名'/>",
         "has 上籤 in traditional"},
        {"<T key='k' en='He signed it' zh='他签名了' zht='他籤名了'/>", "has 籤名 in traditional"},
        {"<T key='k' en='He signed it' zh='他签了名' zht='他籤了名'/>", "has 籤了名 in traditional"},
        {"<T key='k' en='whether I allow it or not' zh='不管我准不准' zht='不管我準不準'/>",
         "has 準不準 in traditional"},
        {"<T key='k' en='on the dock with a rucksack' zh='你背着背包' zht='你揹著揹包'/>", "has 揹包 in traditional"},
        // Mainland and northern words.
        {"<T key='k' en='Snored like a tractor.' zh='打呼噜像台拖拉机' zht='打呼嚕像臺拖拉機'/>",
         "has 拖拉機 in traditional"},
        {"<T key='k' en='Snored like a tractor.' zh='打呼噜' zht='打呼嚕'/>", "has 呼嚕 in traditional"},
        {"<T key='k' en='Only snored in.' zh='顶多是闹呼噜' zht='頂多是鬧呼嚕'/>", "has 呼嚕 in traditional"},
        {"<T key='k' en='Tap the tick to build here.' zh='点对勾' zht='點對勾'/>", "has 對勾 in traditional"},
        {"<T key='k' en='New goods each season' zh='每季上新' zht='每季上新'/>", "has 上新 in traditional"},
        {"<T key='k' en='Walls' zh='墙纸' zht='牆紙'/>", "has 牆紙 in traditional"},
        {"<T key='k' en='Size forty-five' zh='四十五码' zht='四十五碼'/>", "has 碼 in traditional"},
        {"<T key='k' en='Five more minutes...' zh='再眯五分钟……' zht='再眯五分鐘……'/>", "has 眯 in traditional"},
        {"<T key='k' en=\"That's the spirit.\" zh='就是这个劲儿。' zht='就是這個勁。'/>", "has 這個勁 in traditional"},
        {"<T key='k' en='Leave the detective work to me.' zh='侦探的活儿交给我。' zht='偵探的活交給我。'/>",
         "has 的活 in traditional"},
        // No word in either script, and one thing named two ways.
        {"<T key='k' en='earned by full rows' zh='装满货排'/>", "has 货排 in simplified"},
        {"<T key='k' en='a new watering can' zh='一个新水壶'/>", "has 水壶 in simplified"},
        {"<T key='k' en='Gull Rock' zh='海鸥岩'/>", "says 海鸥岩 where the glossary"},
        {"<T key='k' en='Gull Rock' zh='海鸥岩'/>", "names \"Gull Rock\" but its Chinese lacks 海鸥礁"},
        {"<T key='k' en='Hearth and Bath' zh='厨卫与电器'/>",
         "names \"Hearth and Bath\" but its Chinese lacks 厨房与卫浴"},
        // The fourth reading: the mainland and its greetings, as a reader in Taiwan takes them, and the bakery's
        // and the walls' other names.
        {"<T key='k' en='Gone back to the mainland' zh='回大陆去了' zht='回大陸去了'/>", "has 大陸 in traditional"},
        {"<T key='k' en='On the mainland' zh='大陆上' zht='大陸上'/>", "has 大陸 in traditional"},
        {"<T key='k' en='Evening, Leo.' zh='晚上好，里奥。' zht='晚上好，里奧。'/>", "has 晚上好 in traditional"},
        {"<T key='k' en='Morning, Daniel.' zh='早上好，丹尼尔。' zht='早上好，丹尼爾。'/>",
         "has 早上好 in traditional"},
        {"<T key='k' en='The bakery opens at seven' zh='面包坊早上七点才开门'/>", "says 面包坊 where the glossary"},
        {"<T key='UIPMyHouse.Type.Name.98' en='Walls' zh='墙纸'/>", "says 墙纸 where the glossary"},
        // The fifth: an evening greeting is no "good night", and which greeting it is depends on the line.
        {"<T key='k' en='Evening, Leo.' zh='晚上好，里奥。'/>", "has 晚上好 in traditional"},
        // The sixth: Taiwan's cow, campfire and late train, "the same taste" kept, the Soap Works' scent, the
        // guild's one word for taking a task, and one ellipsis in English.
        {"<T key='k' en='I thanked a cow.' zh='我感谢了一头奶牛。' zht='我感謝了一頭奶牛。'/>",
         "has 奶牛 in traditional"},
        {"<T key='k' en='Campfire' zh='篝火' zht='篝火'/>", "has 篝火 in traditional"},
        {"<T key='k' en='The trains were never late.' zh='火车从不晚点。' zht='火車從不晚點。'/>",
         "has 晚點 in traditional"},
        {"<T key='k' en=\"Just like my mother's.\" zh='和我妈妈做的一个味儿。' zht='和我媽媽做的一個味道。'/>",
         "has 一個味道 in traditional"},
        {"<T key='k' en='Scented Candle' zh='香薰蜡烛'/>", "says 香薰 where the glossary"},
        {"<T key='UIPCoopTaskConfirm.T3' en='Take this task?' zh='接受任务？'/>", "says 接受 where the glossary"},
        {"<T key='k' en='Walking over…' zh='正在前往……'/>", "\"k\" has … in English: write ..."},
        {"<T key='k' en='Ask help' zh='求助'/>", "\"k\" has ask help in English"},
        {"<T key='k' en='Each row can ask help for one crate.' zh='每一排只能请好友帮忙装一个箱子。'/>",
         "\"k\" has ask help in English"},
        // One word for a swipe, as the tips say it.
        {"<T key='k' en='Drag the feed over all three hens.' zh='拖着饲料划过三只母鸡吧。'/>", "has 划 in simplified"},
        {"<T key='k' en='Sweep your finger across them!' zh='用手指滑过去吧！' zht='用手指劃過去吧！'/>",
         "has 劃 in traditional"},
        // The eighth: a swipe in any direction, the north's reach, and a guild's task taken where a request follows in
        // another clause.
        {"<T key='k' en='Swipe left to see more' zh='向左划查看更多'/>", "has 划 in simplified"},
        {"<T key='k' en=\"One more step and I'll have it\" zh='再走一步就够着了'/>", "has 夠著 in traditional"},
        {"<T key='k' en='Swipe left to see more' zh='向左滑查看更多' zht='向左劃查看更多'/>", "has 劃 in traditional"},
        {"<T key='UIPCoopTaskConfirm.T4' en='Take the task; requests can wait.' zh='接受任务，申请以后再说。'/>",
         "says 接受 where the glossary"},
        // Nor where a task is taken and a request made in one clause: the gap is only a whose or a 了.
        {"<T key='UIPCoopTask.Tip1' en='Take a task, then ask members for help.' zh='接受任务后请求会员帮忙。'/>",
         "says 接受 where the glossary"},
        {"<T key='UIPCoopTask.Tip2' en='Take a task and apply for its reward.' zh='接受任务并申请奖励。'/>",
         "says 接受 where the glossary"},
    };
    for (const auto& [source, fault] : cases) {
        EXPECT_THAT(FaultsOf(*Pack(lists + source)), HasSubstr(fault)) << source;
    }
    // Passes the lists, and the traditional table says each mend.
    const auto expectMended = [&](const std::string& source, std::initializer_list<const char*> mends) {
        const auto build = Pack(lists + source);
        EXPECT_EQ(FaultsOf(*build), "");
        for (const char* mend : mends) EXPECT_THAT(Traditional(*build), HasSubstr(mend)) << mend;
    };
    // The same words mended by the list after the converter. 木质 may describe a chair, 周 in 周围 is no week, and a
    // line break is kept where the English has one.
    expectMended(R"(
        <T key='a' en='Chestnut Green' zh='栗树坪'/><T key='b' en='Harbour Bell' zh='港钟镇'/>
        <T key='c' en='There is bread, and a rope.' zh='有面包，也系根绳子。'/>
        <T key='UIPCoopActExplain.P8' en='A season is four weeks.' zh='一个赛季共四周。'/>
        <T key='GuidePlotTestMgr_p38.14' en='Open the box' zh='把盒子打开'/>
        <T key='e' en='Wooden chairs all around' zh='周围摆着木质椅子'/><T key='f' en='Eating\nslowly' zh='慢慢\n吃……'/>
        <T key='g' en='Fair' zh='游园会'/><T key='h' en='Welcome to Tamwick!' zh='欢迎来到塔姆威克！'/>)",
                 {"栗樹坪", "港鐘鎮", "有麵包，也繫根繩子", "四週", "把盒子打開", "周圍"});
    // The third reading's slips mended by the list, beside the senses in which the same characters are right: 揹包
    // as "carry the bag", 上新 in the news, a kettle, 準 where it is accurate.
    expectMended(
        R"(
        <T key='a' en='He signed her sunflower and my prescription pad' zh='他在向日葵上签了名，也在处方笺上签个名'/>
        <T key='b' en='What are you doing with a rucksack?' zh='你背着背包干什么？'/>
        <T key='c' en='Carry me, carry the bag!' zh='背我也好，背包也好！'/>
        <T key='d' en='Snoring. Snored like a tractor, so only snored in.' zh='打呼噜。呼噜声像一台拖拉机，顶多是闹呼噜。'/>
        <T key='e' en='Tap the tick. Walls.' zh='点对勾。墙纸。'/><T key='f' en='Five more minutes' zh='再眯五分钟'/>
        <T key='g' en="That's the spirit. Leave the detective work to me." zh='就是这个劲儿。侦探的活儿交给我。'/>
        <T key='h' en='On the news, fresh goods, a new kettle, a true scale' zh='上新闻，换上新货，一个新水壶，秤准不准'/>
        <T key='i' en='A new watering can' zh='一个新洒水壶'/>
        <T key='j' en='The best fortune, and a label' zh='抽到上上签，贴上标签'/>)",
        {"向日葵上簽了名，也在處方箋上簽個名", "揹著背包", "揹我也好，揹包也好",
         "打呼。打呼聲像一臺曳引機，頂多是鬧打呼", "點勾勾。壁紙。", "再瞇五分鐘", "就是這股勁。偵探的工作交給我。",
         "上新聞，換上新貨，一個新水壺，秤準不準", "一個新灑水壺", "抽到上上籤，貼上標籤"});
    // A swipe is 滑過 in traditional too; a shooting star's streak, which no finger makes, stays 劃過.
    expectMended(R"(
        <T key='a' en='Now swipe across the hens' zh='从母鸡身上滑过去'/>
        <T key='b' en='A shooting star streaked across the sky' zh='一颗流星划过夜空'/>)",
                 {"從母雞身上滑過去", "一顆流星劃過夜空"});
    // The fourth and fifth readings', as the story says them: the land across the sea is 島外 (no 島外上 is left of
    // 大陸上), the quay where a baby was found is 外地的碼頭, and Hayley went back to town. Leo greets the elder
    // politely, Pansy greets Leo in passing, a shy "hello" is 你好, and 晚安 is left for good night. The wheelbarrow
    // is no unicycle.
    expectMended(R"(
        <T key='a' en='On the mainland they want your goods; they talk about us.' zh='现在连大陆都来订货。大陆上都在谈论咱们呢。'/>
        <T key='b' en='People from the mainland want to come.' zh='大陆那边的人都想来泡温泉。'/>
        <T key='c' en='I was found on the mainland quay.' zh='被人在大陆的码头上发现。'/>
        <T key='GuidePlotTestMgr_p20.3' en='Gone back to the mainland?' zh='你回大陆去了？'/>
        <T key='GuidePlotTestMgr_p43.3' en='Good evening, Elder.' zh='晚上好，长老。'/>
        <T key='GuidePlotTestMgr_p43.7' en='Good night, Elder.' zh='晚安，长老。'/>
        <T key='GuidePlotTestMgr_p31.14' en='Evening, Leo. Nice bat.' zh='晚上好，里奥。球棒不错。'/>
        <T key='GuidePlotTestMgr_p14.6' en='And, er, hello. Morning!' zh='呃，晚上好。早上好！'/>
        <T key='d' en='In the wheelbarrow.' zh='用独轮车推你去。'/><T key='e' en='A unicycle' zh='一辆独轮车'/>)",
                 {"現在連島外都來訂貨。島外都在談論我們呢。", "島外的人都想來泡溫泉。", "被人在外地的碼頭上發現。",
                  "你回城裡去了？", "長老，您好。", "晚安，長老。", "嗨，里奧。球棒不錯。", "呃，你好。早安！",
                  "用手推車推你去。", "一輛獨輪車"});
    // The sixth's: a train is late (誤點) where the English says so, while 晚點 is still "a little later"; the same
    // taste stays the same, while one more flavour is still 一個味道, and a friend's request is accepted outside the
    // guild's tasks.
    expectMended(R"(
        <T key='a' en='Fed cows give milk by the campfire.' zh='喂饱奶牛，篝火边就有牛奶。'/>
        <T key='b' en='The trains were never late.' zh='那时的火车从不晚点。'/>
        <T key='c' en='Come back a little later.' zh='晚点再来吧。'/>
        <T key='d' en="Just like my mother's." zh='和我妈妈做的一个味儿。'/>
        <T key='e' en='What a smell!' zh='好大的味儿！'/>
        <T key='g' en='They all taste the same.' zh='三锅汤都是一个味儿。'/>
        <T key='h' en='One more flavour to try.' zh='又多了一个味道可以尝。'/>
        <T key='UIPFriend.T20' en='Accept' zh='接受'/><T key='UIPCoopActive.UI.Take' en='Take' zh='接取'/>
        <T key='f' en='Ask for help, or ask Helpful Hal; asking helpers is fine.' zh='求助'/>)",
                 {"餵飽乳牛，營火邊就有牛奶。", "那時的火車從不誤點。", "晚點再來吧。", "和我媽媽做的味道一模一樣。",
                  "好大的味道！", "三鍋湯都是同一個味道。", "又多了一個味道可以嘗。"});
    // The eighth's: Taiwan's own 豆干 as written, a guild that accepts your request or invitation, a captain who is
    // late though his ship is named (a person is 晚點到, never 誤點), and a plan beside a swipe.
    expectMended(
        R"(
        <T key='a' en='Dried tofu' zh='豆干' zht='豆干'/>
        <T key='UIPCoopApply.Joined' en='{0} has accepted your request.' zh='{0}接受了你的申请。'/>
        <T key='coo.invite.Accepted' en='{0} has accepted your invitation.' zh='{0}接受了你的邀请。'/>
        <T key='coo.invite.Joined' en='{0} accepted the invitation.' zh='{0}接受了邀请。'/>
        <T key='b' en='Captain Tom will be late: his ship is still out.' zh='汤姆船长会晚点到，他的船还没回来。'/>
        <T key='c' en='Plan your rows, then swipe across them.' zh='先规划好田垄，再滑过去。'/>)",
        {"豆干", "{0}接受了你的申請。", "{0}接受了你的邀請。", "{0}接受了邀請。", "湯姆船長會晚點到",
         "先規劃好田壟，再滑過去。"});
}

// The mainland of the story is the land across the sea, as the English says; the same characters in another sense
// are left as they are, and a word change that would break a word known to be right is refused.
TEST(ContentSteps, AWordChangeKeepsToItsSenseAndBreaksNoWordThatIsRight) {
    const std::string lists = WordLists();
    const auto world = Pack(lists + R"(
        <T key='a' en='Off they sailed for the New World.' zh='他们驶向了新大陆。'/>
        <T key='b' en='The trains of continental Europe' zh='欧洲大陆的火车'/>
        <T key='d' en='From the mainland to the New World' zh='从大陆到新大陆'/>
        <T key='c' en='The New World' zh='新大陆' zht='新大陸'/>)");
    EXPECT_EQ(FaultsOf(*world), "");
    for (const char* kept : {"他們駛向了新大陸。", "歐洲大陸的火車", "從島外到新大陸", "新大陸"}) {
        EXPECT_THAT(Traditional(*world), HasSubstr(kept));
    }
    EXPECT_THAT(Traditional(*world), testing::Not(testing::AnyOf(HasSubstr("新島外"), HasSubstr("歐洲島外"))));
    // In a sense that the lists do not know, 大陸 is not made 島外 but left for the check to refuse.
    EXPECT_THAT(FaultsOf(*Pack(lists + "<T key='a' en='A continental climate' zh='大陆性气候'/>")),
                HasSubstr("\"a\" has 大陸 in traditional"));
    // A change that knows no sense, as the mainland's once was, is caught at the word it breaks.
    const std::string blind = "\n<Taiwan from='大陸' to='島外'/>";
    EXPECT_THAT(FaultsOf(*Pack(blind + lists + "<T key='a' en='The New World' zh='新大陆'/>")),
                AllOf(HasSubstr("content/farm/a.xml:2"), HasSubstr("breaks 新大陸"), HasSubstr("\"a\"")));
    EXPECT_THAT(FaultsOf(*Pack(lists + "<Taiwan from='大陸' to='島外' but='新大地'/>")),
                HasSubstr("has a \"but\" that does not hold 大陸"));
}

// The texts of the pages that show before the tables load keep to the rules of the others: here the closed-server
// notice as it shipped, with a line break that its English lacks.
TEST(ContentSteps, TheBuiltInTextsKeepToTheRulesOfTheTables) {
    const BuiltInText broken[] = {
        {"UIPUpgrade.tip", "请更新到\n最新版本", "請更新到\n最新版本", "PLEASE UPDATE THE NEW VERSION"}};
    EXPECT_THAT(FaultsOf(*Pack("", "", broken)), AllOf(HasSubstr("src/ui/text/built_in_texts.h"),
                                                       HasSubstr("\"UIPUpgrade.tip\" breaks a Chinese line")));
    // But for the maintenance notice, whose two sentences stand on two lines.
    const BuiltInText notice[] = {{"UIPClosedNotice.tip", "服务器维护中，请稍后再试。\n给您带来的不便，敬请谅解！",
                                   "伺服器維護中，請稍後再試。\n給您帶來的不便，敬請諒解！",
                                   "THE SERVER IS UNDER MAINTENANCE. PLEASE TRY AGAIN LATER."}};
    EXPECT_EQ(FaultsOf(*Pack("", "", notice)), "");
    const BuiltInText ellipsis[] = {{"UIPCheckUpdate.T4", "更新中…", "更新中…", "CHECKING..."}};
    EXPECT_THAT(FaultsOf(*Pack("", "", ellipsis)), HasSubstr("\"UIPCheckUpdate.T4\" has a single …"));
    // Its English as it shipped, seen at every start, and the same in a text of the tables.
    const BuiltInText squeezed[] = {
        {"UIPCheckUpdate.T3", "更新失败，请重试", "更新失敗，請重試", "UPDATE FAILED,PLEASE RETRY"}};
    EXPECT_THAT(FaultsOf(*Pack("", "", squeezed)),
                HasSubstr("\"UIPCheckUpdate.T3\" has no space after a mark in English: \"FAILED,PLEASE\""));
    EXPECT_THAT(FaultsOf(*Pack("<T key='k' en='Closed.Please come back' zh='关门了，请再来'/>")),
                HasSubstr("\"k\" has no space after a mark in English: \"Closed.Please\""));
    EXPECT_EQ(FaultsOf(*Pack("<T key='k' en='{0}.{1}, 1.5 and... {2}!' zh='{0}{1}，1.5和……{2}！'/>")), "");
    EXPECT_EQ(FaultsOf(*Pack(WordLists())), "") << "the game's own built-in texts";
}

// English type wants a space after a mark between two words, markup or none, but an abbreviation and a web
// address hold their stops.
TEST(ContentSteps, EnglishWantsASpaceAfterAMark) {
    const std::pair<std::string, std::string> squeezed[] = {
        // The slip is shown as it is written, tags, placeholders and all.
        {"Done.<color=#E8584A>Next</color>", "\"Done.<color=#E8584A>Next\""},
        {"<color=#E8584A>Done.</color>Next", "\"Done.</color>Next\""},
        {"Wait...what?", "\"Wait...what\""},
        {"Wait…what?", "\"Wait…what\""},
        {"Really?!No", "\"Really?!No\""},
        {"Ask Mr.Wilson", "\"Mr.Wilson\""},
        // An abbreviation or an address keeps its stops, but what follows it still wants its space.
        {"Bake a pie, e.g.apple", "\"e.g.apple\""},
        {"Made in the U.S.A.Next", "\"U.S.A.Next\""},
        {"Visit tamwick.com.Next", "\"tamwick.com.Next\""},
        // A number or a placeholder before the stop is read as a word.
        {"You reached level 3.Now build", "\"3.Now\""},
        {"Harvest {0}.Then rest", "\"{0}.Then\""},
        {"Done {1}!Then go", "\"{1}!Then\""},
        {"She has a Ph.D.Next", "\"Ph.D.Next\""},
        {"Hi.No more", "\"Hi.No\""},
    };
    for (const auto& [english, slip] : squeezed) {
        EXPECT_THAT(FaultsOf(*Pack(fmt::format("<T key='k' en='{}' zh='好了'/>", english))),
                    HasSubstr("no space after a mark in English: " + slip))
            << english;
    }
    for (const char* english :
         {"Bake it by 7 a.m., e.g. a pie, i.e. a tart; or at 5 p.m.", "U.S.A.",
          "See www.tamwick.example/help, or https://tamwick.example/news?id=3.",
          "Write to help@tamwick.example or visit tamwick.com.", "Visit Tamwick.com or Tamwick.co.uk/news.",
          "Done.\\nNext", "Wait... what? Done. <color=#E8584A>Next</color>",
          // An address ends in any name, and a degree keeps its stops.
          "News at tamwick.games, or news.tamwick.games/today.", "Dr. Ellie has a Ph.D. in bees, and an M.Sc.", "Ph.D.",
          "Level 3. Then rest, at 1.5 times."}) {
        EXPECT_EQ(FaultsOf(*Pack(fmt::format("<T key='k' en='{}' zh='好了'/>", english))), "") << english;
    }
}

// A guide that tells the player to tap a button calls it by the button's label, in each language.
TEST(ContentSteps, AGuideNamesAButtonByItsLabel) {
    const std::string button = "<T key='Hud.House' en='Home' zh='小屋'/>";
    const std::pair<std::string, std::string> cases[] = {
        {"<T key='g' en='Tap House to go inside.' zh='点“小屋”进去看看。' names='Hud.House'/>",
         "\"g\" names the button \"Hud.House\", but its English does not say \"Home\""},
        {"<T key='g' en='Tap Home to go inside.' zh='点“房子”进去看看。' names='Hud.House'/>",
         "but its simplified does not say \"小屋\""},
        {"<T key='g' en='Tap Home to go inside.' zh='点“小屋”进去看看。' zht='點「房子」進去看看。' "
         "names='Hud.House'/>",
         "but its traditional does not say \"小屋\""},
        {"<T key='g' en='Tap Home.' zh='点“小屋”。' names='Hud.Home'/>", "\"g\" names \"Hud.Home\", which is no text"},
        // The label said of something else does not name the button: the house is 小屋, the button is quoted otherwise.
        {"<T key='g' en='Your house is ready! Tap Home to go inside.' zh='你的小屋建好了！点“房子”进去看看。' "
         "names='Hud.House'/>",
         "but its simplified does not say \"小屋\""},
        {"<T key='g' en='Tap Homestead to go inside.' zh='点“小屋”进去看看。' names='Hud.House'/>",
         "but its English does not say \"Home\""},
    };
    for (const auto& [source, fault] : cases) {
        EXPECT_THAT(FaultsOf(*Pack(button + source)), HasSubstr(fault)) << source;
    }
    EXPECT_EQ(
        FaultsOf(*Pack(button +
                       "<T key='g' en='Tap Home to go inside.' zh='点“小\\u2060屋”进去看看。' names='Hud.House'/>")),
        "");
}

TEST(ContentSteps, TraditionalTakesTheWordListInOrderAndAnyOverride) {
    const auto build = Pack(R"(
        <Taiwan from="土豆" to="馬鈴薯"/><Taiwan from="“" to="「"/><Taiwan from="”" to="」"/>
        <Taiwan from="鈴薯" to="鈴薯泥" keys="Only."/>
        <T key="Potato" en="Potato" zh="土豆"/><T key="Only.Potato" en="Potato" zh="土豆"/>
        <T key="Build" en="Tap 'Build'" zh='点“建造”'/>
        <T key="Cream" en="Cream" zh="奶油"/><T key="Cream" zht="鮮奶油"/>
        <T key="Own" en="Butter" zh="黄油" zht="奶油"/>)");
    ASSERT_EQ(FaultsOf(*build), "");
    const std::string table = Traditional(*build);
    for (const char* row :
         {R"(string_id="Potato" string_value="馬鈴薯")", R"(string_id="Only.Potato" string_value="馬鈴薯泥")",
          R"(string_id="Build" string_value="點「建造」")", R"(string_id="Cream" string_value="鮮奶油")",
          R"(string_id="Own" string_value="奶油")"}) {
        EXPECT_THAT(table, HasSubstr(row));
    }
}

TEST(ContentSteps, TheEnginesObjectionsAreLaidAtTheSource) {
    const auto build = Pack("\n<Template name='t' size='9'><Image colour='#fff'/></Template>");
    TryOut(*build, MakeTempFolder() / "trial");
    EXPECT_THAT(FaultsOf(*build), testing::AllOf(HasSubstr("content/farm/a.xml:2"), HasSubstr("colour")));
}

TEST(BundleManifest, RefusesANameThatLeavesTheFolder) {
    EXPECT_FALSE(Manifest::Parse(Manifest{{{"../config.ab", "00"}}}.Pack()));
}

}  // namespace
}  // namespace tamwick::pack
