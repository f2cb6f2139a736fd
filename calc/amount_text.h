#pragma once

#include <optional>
#include <string_view>

namespace calc {

/// Why an amount text has no value: what the box shows cannot be read as one amount.
enum class AmountRefusal {
    ReorderedDisplay,     ///< a character that can show the digits in another order than read
    SeveralNumbers,       ///< a line break, or a gap not grouping digits by three, between figures
    BareFigureAfterUnit,  ///< a figure with no unit after one with a gap between: 10万5, 一万五
    UnitsOutOfOrder,      ///< places not descending: 万千, 3十2百, 1万12千
    UnitWithoutFigure,    ///< a unit that counts nothing: 万, 百万
    CapitalsDisagree,     ///< the figures in brackets after Chinese numerals name another amount
};

/// An amount as read from its box: its value, or why the text has none (value 0 then).
struct AmountRead {
    double value = 0;
    std::optional<AmountRefusal> refusal;

    friend bool operator==(const AmountRead&, const AmountRead&) = default;
    /// A text read as exactly this value.
    friend bool operator==(const AmountRead& read, double value) {
        return !read.refusal && read.value == value;
    }
    /// A text refused for this reason.
    friend bool operator==(const AmountRead& read, AmountRefusal refusal) {
        return read.refusal == refusal;
    }
};

/// Reads an amount box leniently, as the leading amount of the text (UTF-8), the way Chinese
/// documents and people write amounts:
/// - Arabic figures: "." is the decimal point in every locale, E or D starts an exponent, &H and
///   &O an unsigned hexadecimal or octal integer (which takes no unit: "&H10万" is 16).
/// - Chinese numerals, ordinary or capital (大写): 三百万, 叁佰万元整, 一万零五百, 两千, 十五万.
/// - Units after the figure they count, the places descending: 十 百 千, then 万 and 亿, which
///   multiply what was written since the last 万 or 亿 (1亿2千万 is 120,000,000, 1万亿 10^12,
///   a run multiplies up), then 元 (圆), 角 and 分, and 整 (正) ending the amount.
/// - Exact: the value is the double nearest the decimal digits at their places, never a product
///   of doubles (0.03亿 is exactly 3,000,000, 壹仟贰佰叁拾肆元伍角陆分 1,234.56).
/// - Skipped: commas, the characters that show as nothing (soft hyphen, zero-width and joiner
///   characters, the left-to-right mark, control characters …), ¥ ￥ 人民币 RMB CNY before the
///   figure on either side of its sign (+, -, 负); gaps (spaces of every kind, tab, U+2028,
///   U+2029) except between the digits of a figure, where they may only group them by three.
/// - Full-width forms read as ASCII; the rest after the amount is ignored ("12abc" is 12); a text
///   that does not begin with an amount reads 0; beyond the double range ±infinity.
/// - Refused (AmountRefusal), never guessed: a character that may reorder the display, two
///   figures parted by a line break or a gap ("3000000 10000"), a figure with no unit whose place
///   is unwritten (10万5), places out of order, a unit counting nothing, and "（小写：¥…）" after
///   Chinese numerals naming another amount.
AmountRead parseAmountText(std::string_view text);

}  // namespace calc
