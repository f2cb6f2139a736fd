#include "calc/text_scan.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace scan = calc::scan;

// Bytes and the character that decoding them at their start gives.
struct DecodeCase {
    std::string bytes;
    char32_t value;
    std::size_t length;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << "bytes";
    for (const char byte : c.bytes) {
        *os << " " << static_cast<int>(static_cast<unsigned char>(byte));
    }
    *os << ", expected U+" << std::hex << static_cast<unsigned long>(c.value) << std::dec << " of "
        << c.length << " bytes";
}

TEST(TextScan, decodesWellFormedUtf8AndTakesAMalformedByteAlone) {
    const std::vector<DecodeCase> cases = {
        {"5", U'5', 1},
        {"\u00A5", 0xA5, 2},
        {"\u4E07", 0x4E07, 3},
        {"\U000E0041", 0xE0041, 4},
        {"\xC0\xB1", scan::kInvalid, 1},          // overlong
        {"\xED\xA0\x80", scan::kInvalid, 1},      // a surrogate
        {"\x80", scan::kInvalid, 1},              // a stray continuation byte
        {"\xEF\xBC", scan::kInvalid, 1},          // cut short
        {"\xF4\x90\x80\x80", scan::kInvalid, 1},  // beyond U+10FFFF
        {"\xFF", scan::kInvalid, 1},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        const scan::CodePoint decoded = scan::codePointAt(c.bytes, 0);
        EXPECT_EQ(c.value, decoded.value);
        EXPECT_EQ(c.length, decoded.length);
    }
}

TEST(TextScan, cursorSkipsCommasAndInvisibleCharactersAndNotesGaps) {
    scan::AmountCursor cursor("\u200B１,\u00AD2 \u3000３，x");
    EXPECT_EQ(U'1', cursor.code());  // full width, read as ASCII
    EXPECT_FALSE(cursor.afterSeparator());
    cursor.advance();
    EXPECT_EQ(U'2', cursor.code());
    EXPECT_FALSE(cursor.afterGap());
    EXPECT_TRUE(cursor.afterSeparator());  // the comma
    cursor.advance();
    EXPECT_EQ(U'3', cursor.code());
    EXPECT_TRUE(cursor.afterGap());
    cursor.advance();
    EXPECT_EQ(U'x', cursor.code());
    cursor.advance();
    EXPECT_EQ(scan::kEnd, cursor.code());
}

TEST(TextScan, cursorTellsAFullWidthCommaAndFormFromTheirAsciiOnes) {
    scan::AmountCursor cursor("１，２,3，4");
    EXPECT_TRUE(cursor.isWide());
    cursor.advance();
    EXPECT_TRUE(cursor.afterWideComma());
    EXPECT_TRUE(cursor.isWide());
    cursor.advance();
    EXPECT_TRUE(cursor.afterSeparator());
    EXPECT_FALSE(cursor.afterWideComma());
    EXPECT_FALSE(cursor.isWide());
    cursor.advance();
    EXPECT_TRUE(cursor.afterWideComma());
    EXPECT_EQ(U'4', cursor.code());
}

TEST(TextScan, wordIsSkippedOnlyWhenSpelledInFull) {
    scan::AmountCursor cursor("rmb 5");
    EXPECT_FALSE(scan::skipWord(cursor, U"RMX"));
    EXPECT_EQ(U'r', cursor.code());
    EXPECT_TRUE(scan::skipWord(cursor, U"RMB"));
    EXPECT_EQ(U'5', cursor.code());
}

TEST(TextScan, trimKeepsTheNotationsSeparatorAndMapsFullWidthForms) {
    EXPECT_EQ("10", scan::trimInvisible("\u200B 10\u00A0\u2060", ","));
    EXPECT_EQ(",10,", scan::trimInvisible(" ,10, ", ","));
    EXPECT_EQ("", scan::trimInvisible(" \t\u200E", ","));
    EXPECT_EQ("1,000.5-", scan::mapToAscii("１，０００．５−"));
    EXPECT_EQ("1\u202F0", scan::mapToAscii("１\u202F０"));
}

}  // namespace
