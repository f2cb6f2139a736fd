#pragma once

#include "calc/amount_text.h"
#include "calc/text_scan.h"

#include <optional>
#include <string>
#include <string_view>

// The words a document writes around its one amount: labels such as 金额： or 大写 before it,
// （含税）, /天 or 整 after it. Words that hold nothing an amount is written with are skipped;
// what would make the text name a second amount, or an amount in another currency, refuses it.
namespace calc::words {

/// An ASCII or full-width digit, or a Chinese numeral: 〇 零 一…九 两 俩 廿 卅 十 百 千 and the
/// capitals 壹…玖 拾 佰 仟, in their simplified and traditional forms.
bool isFigureOrNumeral(char32_t c);

/// A unit that counts a figure and so cannot stand in the words: 万 亿 元 圆 角 分 and their
/// traditional forms (十 百 千 are numerals; 整 and 正 may end an amount or stand in words).
bool isUnitOutsideNumerals(char32_t c);

/// Passes the yuan's own signs and names at the cursor, and a colon after a name: ¥ ￥ 人民币
/// 人民幣 RMB CNY. Whether it passed any.
bool skipYuanMarkers(scan::AmountCursor& cursor);

/// Whether another currency's sign or name stands at the cursor: $ £ € ₩ 円 …, USD HKD EUR …,
/// 美元 港币 欧元 英镑 日元 新台币 澳门元 韩元 … `afterLetter` says that a Latin letter stands
/// right before, so that a code inside a longer word ("THUSDAY") is not taken for one.
bool isOtherCurrency(const scan::AmountCursor& cursor, bool afterLetter);

/// What stood before the amount.
struct Before {
    bool anyWord = false;      ///< a word was skipped
    bool openBracket = false;  ///< the last word is an opening bracket: "（1,234.56）"
    bool wordNumeral = false;  ///< a numeral that belongs to a word was skipped: 第二期, 一副
    std::optional<AmountRefusal> refusal;  ///< another currency, a letter touching the figures
};

/// Why the words right beside the amount refuse it, and the word to name.
struct Neighbour {
    std::optional<AmountRefusal> refusal;
    std::string word;
};

/// The words right before the amount (`before`, the text up to it), looking past 人民币, RMB,
/// ¥, 为, 是, colons, brackets, quotation marks and gaps: a bound or an estimate (约, 近,
/// 超过, 不低于 …), named, or a rate (每平方米, 单价).
Neighbour checkBeforeAmount(std::string_view before);

/// A percentage written in words at the cursor: 百分之, 千分之, 万分之.
bool isPercentInWords(const scan::AmountCursor& cursor);

/// The words right after the amount (the cursor where it ended): a percentage or rate mark, a
/// bound (以上, 左右, 余, 起 …), and, when the figures did not end in 元 (`endsInYuan`), any
/// word other than 人民币, RMB, CNY, yuan, a bracket, punctuation or a line break: another
/// currency (泰铢, dollars, AED), a unit (W, k, 人), or a letter touching the figures.
Neighbour checkAfterAmount(scan::AmountCursor cursor, bool endsInYuan);

/// If a numeral at the cursor belongs to a word, its end: an ordinal (第一, 第3), a count or
/// a date (一副, 3笔, 2025年, 36期, 二审), a name (李四), a fixed word (统一, 一致, 十分, 万一),
/// the number of a list's item at the start (一、, （二）). `previous` is the character before
/// it, kEnd at the start of the text or of a bracket opening it.
std::optional<scan::AmountCursor> wordNumeralEnd(scan::AmountCursor cursor, char32_t previous);

/// Passes the words before the amount and the yuan's markers among them, and stops where the
/// amount can begin: a figure, numeral or unit, a sign (负 only before an amount), a point
/// before a digit, &H or &O. At the end of the text when there is no such character.
Before skipWordsBefore(scan::AmountCursor& cursor);

/// What stood after the amount.
struct After {
    bool anyWord = false;  ///< a word was skipped
    std::optional<AmountRefusal> refusal;
};

/// Checks the words from the cursor (where the amount ended) to the end of the text: a figure or
/// numeral in them, other than one belonging to a word, is a second number (or, after Latin letters
/// right behind the amount, a letter inside the figures), a unit stands apart from its figures,
/// another currency is not yuan, and a closing bracket first after an opening one last before
/// (`openBracket`) encloses the amount.
After checkWordsAfter(scan::AmountCursor cursor, bool openBracket);

/// Whether a figure or numeral stands anywhere from the cursor on.
bool anyFigureFrom(scan::AmountCursor cursor);

/// Whether the amount can begin at the cursor, past the yuan's markers: a figure, numeral or
/// unit, a point before a digit, or &H / &O.
bool beginsAmount(scan::AmountCursor cursor);

}  // namespace calc::words
