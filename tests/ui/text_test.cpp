/*
 * Exercises the text layer from a stored string to the label that shows it: decoding escapes,
 * looking up keys, relabelling after a language change and shortening to a width. The fixture
 * installs fake tables for two languages and loads the English one before each of its tests. That
 * load goes into the shared TextSystem, so a test that switches language relies on the next
 * fixture's reload.
 */
#include "player/player_mgr.h"
#include "support/fake_tables.h"
#include "ui/text/escapes.h"
#include "ui/text/localize.h"
#include "ui/text/text_system.h"
#include "ui/ui_fixture.h"
#include "ui/widgets/labels.h"

namespace tamwick {
namespace {

using GameConfig::GetString;

class UITexts : public UITest {
protected:
    UITexts() {
        UseTables({{"strings_ENG", R"(<Strings><string string_id="Hello" string_value="Hi\n{0}"/>
                        <string string_id="Ok" string_value="OK"/><string string_id="Ok" string_value="Second"/>
                        <string string_id="UIPUpgrade.btn" string_value="File"/></Strings>)"},
                   {"strings_CHS", R"(<Strings><string string_id="Ok" string_value="好"/></Strings>)"}});
        TextSystem::instance().DoReload(ELangType::ENG);
    }
};

TEST(TextEscapes, AreDecodedAndBadOnesKept) {
    // Decoding is a single pass: the backslash that comes out of the fifth row is not read again
    // with the n after it. An octal escape ends after three digits, which leaves a literal 1 in
    // the fourth row.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"(a\nb\tc\e)", "a\nb\tc\x1b"},
        {R"(\x22hi\x22 \x3e)", "\"hi\" >"},
        {R"(\u6751\xe9\ud83d\ude00)", "村é😀"},
        {R"(\101\1011\cj)", "AA1\n"},
        {R"(\\n\")", "\\n\""},
        {R"(\q \8 \_ \x2 \x-1 \u12 \ud83d \村 \)", R"(\q \8 \_ \x2 \x-1 \u12 \ud83d \村 \)"},
    };
    for (const auto& [stored, shown] : cases) EXPECT_EQ(DecodeEscapes(stored), shown);
}

TEST_F(UITexts, TheFirstTextOfAKeyWinsAndArgumentsAreFilledIn) {
    EXPECT_EQ(GetString("Ok"), "OK");
    // The table says "File" for this key, yet the built-in text wins.
    EXPECT_EQ(GetString("UIPUpgrade.btn"), "UPGRADE");
    EXPECT_EQ(GetString("ok"), "");
    EXPECT_EQ(GameTextCollector::GetTextStringById("Hello"), R"(Hi\n{0})");
    EXPECT_EQ(GetString("Hello", R"(a\tb)"), "Hi\na\tb");
    // Arguments are decoded too, but neither \F nor a closing backslash is an escape, so both
    // stay.
    EXPECT_EQ(GetString("Hello", R"(My\Farm\)"), "Hi\nMy\\Farm\\");
}

TEST_F(UITexts, SwitchingLanguageRelabels) {
    // Without a key, Localize uses the label's first text as its key; an unknown key leaves the
    // text alone.
    const auto page = Make(R"(<Node><Node><Text text="Ok"/><Localize/></Node>
        <Node><Text text="kept"/><Localize key="Missing"/></Node></Node>)");
    const auto shown = [&](int index) { return page->Child(index)->Get<Text>()->GetText(); };
    EXPECT_EQ(shown(0) + shown(1), "OKkept");

    TextSystem::instance().DoReload(ELangType::CHS);
    page->SetActive(false);
    page->SetActive(true);
    EXPECT_EQ(shown(0), "好");
    // The Chinese table lacks this key, and nothing falls back to English.
    EXPECT_EQ(GetString("Hello"), "");
    EXPECT_EQ(PlayerMgr::instance().pLanguage(), ELangType::CHS);

    TextSystem::instance().DoReload(ELangType::ENG);
    Localize::RefreshAll(page);
    EXPECT_EQ(shown(0), "OK");
}

TEST_F(UITexts, AMissingTableLeavesTheBuiltInTexts) {
    TextSystem::instance().DoReload(ELangType::ZHT);
    EXPECT_TRUE(TakeError("Load GameText fail"));
    TakeErrors();
    EXPECT_EQ(GetString("UIPCheckUpdate.T2"), "重試");
}

TEST_F(UITexts, TheEllipsisCutsWholeCharacters) {
    // Each of these characters is 20 wide, and three dots need one of them.
    const auto node = Make(R"(<Node size="100 30"><Text size="20"/><TextWithEllipsis/></Node>)");
    // Four characters take 80 and stay; longer texts become four plus the dots, 80 + 20 = 100.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""}, {"一二三四", "一二三四"}, {"一二三四五", "一二三四..."}, {"一二三四五六七", "一二三四..."}};
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(node->Get<TextWithEllipsis>()->SetTxtWithEllipsis(text), text != shown);
        EXPECT_EQ(node->Get<Text>()->GetText(), shown);
    }
}

}  // namespace
}  // namespace tamwick
