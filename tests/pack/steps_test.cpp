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

namespace tamwick::pack {
namespace {

using testing::HasSubstr;

constexpr const char* Font = "<Font name='f' file='/usr/share/fonts/truetype/wqy/wqy-microhei.ttc'/>";

std::unique_ptr<Build> Pack(const std::string& source, const std::string& code = "") {
    auto build = BuildOf({{"farm/a.xml", Font + source}, {"src/a.cpp", code}}, true);
    const Catalog catalog(*build);
    PackFiles(*build);
    PackTexts(*build);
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
                            "<T key='k' en='{0} of {1}' zh='<color=#E8584A>{0}</color>个\\n{1}账号'/>");
    EXPECT_EQ(FaultsOf(*clean), "");
    EXPECT_THAT(Traditional(*clean), HasSubstr("個\\n{1}帳號"));
    const auto joined = Pack(glossary + "<T key='k' en='Tree' zh='去看看许\\u2060愿\\u2060树。'/>");
    EXPECT_EQ(FaultsOf(*joined), "");
    EXPECT_THAT(Traditional(*joined), HasSubstr("許\\u2060願\\u2060樹。"));
}

TEST(ContentSteps, TraditionalTakesTheWordListInOrderAndAnyOverride) {
    const auto build = Pack(R"(
        <Taiwan from="土豆" to="馬鈴薯"/><Taiwan from="“" to="「"/><Taiwan from="”" to="」"/>
        <Taiwan from="鈴薯" to="鈴薯!" keys="Only."/>
        <T key="Potato" en="Potato" zh="土豆"/><T key="Only.Potato" en="Potato" zh="土豆"/>
        <T key="Build" en="Tap 'Build'" zh='点“建造”'/>
        <T key="Cream" en="Cream" zh="奶油"/><T key="Cream" zht="鮮奶油"/>
        <T key="Own" en="Butter" zh="黄油" zht="奶油"/>)");
    ASSERT_EQ(FaultsOf(*build), "");
    const std::string table = Traditional(*build);
    for (const char* row :
         {R"(string_id="Potato" string_value="馬鈴薯")", R"(string_id="Only.Potato" string_value="馬鈴薯!")",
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
