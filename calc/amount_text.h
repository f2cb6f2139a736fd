#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calc {

/// Why an amount text has no value: what the box shows cannot be read as one amount.
enum class AmountRefusal {
    ReorderedDisplay,     ///< a character that can show the digits in another order than read
    SeveralNumbers,       ///< a line break, or a gap not grouping digits by three, between figures
    BareFigureAfterUnit,  ///< a figure with no unit after one with a gap between: 10万5, 一万五
    UnitsOutOfOrder,      ///< places not descending: 万千, 3十2百, 1万12千
    UnitWithoutFigure,    ///< a unit that counts nothing: 万, 百万
    CapitalsDisagree,     ///< the capitals and the figures in brackets name different amounts
    NotRenminbi,          ///< another currency's sign or name: USD 5, £300, 5美元
    BracketedAmount,      ///< the amount wholly in brackets, as accounts write a negative: (500)
    LetterInFigures,      ///< a Latin letter inside the figures or numerals: 一拾万O九拾, 3O00
    UnitApart,  ///< a unit that words or a gap part from its figures: 金额（万元）123.45
    StraySign,  ///< a sign with no amount after it, the figures elsewhere: --5
    Bound,  ///< a word beside it makes it a bound or an estimate: 近800万元, 3000元起 (word)
    Rate,   ///< a price per unit: 85元/平方米, 每件30元, 单价：3000
    Percentage,        ///< a share, not an amount: 12.5%, 3‰, 百分之五
    UnitUnclear,       ///< a word after bare figures that is no yuan: 300W, 3k, 3000000人 (word)
    OtherDigits,       ///< digits of another script or style: 𝟑𝟎𝟎, ٣٠٠
    NotAnAmount,       ///< only numerals that belong to words: 第一, 一副, 2025年, 王五
    Estimate,          ///< a spoken estimate: 七八千, 两三万
    TooManyDigits,     ///< more significant digits than a double holds exactly: an identity number
    NoAmount,          ///< words without any figure or numeral: 面议, ¥
    CommasNotByThree,  ///< commas that do not group by three: 1,0000
    CommaAsDecimalMark,  ///< a comma as the decimal mark, points grouping: 1.234.567,89, 1,5
};

/// An amount as read from its box: its value, or why the text has none (value 0 then).
struct AmountRead {
    double value = 0;
    std::optional<AmountRefusal> refusal;
    /// Words around the amount were skipped: the box should say how the text was read.
    bool readPastWords = false;
    /// For a refusal that names the word it is for (Bound, UnitUnclear, NotRenminbi): the word
    /// as the text has it, in UTF-8; empty when there is none to name.
    std::string word;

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

/// Reads the one amount of an amount box's text (UTF-8), the way Chinese documents and people
/// write amounts, past the words around it:
/// - Arabic figures: "." is the decimal point in every locale, E or D starts an exponent, &H and
///   &O an unsigned hexadecimal or octal integer (which takes no unit: "&H10万" is 16).
/// - Chinese numerals, ordinary or capital (大写): 三百万, 叁佰万元整, 一万零五百, 两千, 俩万,
///   十五万, 廿万 (二十万), 卅万, 元零角叁分.
/// - Units after the figure they count, the places descending: 十 百 千, then 万 and 亿, which
///   multiply what was written since the last 万 or 亿 (1亿2千万 is 120,000,000, 1万亿 10^12,
///   a run multiplies up), then 元 (圆), 角 and 分, and 整 (正) ending the amount.
/// - Exact: the value is the double nearest the decimal digits at their places, never a product
///   of doubles (0.03亿 is exactly 3,000,000, 壹仟贰佰叁拾肆元伍角陆分 1,234.56).
/// - Skipped: commas, the characters that show as nothing (soft hyphen, zero-width and joiner
///   characters, the left-to-right mark, control characters …), ¥ ￥ 人民币 RMB CNY on either
///   side of the sign (+, -, 负); gaps (spaces of every kind, tab, U+2028, U+2029) except
///   between the digits of a figure, where they may only group them by three; and words before
///   and after the amount that hold no figure, numeral, unit, sign or currency (大写, 金额：,
///   quotation marks, （含税）, 整), which set readPastWords; numerals that belong to words
///   (第二期, 一副, 2025年6月30日, 二审, a name such as 李四, 统一) are words too.
/// - The words right beside the amount are read, never skipped: a bound or estimate (约, 近,
///   超过, 以上, 余, 起 …), a rate (/, 每, 单价), a percentage, and after figures without 元
///   any word but 元 圆 块 毛 整 人民币 RMB CNY yuan, a bracket or punctuation, refuse it.
/// - Template marks ([ ] 【 】 〖 〗) are looked through.
/// - Capitals and the figures in brackets after them, or figures and the capitals in brackets
///   after them, must name the same amount: 人民币壹万元整（小写：¥10,000.00）.
/// - Full-width forms read as ASCII; an empty text, or one of gaps only, reads 0; beyond the
///   double range ±infinity.
/// - Refused (AmountRefusal), never guessed: a character that may reorder the display; a second
///   figure or numeral anywhere (ranges, lists, formulas, table rows, "1.234.567", a line
///   break or a gap between figures); a figure with no unit whose place is unwritten (10万5),
///   places out of order, a unit counting nothing or standing apart from its figures; capitals
///   and figures that disagree; another currency; an amount wholly in brackets; a Latin letter
///   inside the figures or touching them; a sign with no amount after it; digits of another
///   style; a spoken estimate (七八千); more than 15 significant digits, never rounded; a text
///   with words only (NoAmount) or numerals of words only (NotAnAmount).
AmountRead parseAmountText(std::string_view text);

/// parseAmountText without its shortcut for plain figures (digits, commas grouping them by
/// three, one point): the same reading of every text, for tests and fuzzers to hold the
/// shortcut to.
AmountRead parseAmountTextInFull(std::string_view text);

}  // namespace calc
