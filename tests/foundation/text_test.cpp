/*
 * Pins down how text and values turn into each other: numbers, vectors, colours, enum members,
 * composite formats, fixed byte fields and hex. Malformed input gives a fallback or an empty
 * result, in many cases with a logged error. The tests take those errors and count them, so one
 * that nobody expected shows up in the count.
 */
#include <gmock/gmock.h>

#include "foundation/common.h"
#include "foundation/convert_helper.h"
#include "foundation/enum_helper.h"
#include "foundation/ids.h"
#include "foundation/string_helper.h"
#include "support/logged.h"

namespace tamwick {
namespace {

using namespace ConvertHelper;
using testing::ElementsAre;

TEST(Convert, IntegersAreStrictDecimalOrABitPattern) {
    const std::pair<const char*, int> good[] = {{"+5", 5}, {"-12", -12}, {"0x1f", 31}, {"0xFFFFFFFF", -1}, {"", 7}};
    for (const auto& [text, value] : good) EXPECT_EQ(StringToInt(text, 7), value) << text;
    // Spaces, grouping commas, an upper-case 0X and a sign before hex are all refused. 2147483648
    // is one past the largest int, and 0x100000000 needs 33 bits.
    for (const char* text : {"5 ", " 5", "-0x10", "0X1F", "0x", "+-1", "1,000", "2147483648", "0x100000000", "1.0"}) {
        EXPECT_EQ(StringToInt(text, 7), 7) << text;
        EXPECT_TRUE(TakeError(fmt::format("Can not convert string:{} to int.", text)));
        EXPECT_TRUE(TakeError("Expected a whole number"));
    }
    EXPECT_EQ(StringToSByte("0xFF"), -1);
    EXPECT_EQ(StringToByte("256", 1), 1);
    EXPECT_EQ(StringToUInt("-1", 3), 3u);
    EXPECT_EQ(TakeErrors().size(), 3u);
    EXPECT_THAT(StringToIntArray("1,,3,", 9), ElementsAre(1, 9, 3, 9));
    EXPECT_TRUE(StringToIntArray("", 9).empty());
}

TEST(Convert, RealsVectorsAndColours) {
    EXPECT_EQ(StringToFloat(" +1,000.5 "), 1000.5f);
    EXPECT_EQ(StringToDouble("2.5E+2"), 250);
    EXPECT_TRUE(StringToBool(" TRUE "));
    EXPECT_EQ(StringToVector3("1, 2, 3"), Vec3(1, 2, 3));
    // Too few parts give the fallback without an error, unlike the unreadable part further down.
    EXPECT_EQ(StringToVector3("1,2", Vec3(9)), Vec3(9));
    EXPECT_EQ(QuaternionToString(StringToQuaternion("1,2,3,4")), "1,2,3,4");
    EXPECT_EQ(StringToColor("0.5"), (Color{0.5f, 0, 0, 1}));
    EXPECT_EQ(StringToColorByteOrHex("#00FF0080"), Color::FromBytes(0, 255, 0, 128));
    EXPECT_EQ(StringToColorByteOrHex("255, 51"), Color::FromBytes(255, 51, 0));
    EXPECT_TRUE(TakeErrors().empty());

    EXPECT_FALSE(StringToBool("1"));
    EXPECT_EQ(StringToVector3("1,x,3", Vec3(9)), Vec3(9));
    EXPECT_EQ(StringToColorHex("#FFzz00", Color::Clear()), Color::Clear());
    EXPECT_EQ(TakeErrors().size(), 3u);
}

TEST(Convert, WritesNumbers) {
    // Seven significant digits are kept, so 123456789 is rounded into exponent form while 1234567
    // still fits as it is.
    const std::pair<float, const char*> floats[] = {
        {0.0001f, "0.0001"},  {1e-5f, "1E-05"}, {123456789.0f, "1.234568E+08"},
        {1234567, "1234567"}, {2, "2"},         {-0.1f, "-0.1"}};
    for (const auto& [value, text] : floats) EXPECT_EQ(FloatToString(value), text);
    EXPECT_EQ(IntToMoneyString(-1234567), "-1,234,567");
    EXPECT_EQ(IntToMoneyString(-123), "-123");
    EXPECT_EQ(FloatToTimeString(75.5f), "01:15.50");
    EXPECT_EQ(FloatToTimeString(-1), "59:59.99");
    EXPECT_EQ(FloatToUInt(2.5f), 2u);
}

TEST(Enums, KnowTheirMembers) {
    EXPECT_EQ(EnumHelper::GetMenberCount<ERecordsType>(), 48);
    EXPECT_EQ(EnumHelper::EnumToString(EBuildingConfigType::Decorate10), "Decorate10");
    EXPECT_EQ(EnumHelper::StringToEnum("ZHT", ELangType::ENG), ELangType::ZHT);
    EXPECT_EQ(EnumHelper::StringToEnum("1", ELangType::ENG), ELangType::CHS);
    EXPECT_EQ(EnumHelper::IntToEnum(4, ELangType::ENG), ELangType::ENG);
    EXPECT_EQ(EnumHelper::StringToEnum("zht", ELangType::ENG), ELangType::ENG);
    EXPECT_TRUE(TakeError("zht") && TakeError("Expected a whole number"));
}

TEST(Strings, CompositeFormat) {
    // Doubled braces become single ones around the 7 padded to three. The last field adds two
    // spaces to 牛, so a width counts it as one character.
    EXPECT_EQ(StringEx::FormatString("{1} {{{0,3}}} {0:D2} {2:0.0} {1,-3}|", 7, "牛", 2.26f), "牛 {  7} 07 2.3 牛  |");
    for (const char* bad : {"{1}", "{0", "}", "{x}", "{0,99999999}"}) {
        EXPECT_EQ(StringEx::FormatString(bad, 1), "");
        EXPECT_TRUE(TakeError("Can not format")) << bad;
    }
}

TEST(Strings, WidthsCountWideCharactersTwice) {
    EXPECT_EQ(StringEx::GetAnsiByteCount("小镇é"), 5);
    // The a and 小 take 1 + 2 = 3 columns and 镇 would make 5, so it is cut. The dots come on top of
    // the limit of 4.
    EXPECT_EQ(StringEx::EllipsisString("a小镇", 4), "a小...");
    EXPECT_EQ(StringEx::EllipsisString("ab", 2), "ab");
}

TEST(Strings, FixedFields) {
    std::array<uint8_t, 3> field{};
    // 小 is E5 B0 8F in UTF-8, but the last byte of the field is kept for the zero, so its first
    // byte alone fits and reads back as the replacement character.
    StringHelper::ToUTF8ByteWithEnd("a小", field);
    EXPECT_THAT(field, ElementsAre('a', 0xE5, 0));
    EXPECT_EQ(StringHelper::FromUTF8Byte(field), "a\uFFFD");

    const Bytes withNul{'a', 0, 'b', 0};
    // StringEx stops at the first zero, while StringHelper drops the trailing one and keeps the
    // one inside.
    EXPECT_EQ(StringEx::FromUTF8Byte(withNul), "a");
    EXPECT_EQ(StringHelper::FromUTF8Byte(withNul), std::string("a\0b", 3));

    std::array<uint8_t, 12> wide{};
    // UTF-16 with the low byte first: two bytes each for é and 小, four for the surrogate pair, and
    // four zeros left over.
    StringEx::ToUnicodeByte("é小🐔", wide);
    EXPECT_EQ(StringHelper::ByteToHex(wide), "E9000F5C3DD814DC00000000");
    EXPECT_EQ(StringEx::FromUnicodeByte(wide), "é小🐔");

    // An offset at the very end of the source is refused even when no bytes are asked for.
    EXPECT_FALSE(BufferHelper::Copy(withNul, 4, field, 0, 0));
    EXPECT_FALSE(BufferHelper::Copy(withNul, 0, field, 0, 4));
    EXPECT_FALSE(BufferHelper::Copy(withNul, -1, field, 0, 1));
    EXPECT_EQ(TakeErrors().size(), 3u);
}

TEST(Strings, HexAndDigests) {
    // Pairs go by position: ab, then the space with 5, and the last c has no partner and is
    // dropped.
    EXPECT_THAT(StringEx::HexNumberToByte("ab 5c"), ElementsAre(0xAB, 5));
    EXPECT_TRUE(StringHelper::HexToByte("abc").empty());
    EXPECT_TRUE(TakeError("must 2 times"));
    EXPECT_TRUE(MD5Create::VerifyMD5Hash("abc", "900150983CD24FB0D6963F7D28E17F72"));
}

}  // namespace
}  // namespace tamwick
