/*
 * Lays out text and compares where lines break, how tags style the glyphs, how text shrinks to fit
 * a box and how UTF-8 is decoded. LinesOf turns a layout into one string with a bar between lines.
 * Widths are measured from sample text with WidthOf, so the expected breaks don't depend on a
 * font's exact measurements.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include "engine/text/font.h"
#include "engine/text/utf8.h"

namespace tamwick {
namespace {

// The visible characters, with "|" between lines.
std::string LinesOf(const TextLayout& layout) {
    std::u32string text;
    for (const TextLine& line : layout.lines) {
        // Tells the first line by its address, so an empty line still gets its bar: "a||b".
        if (&line != &layout.lines.front()) text += U'|';
        for (const PlacedGlyph& glyph : line.glyphs) text += glyph.character;
    }
    return Utf8::Encode(text);
}

float WidthOf(std::string_view text) { return TextLayout::Of(text, {}).size.x; }

TEST(TextLayout, BreaksLinesAsEachScriptExpects) {
    // Each case wraps a text at the width of its second string. A comma may not begin a line, so 到
    // goes down with it. A last line of one character and a full stop takes one more along: 七八。
    // instead of 八。 alone.
    const struct {
        const char *text, *asWideAs, *lines;
    } cases[] = {
        {"one two three", "one two", "onetwo|three"},
        {"mmmmm", "mm", "mm|mm|m"},
        {"back in 1 m.", "back in 1", "backin|1m."},
        {"back in 1 min", "back in 1", "backin1|min"},
        {"a\n\nb", "aaaa", "a||b"},
        {"欢迎来到小镇", "欢迎来到", "欢迎来到|小镇"},
        {"欢迎来到，小镇", "欢迎来到", "欢迎来|到，小镇"},
        {"小镇", "", "小|镇"},
        {"一二三四五六七八。", "一二三四五六七", "一二三四五六|七八。"},
        {"一二三四五六七八。\n九", "一二三四五六七", "一二三四五六|七八。|九"},
        // A word joiner: the word moves down whole, also to keep the last line company.
        {"一二三四\u2060五六", "一二三四", "一二三|四五六"},
        {"一二三四五六\u2060七八。", "一二三四五六七", "一二三四五|六七八。"},
        {"一\u2060二\u2060三\u2060四", "一二", "一二|三四"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LinesOf(TextLayout::Of(c.text, {.wrapWidth = WidthOf(c.asWideAs)})), c.lines);
    }
    EXPECT_GT(Font::Advance(U'鎮', 20), 19);
    // Neither typeface draws the heavy heart of the scenes' bubbles; the last font does.
    EXPECT_TRUE(Font::Has(U'❤'));
}

TEST(TextLayout, AJoinedWordStaysWholeInEveryWidthAndTakesNoRoom) {
    const std::string joined = "去看看爱心浇灌的许\u2060愿\u2060树吧。", plain = "去看看爱心浇灌的许愿树吧。";
    EXPECT_EQ(WidthOf(joined), WidthOf(plain));
    EXPECT_EQ(Font::Advance(Utf8::WordJoiner, 24), 0);
    const float character = Font::Advance(U'许', 24);
    // The joined word is three characters long, so 2 is the one width too narrow for it; at 14 the
    // whole text of 13 fits on one line.
    for (int characters = 2; characters <= 14; ++characters) {
        // The extra half absorbs rounding when the widths are added up.
        const float wrapWidth = characters * character + 0.5f;
        const TextLayout layout = TextLayout::Of(joined, {.wrapWidth = wrapWidth});
        std::string lines = LinesOf(layout);
        EXPECT_LE(layout.size.x, wrapWidth) << lines;
        // Only a line narrower than the word may split it, and says so.
        const bool split = lines.find("许|") != lines.npos || lines.find("愿|") != lines.npos;
        EXPECT_EQ(split, characters < 3) << lines;
        EXPECT_EQ(layout.splitsWord, characters < 3) << lines;
        // Without the bars the lines must give the plain text again: no character lost, and no
        // joiner among the glyphs.
        std::erase(lines, '|');
        EXPECT_EQ(lines, plain);
    }
}

TEST(TextLayout, TagsNestAndAnythingElseShowsAsWritten) {
    const auto glyphs = TextLayout::Of("<color=#ff0000>a<size=40>b</size></color>c", {}).lines[0].glyphs;
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(glyphs[1].size, 40);
    // Outside its tag a glyph has no colour of its own, and its size is the default 24 again.
    EXPECT_FALSE(glyphs[2].color);
    EXPECT_EQ(glyphs[2].size, 24);

    for (const char* text : {"1<2", "<3>", "</color>", "<color=oops>", "<", "<>"}) {
        EXPECT_EQ(LinesOf(TextLayout::Of(text, {})), text);
    }
    EXPECT_EQ(LinesOf(TextLayout::Of("<size=9>", {.rich = false})), "<size=9>");
}

TEST(TextLayout, ShrinksRatherThanSplitAWord) {
    const Vec2 box(WidthOf("Strawberry") * 0.8f, 200);
    const TextLayout layout = TextLayout::ShrunkToFit("Strawberry jam", {.wrapWidth = box.x}, box, 10);
    EXPECT_EQ(LinesOf(layout), "Strawberry|jam");
    // The box has 0.8 of the width needed at size 24, and 24 * 0.8 = 19.2, so 19 is the largest
    // whole size that keeps the word in one piece.
    EXPECT_EQ(layout.lines[0].glyphs[0].size, 19);
    // Nothing fits a box of 1 by 1; shrinking stops at the smallest size allowed.
    EXPECT_EQ(TextLayout::ShrunkToFit("W", {}, {1, 1}, 10).lines[0].glyphs[0].size, 10);
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    // Characters of one, two, three and four bytes.
    EXPECT_EQ(Utf8::Encode(Utf8::Decode("aé镇🌾")), "aé镇🌾");
    // A stray continuation byte gives one replacement character. So do the two bytes at the end
    // together, as they are one three-byte character cut short.
    EXPECT_EQ(Utf8::Decode("\x80z\xE9\x95"), U"\uFFFDz\uFFFD");
}

}  // namespace
}  // namespace tamwick
