#pragma once

// The Chinese numerals and units an amount is written with, ordinary or capital (大写),
// simplified or traditional, as the amount reader sorts them.
namespace calc::numerals {

/// The value of a Chinese numeral (〇 零 一…九, 两 俩, the capitals 壹…玖), or -1.
int chineseDigit(char32_t c);

/// For 廿 (twenty) and 卅 (thirty), a numeral and its 十 in one character, the count of tens:
/// 2 or 3; -1 for any other character.
int tensNumeral(char32_t c);

/// What a unit character counts, in the order the places descend.
enum class Unit {
    None,            ///< not a unit
    Ten,             ///< 十 拾
    Hundred,         ///< 百 佰
    Thousand,        ///< 千 仟
    TenThousand,     ///< 万 萬
    HundredMillion,  ///< 亿 億
    Yuan,            ///< 元 圆 圓
    Jiao,            ///< 角
    Fen,             ///< 分
    Whole            ///< 整 正: ends the amount
};

/// The unit a character stands for; Unit::None for any other character.
Unit unitOf(char32_t c);

/// The power of ten a unit stands for: 1 for 十 … 8 for 亿, −1 for 角, −2 for 分, else 0.
int placeOf(Unit unit);

/// 点 or 點, the decimal point of numerals.
bool isChinesePoint(char32_t c);

/// A minus sign: '-' (full-width and U+2212 read as it), 负 or 負.
bool isMinus(char32_t c);

}  // namespace calc::numerals
