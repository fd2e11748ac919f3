/*
 * Checks conversions between encodings, Unicode white space and case, and the strict reading of
 * numbers. Malformed text is repaired with replacement characters, whereas a malformed number is
 * an error: FormatError for its form, OverflowError for a value out of range.
 */
#include <gmock/gmock.h>

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "support/Throws.h"

namespace overture::engine {
namespace {

using test::Fails;

TEST(Strings, LengthsCountSixteenBitUnits) {
    EXPECT_EQ(Utf16Length("abc"), 3);
    // The units are 1 + 1 + 2, as the emoji takes a surrogate pair. A prefix of 3 would cut that
    // pair in half, so it stops after 2.
    EXPECT_EQ(Utf16Length("a中😀"), 4);
    EXPECT_EQ(Utf16Prefix("a中😀", 3), "a中");
    EXPECT_EQ(Utf16Prefix("a中😀", 4), "a中😀");
    EXPECT_EQ(FromUtf16(ToUtf16("a中😀")), "a中😀");
}

TEST(Strings, MalformedTextBecomesReplacementCharacters) {
    // 0xFF never occurs in UTF-8 and gives one replacement. E4 B8 is a three-byte character
    // without its last byte and gives two, one for each byte.
    EXPECT_EQ(ValidUtf8("a\xFF"
                        "b\xE4\xB8"),
              "a\uFFFDb\uFFFD\uFFFD");
    EXPECT_EQ(FromUtf16(std::u16string{0xD83D, u'x', 0xDE00}), "\uFFFDx\uFFFD");
}

TEST(Strings, FilesAreDecodedByTheirByteOrderMark) {
    // The same character U+4E2D without a mark, with the UTF-8 mark, and in UTF-16 with the low
    // and with the high byte first.
    for (const char* file : {"中", "\xEF\xBB\xBF中", "\xFF\xFE\x2D\x4E", "\xFE\xFF\x4E\x2D"}) {
        EXPECT_EQ(DecodeText(AsBytes(file)), "中");
    }
}

TEST(Strings, WhiteSpaceAndCaseAreUnicodes) {
    EXPECT_EQ(Trim("\u3000 a b\u00A0\r\n"), "a b");
    // U+0085 is white space, but a lone byte 0x85 is not that character and must stay.
    EXPECT_EQ(Trim("…\x85"), "…\x85");
    EXPECT_TRUE(IsBlank("\u2003\t"));
    EXPECT_EQ(ToLower("ÄB中"), "äb中");
    EXPECT_FALSE(EqualsIgnoreCase("true", "TRUEs"));
}

TEST(Numbers, TakeSignsAndWhiteSpaceButNothingElse) {
    EXPECT_EQ(Parse<int>(" +12\n"), 12);
    EXPECT_EQ(Parse<double>("-1.5e2"), -150);
    EXPECT_EQ(Parse<unsigned>("-0"), 0);
    EXPECT_TRUE(Parse<bool>(" TRUE "));
    for (const char* text : {"", "+", "+-1", "1 2", "1.5", "0x10", "12abc"}) {
        EXPECT_THAT([&] { Parse<int>(text); }, Fails<FormatError>()) << text;
        EXPECT_EQ(TryParse<int>(text), std::nullopt) << text;
    }
    // This is one more than the largest int. The "-1" below is also well formed, so it too is out
    // of range and not a format error.
    EXPECT_THAT([] { Parse<int>("2147483648"); }, Fails<OverflowError>());
    EXPECT_THAT([] { Parse<unsigned>("-1"); }, Fails<OverflowError>());
}

TEST(Numbers, OneThatIsTooSmallIsZeroAndOneThatIsTooLargeAnError) {
    // A float cannot hold anything as small as 1e-50, so it becomes 0; 1e50 is beyond its largest
    // value, about 3.4e38, and fails.
    EXPECT_EQ(Parse<float>("1e-50"), 0);
    EXPECT_EQ(Parse<double>("-1e-999"), 0);
    EXPECT_THAT([] { Parse<float>("-1e50"); }, Fails<OverflowError>());
    EXPECT_THAT([] { Parse<double>("1e999"); }, Fails<OverflowError>());
}

}  // namespace
}  // namespace overture::engine
