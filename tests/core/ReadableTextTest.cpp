// Reading UTF-8 and making outside text readable: whole characters in their shortest form, and
// every other byte escaped, cut short without splitting a character or an escape.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/ReadableText.h"
#include "base/Utf8.h"

namespace nt {
namespace {

// Checks how raw bytes become readable text. Decoding one character from the front of a string
// comes first, with malformed and overlong forms refused. Escaping and shortening are then run
// over the same inputs, so that a text within the limit must come out identical from both. The
// last test covers the limit itself and the quoted form.
TEST(FirstUtf8Character, TakesWholeShortestFormsOnly) {
    struct Case {
        const char* bytes;
        char32_t code;  // 0: no character
        // Bytes taken by the first character, not by the whole string: 2 for an é followed by a t.
        // Zero marks a case that must be refused.
        std::size_t length;
    };
    // Among the refused, c0 af and e0 80 af are overlong forms of the slash, ed a0 80 is the
    // surrogate U+D800, and f4 90 80 80 is U+110000, one past the last code point. The literal
    // with A is split because a hex escape would otherwise swallow the A as a digit.
    for (const Case& c :
         {Case{"A", U'A', 1}, Case{"\xc3\xa9t", 0xE9, 2}, Case{"\xe2\x86\x92", 0x2192, 3},
          Case{"\xf0\x9f\x90\xb8", 0x1F438, 4}, Case{"\xc2\x9b", 0x9B, 2}, Case{"", 0, 0},
          Case{"\x80", 0, 0}, Case{"\xe2\x86", 0, 0},
          Case{"\xc3"
               "A",
               0, 0},
          Case{"\xc0\xaf", 0, 0}, Case{"\xe0\x80\xaf", 0, 0}, Case{"\xed\xa0\x80", 0, 0},
          Case{"\xf4\x90\x80\x80", 0, 0}, Case{"\xff", 0, 0}}) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        const std::optional<Utf8Character> got = FirstUtf8Character(c.bytes);
        if (c.length == 0) {
            EXPECT_FALSE(got.has_value());
            continue;
        }
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->code, c.code);
        EXPECT_EQ(got->length, c.length);
    }
}

TEST(ReadableText, PrintableCharactersStayAndOtherBytesAreEscaped) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    // The text holding a zero byte is given its length of 5, since a plain literal would end at
    // that byte.
    const Case cases[] = {
        {"E0G", "E0G"},
        {"caf\xc3\xa9 \xf0\x9f\x90\xb8", "caf\xc3\xa9 \xf0\x9f\x90\xb8"},
        {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {std::string("a\0b\n\x7f", 5), "a\\x00b\\x0a\\x7f"},
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b"
         "2J"},  // a C1 control, though whole UTF-8
        {"\xc3"
         "A",
         "\\xc3"
         "A"},  // a character cut short
        {"back\\slash", "back\\slash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(EscapedText(c.text), c.escaped);
        // The limit of 100 is longer than any escaped text above, so nothing may be cut here.
        EXPECT_EQ(ShortText(c.text, 100).text, c.escaped);
        EXPECT_FALSE(ShortText(c.text, 100).cut);
    }
}

TEST(ReadableText, LongTextIsCutWithAnEllipsisAndItsLengthSaid) {
    struct Case {
        std::string text;
        // Counts characters of the escaped text, the ellipsis included. "AB\x01" escaped has 6
        // characters, so with the ellipsis it needs 7 and at 6 falls back to "AB" and the
        // ellipsis.
        std::size_t most;
        std::string shortened;
    };
    const Case cases[] = {
        {"ABCDEF", 6, "ABCDEF"},
        {"ABCDEFG", 6, "ABCDE\u2026"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 3, "\xc3\xa9\xc3\xa9\u2026"},  // é never cut in two
        {"AB\x01\x02", 6, "AB\u2026"},                                      // nor an escape
        {"AB\x01\x02", 7, "AB\\x01\u2026"},
        {std::string(100000, 'E'), 4, "EEE\u2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 20)) + " in " +
                     std::to_string(c.most));
        EXPECT_EQ(ShortText(c.text, c.most).text, c.shortened);
    }
    EXPECT_EQ(QuotedText("E0G"), "\"E0G\"");
    // The limit applies inside the quotes. The length added after a cut is that of the whole
    // original text in bytes.
    EXPECT_EQ(QuotedText(std::string(100000, 'E'), 4), "\"EEE\u2026\" (100000 bytes)");
}

}  // namespace
}  // namespace nt
