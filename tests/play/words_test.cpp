/*
 * Shows three pages in a running town, once in each of two Chinese languages, and checks on the
 * laid-out lines that a given word is never divided by a line end. A page is opened and given time
 * to settle, its text is found by its string key, and its glyphs are joined into one string with a
 * bar at each line end. That string must hold the word whole and must not hold it with a bar
 * inside. Each page is closed before the next one opens.
 */
#include "engine/canvas/text.h"
#include "engine/text/utf8.h"
#include "features/hud/settings/account_pages.h"
#include "features/mine/page/dig_letter_page.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "support/languages.h"
#include "support/play.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// Chinese may end a line between any two characters; a word that its box would split is held by word joiners. These
// are the texts that a reader found split at the shape of their boxes once their hand breaks had gone.
class ChineseLines : public Play, public testing::WithParamInterface<Language> {
protected:
    // The text's lines as drawn, joined by "|", without the joiners, which draw nothing.
    static std::string LinesOf(std::string_view page, std::string_view key) {
        const Ref<Node> root = Target(std::string(page)).Find();
        if (!root) return fmt::format("no page {}", page);
        const std::string said = GameConfig::GetString(key);
        for (const Ref<Text>& text : root->GetAllInChildren<Text>()) {
            // Texts are told apart by what they say, so the first one on the page that shows the
            // key's string is the one measured. When there is none, the message returned below
            // cannot hold the word, and the failed expectation prints it as the reason.
            if (text->GetText() != said) continue;
            std::u32string lines;
            for (const TextLine& line : text->Lines().lines) {
                if (!lines.empty()) lines += U'|';
                for (const PlacedGlyph& glyph : line.glyphs) {
                    if (glyph.character != U'\u2060') lines += glyph.character;
                }
            }
            return Utf8::Encode(lines);
        }
        return fmt::format("no text {} on {}", key, page);
    }
    static void ExpectWhole(std::string_view page, std::string_view key, std::string_view simplified,
                            std::string_view traditional) {
        const std::string lines = LinesOf(page, key);
        // The word is cut as UTF-32, where one element is one character. Cutting the UTF-8 bytes
        // would break inside a character, which takes three bytes here.
        const std::u32string word = Utf8::Decode(GetParam().language == ELangType::ZHT ? traditional : simplified);
        EXPECT_THAT(lines, testing::HasSubstr(Utf8::Encode(word))) << key;
        // Finding the word whole is not enough, as the text may hold it twice and split only one
        // of them. For 加油 the one cut is 1, which looks for "加|油".
        for (size_t cut = 1; cut < word.size(); ++cut) {
            const std::string split = Utf8::Encode(word.substr(0, cut) + U"|" + word.substr(cut));
            EXPECT_THAT(lines, testing::Not(testing::HasSubstr(split))) << key;
        }
    }
};

TEST_P(ChineseLines, KeepTheirWordsWholeInTheirBoxes) {
    StartTown(Town(17).InLanguage(GetParam().language));
    UIPDigLetter::ShowWithData(ItemId::Coin, 50);
    WaitUntilVisible("UIPDigLetter");
    Wait(0.5f);
    ExpectWhole("UIPDigLetter", "UIPDigLetter.Text", "加油", "加油");
    UISystem::CloseAllPage();
    Wait(0.5f);

    UIPDisconnectAccountConfirm::ShowWithCallback({});
    WaitUntilVisible("UIPDisconnectAccountConfirm");
    Wait(0.5f);
    ExpectWhole("UIPDisconnectAccountConfirm", "UIPDisconnectAccount.Tip", "找回", "找回");
    UISystem::CloseAllPage();
    Wait(0.5f);

    BoatOrderMgr& boats = BoatOrderMgr::instance();
    // The page is given a copy of this town's own boat order, so pData() must not be null by now.
    boats.OpenOtherMainPage(
        std::make_shared<BoatVisitData>(BoatVisitData{.m_OtherPlayerId = 0, .boatOrderUnit = *boats.pData()}));
    WaitUntilVisible("UIPBoatOrderListOther");
    Wait(0.5f);
    ExpectWhole("UIPBoatOrderListOther", "UIPBoatOrderListOther.Hint", "奖励", "獎勵");
}

INSTANTIATE_TEST_SUITE_P(, ChineseLines, testing::Values(kLanguages[1], kLanguages[2]), LanguageName);

}  // namespace
}  // namespace tamwick
