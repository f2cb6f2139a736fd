#include "calc/amount_words.h"

#include "calc/chinese_numerals.h"

#include <array>
#include <string_view>

namespace calc::words {

namespace {

using numerals::Unit;
using scan::AmountCursor;

bool isLatinLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The signs of other currencies; the full-width dollar reads as '$' already.
bool isOtherCurrencySign(char32_t c) {
    switch (c) {
        case '$':
        case 0x00A2:  // ¢
        case 0x00A3:  // £
        case 0x0E3F:  // ฿
        case 0x20A3:  // ₣
        case 0x20A6:  // ₦
        case 0x20A9:  // ₩
        case 0x20AB:  // ₫
        case 0x20AC:  // €
        case 0x20B1:  // ₱
        case 0x20B4:  // ₴
        case 0x20B9:  // ₹
        case 0x20BA:  // ₺
        case 0x20BD:  // ₽
        case 0x5186:  // 円
        case 0xFFE0:  // ￠
        case 0xFFE1:  // ￡
        case 0xFFE6:  // ￦
            return true;
        default:
            return false;
    }
}

// ISO codes as documents write them before or after an amount.
constexpr std::array<std::u32string_view, 18> kCurrencyCodes{
    U"USD", U"HKD", U"EUR", U"GBP", U"JPY", U"MOP", U"KRW", U"TWD", U"NTD",
    U"SGD", U"AUD", U"CAD", U"CHF", U"NZD", U"RUB", U"INR", U"THB", U"MYR",
};

// Chinese names of other currencies and of their fractions, simplified and traditional. Many
// hold 元 or 分, so they are looked for before the units are.
constexpr std::array<std::u32string_view, 40> kCurrencyNames{
    U"美元",   U"美金",   U"美分",   U"港币",   U"港幣", U"港元",   U"港圆",   U"港圓",
    U"澳门元", U"澳門元", U"澳门币", U"澳門幣", U"澳元", U"新台币", U"新臺幣", U"新台幣",
    U"台币",   U"台幣",   U"臺幣",   U"欧元",   U"歐元", U"欧分",   U"歐分",   U"英镑",
    U"英鎊",   U"便士",   U"日元",   U"日圆",   U"日圓", U"日币",   U"日幣",   U"韩元",
    U"韓元",   U"韩币",   U"韓幣",   U"卢布",   U"盧布", U"卢比",   U"法郎",   U"加元",
};

// Whether one of the words stands at the cursor.
template <std::size_t count>
bool isAnyOf(const AmountCursor& cursor, const std::array<std::u32string_view, count>& words) {
    const char32_t c = cursor.code();
    const char32_t folded = c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
    for (const std::u32string_view word : words) {
        if (word.front() != folded) {
            continue;
        }
        AmountCursor ahead = cursor;
        if (scan::skipWord(ahead, word)) {
            return true;
        }
    }
    return false;
}

bool isCurrencyCode(const AmountCursor& cursor) {
    for (const std::u32string_view code : kCurrencyCodes) {
        AmountCursor ahead = cursor;
        if (scan::skipWord(ahead, code) && !isLatinLetter(ahead.code())) {
            return true;
        }
    }
    return false;
}

// Whether an ideograph of U+4E00–U+9FFF may matter to the amount: a numeral, a unit, 负, the
// first character of 人民币 or of another currency's name. Any other is a plain word, passed
// in one step: most of a pasted document is made of them. The numerals and units of
// chinese_numerals.cpp stand here again in one switch: asking those functions for every
// character of a long paste costs half as much again.
bool mayMatter(char32_t c) {
    switch (c) {
        case 0x96F6:  // 零
        case 0x4E00:  // 一
        case 0x4E8C:  // 二
        case 0x4E09:  // 三
        case 0x56DB:  // 四
        case 0x4E94:  // 五
        case 0x516D:  // 六
        case 0x4E03:  // 七
        case 0x516B:  // 八
        case 0x4E5D:  // 九
        case 0x58F9:  // 壹
        case 0x8D30:  // 贰
        case 0x8CB3:  // 貳
        case 0x4E24:  // 两
        case 0x5169:  // 兩
        case 0x4FE9:  // 俩
        case 0x5006:  // 倆
        case 0x53C1:  // 叁
        case 0x53C3:  // 參
        case 0x53C4:  // 叄
        case 0x8086:  // 肆
        case 0x4F0D:  // 伍
        case 0x9646:  // 陆
        case 0x9678:  // 陸
        case 0x67D2:  // 柒
        case 0x634C:  // 捌
        case 0x7396:  // 玖
        case 0x5EFF:  // 廿
        case 0x5345:  // 卅
        case 0x5341:  // 十
        case 0x62FE:  // 拾
        case 0x767E:  // 百
        case 0x4F70:  // 佰
        case 0x5343:  // 千
        case 0x4EDF:  // 仟
        case 0x4E07:  // 万
        case 0x842C:  // 萬
        case 0x4EBF:  // 亿
        case 0x5104:  // 億
        case 0x5143:  // 元
        case 0x5706:  // 圆
        case 0x5713:  // 圓
        case 0x89D2:  // 角
        case 0x5206:  // 分
        case 0x8D1F:  // 负
        case 0x8CA0:  // 負
        case 0x4EBA:  // 人
        case 0x7F8E:  // 美
        case 0x6E2F:  // 港
        case 0x6FB3:  // 澳
        case 0x65B0:  // 新
        case 0x53F0:  // 台
        case 0x81FA:  // 臺
        case 0x6B27:  // 欧
        case 0x6B50:  // 歐
        case 0x82F1:  // 英
        case 0x4FBF:  // 便
        case 0x65E5:  // 日
        case 0x97E9:  // 韩
        case 0x97D3:  // 韓
        case 0x5362:  // 卢
        case 0x76E7:  // 盧
        case 0x6CD5:  // 法
        case 0x52A0:  // 加
        case 0x5186:  // 円
            return true;
        default:
            return false;
    }
}

bool isPlainIdeograph(char32_t c) {
    return c >= 0x4E00 && c <= 0x9FFF && !mayMatter(c);
}

// A point before a digit, &H or &O: the start of a figure rather than a word.
bool beginsFigureNotation(const AmountCursor& cursor) {
    const char32_t c = cursor.code();
    if (c != '.' && c != '&') {
        return false;
    }
    AmountCursor ahead = cursor;
    ahead.advance();
    const char32_t next = ahead.code();
    if (c == '.') {
        return scan::isAsciiDigit(next);
    }
    return next == 'H' || next == 'h' || next == 'O' || next == 'o';
}

}  // namespace

bool isFigureOrNumeral(char32_t c) {
    if (scan::isAsciiDigit(c)) {
        return true;
    }
    if (c < 0x3000) {
        return false;  // every numeral is a CJK character
    }
    if (numerals::chineseDigit(c) >= 0 || numerals::tensNumeral(c) >= 0) {
        return true;
    }
    const Unit unit = numerals::unitOf(c);
    return unit == Unit::Ten || unit == Unit::Hundred || unit == Unit::Thousand;
}

bool isUnitOutsideNumerals(char32_t c) {
    switch (numerals::unitOf(c)) {
        case Unit::TenThousand:
        case Unit::HundredMillion:
        case Unit::Yuan:
        case Unit::Jiao:
        case Unit::Fen:
            return true;
        default:
            return false;
    }
}

bool skipYuanMarkers(AmountCursor& cursor) {
    bool passed = false;
    for (;;) {
        const char32_t c = cursor.code();
        if (c == 0x00A5 || c == 0xFFE5) {  // ¥ ￥
            cursor.advance();
            passed = true;
            continue;
        }
        const bool mayBeName = c == U'人' || c == 'R' || c == 'r' || c == 'C' || c == 'c';
        if (mayBeName && (scan::skipWord(cursor, U"人民币") || scan::skipWord(cursor, U"人民幣") ||
                          scan::skipWord(cursor, U"RMB") || scan::skipWord(cursor, U"CNY"))) {
            if (cursor.code() == ':') {
                cursor.advance();
            }
            passed = true;
            continue;
        }
        return passed;
    }
}

bool isOtherCurrency(const AmountCursor& cursor, bool afterLetter) {
    const char32_t c = cursor.code();
    if (isOtherCurrencySign(c)) {
        return true;
    }
    if (isLatinLetter(c)) {
        return !afterLetter && isCurrencyCode(cursor);
    }
    return c >= 0x4E00 && isAnyOf(cursor, kCurrencyNames);
}

bool beginsAmount(AmountCursor cursor) {
    skipYuanMarkers(cursor);
    const char32_t c = cursor.code();
    return isFigureOrNumeral(c) || isUnitOutsideNumerals(c) || beginsFigureNotation(cursor);
}

Before skipWordsBefore(AmountCursor& cursor) {
    Before before;
    bool afterLetter = false;
    for (;;) {
        const char32_t c = cursor.code();
        if (c == scan::kEnd) {
            return before;
        }
        if (isPlainIdeograph(c)) {
            before.anyWord = true;
            before.openBracket = false;
            afterLetter = false;
            cursor.advance();
            continue;
        }
        if (skipYuanMarkers(cursor)) {
            afterLetter = false;
            continue;  // part of the amount's notation, not a word
        }
        if (isOtherCurrency(cursor, afterLetter)) {
            before.refusal = AmountRefusal::NotRenminbi;
            return before;
        }
        // + and - are signs wherever they stand; 负 only before an amount, as in 负债 it is a word.
        if (isFigureOrNumeral(c) || isUnitOutsideNumerals(c) || c == '+' || c == '-' ||
            beginsFigureNotation(cursor)) {
            return before;
        }
        if (numerals::isMinus(c)) {
            AmountCursor after = cursor;
            after.advance();
            if (beginsAmount(after)) {
                return before;
            }
        }
        before.anyWord = true;
        before.openBracket = c == '(';
        afterLetter = isLatinLetter(c);
        cursor.advance();
    }
}

After checkWordsAfter(AmountCursor cursor, bool openBracket) {
    After after;
    if (openBracket && cursor.code() == ')') {
        after.refusal = AmountRefusal::BracketedAmount;
        return after;
    }
    bool lettersOnly = true;  // every word since the amount a Latin letter
    bool afterLetter = false;
    for (char32_t c = cursor.code(); c != scan::kEnd; c = cursor.code()) {
        if (isPlainIdeograph(c)) {
            after.anyWord = true;
            lettersOnly = false;
            afterLetter = false;
            cursor.advance();
            continue;
        }
        if (isFigureOrNumeral(c)) {
            // 一拾万O九拾 or 3O00: a letter where a digit belongs, never read as one.
            after.refusal = lettersOnly && afterLetter ? AmountRefusal::LetterInFigures
                                                       : AmountRefusal::SeveralNumbers;
            return after;
        }
        if (isOtherCurrency(cursor, afterLetter)) {
            after.refusal = AmountRefusal::NotRenminbi;
            return after;
        }
        if (isUnitOutsideNumerals(c)) {
            after.refusal = AmountRefusal::UnitApart;
            return after;
        }
        if (skipYuanMarkers(cursor)) {
            lettersOnly = false;
            afterLetter = false;
            continue;
        }
        after.anyWord = true;
        afterLetter = isLatinLetter(c);
        lettersOnly = lettersOnly && afterLetter;
        cursor.advance();
    }
    return after;
}

bool anyFigureFrom(AmountCursor cursor) {
    for (char32_t c = cursor.code(); c != scan::kEnd; c = cursor.code()) {
        if (!isPlainIdeograph(c) && isFigureOrNumeral(c)) {
            return true;
        }
        cursor.advance();
    }
    return false;
}

}  // namespace calc::words
