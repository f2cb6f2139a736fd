// Reads arbitrary bytes as the text of an amount box.

#include "calc/amount_text.h"
#include "calc/amount_words.h"
#include "calc/text_scan.h"
#include "fuzz/fuzz_checks.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// Texts up to this length get a skipped character inserted at every character boundary.
constexpr std::size_t kInsertionLimit = 64;

// The plain decimal with its exponent raised by `by`, or no text where the exponent is too
// long to raise here.
std::optional<std::string> withRaisedExponent(std::string_view plainDecimal, int by) {
    const std::size_t marker = plainDecimal.find_first_of("eE");
    if (marker == std::string_view::npos) {
        return std::string(plainDecimal) + "e" + std::to_string(by);
    }
    std::string_view exponentText = plainDecimal.substr(marker + 1);
    if (exponentText.starts_with('+')) {
        exponentText.remove_prefix(1);
    }
    long exponent = 0;
    const auto [end, error] =
        std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    if (error != std::errc{} || end != exponentText.data() + exponentText.size() ||
        exponentText.size() > 9) {
        return std::nullopt;
    }
    return std::string(plainDecimal.substr(0, marker)) + "e" + std::to_string(exponent + by);
}

// The significant digits of a plain decimal: from its first digit that is not 0 to its last.
std::size_t significantDigits(std::string_view plainDecimal) {
    std::string digits;
    for (const char c : plainDecimal.substr(0, plainDecimal.find_first_of("eE"))) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? 0 : digits.find_last_not_of('0') - first + 1;
}

// 万 and 亿 after a plain decimal raise its exponent by 4 and 8, and a run of them by the sum,
// exactly: the value is the double nearest the raised decimal.
void checkMultipliers(std::string_view text) {
    struct Multiplier {
        std::string_view suffix;
        int power;
    };
    constexpr Multiplier multipliers[] = {{"万", 4}, {"亿", 8}, {"万亿", 12}, {" 万 ", 4}};
    for (const Multiplier& multiplier : multipliers) {
        const std::optional<std::string> raised = withRaisedExponent(text, multiplier.power);
        if (!raised) {
            continue;
        }
        const calc::AmountRead value =
            calc::parseAmountText(std::string(text) + std::string(multiplier.suffix));
        const std::optional<double> nearest = fuzz::nearestDouble(*raised);
        fuzz::require(nearest ? value == *nearest : value == calc::parseAmountText(*raised),
                      "万 or 亿 did not raise the exponent exactly", text);
    }
}

// Taking out every skipped character, or putting one in at any character boundary, changes
// nothing; putting in a character that can reorder the display refuses the text. Only for
// valid UTF-8: taking a byte out of a broken sequence, or putting one into it, may mend it.
void checkSkippedCharacters(std::string_view text, const calc::AmountRead& value) {
    std::string squeezed;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        if (!fuzz::isSkippedInAmount(fuzz::nextCodePoint(text, pos))) {
            squeezed.append(text.substr(start, pos - start));
        }
    }
    fuzz::require(calc::parseAmountText(squeezed) == value,
                  "taking out skipped characters changed the amount read", text);

    if (text.size() > kInsertionLimit) {
        return;
    }
    constexpr std::size_t kinds = std::size(fuzz::kSkippedInAmount);
    std::size_t boundary = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    for (std::size_t pos = 0;; ++boundary) {
        const std::string_view skipped = fuzz::kSkippedInAmount[boundary % kinds];
        const std::string inserted =
            std::string(text.substr(0, pos)) + std::string(skipped) + std::string(text.substr(pos));
        fuzz::require(calc::parseAmountText(inserted) == value,
                      "putting in a skipped character changed the amount read", inserted);
        const std::string_view reordering =
            fuzz::kReorderingInAmount[boundary % std::size(fuzz::kReorderingInAmount)];
        const std::string reordered = std::string(text.substr(0, pos)) + std::string(reordering) +
                                      std::string(text.substr(pos));
        fuzz::require(calc::parseAmountText(reordered) == calc::AmountRefusal::ReorderedDisplay,
                      "a character that can reorder the display was not refused", reordered);
        if (pos == text.size()) {
            break;
        }
        fuzz::nextCodePoint(text, pos);
    }
}

// A yuan sign or a currency name before the text, or right after its sign, changes nothing,
// unless the text begins with a line break, which the sign would then put after something, or
// holds no figure at all: a sign alone is something written, an empty box is not.
void checkYuanSigns(std::string_view text, const calc::AmountRead& value) {
    if (!calc::words::anyFigureFrom(calc::scan::AmountCursor(text)) ||
        text.find_first_of("\n\r\v\f") != std::string_view::npos ||
        text.find("\u0085") != std::string_view::npos) {
        return;
    }
    for (const std::string_view sign : {std::string_view("¥"), std::string_view("￥"),
                                        std::string_view("人民币"), std::string_view("RMB ")}) {
        // A colon after a currency name is passed over with it: 人民币：壹万元整.
        if (sign.size() > 3 && (text.find(':') != std::string_view::npos ||
                                text.find("：") != std::string_view::npos)) {
            continue;
        }
        fuzz::require(calc::parseAmountText(std::string(sign) + std::string(text)) == value,
                      "a yuan sign before the text changed the amount read", text);
        if (text.starts_with('-') || text.starts_with('+')) {
            const std::string afterSign =
                std::string(text.substr(0, 1)) + std::string(sign) + std::string(text.substr(1));
            fuzz::require(calc::parseAmountText(afterSign) == value,
                          "a yuan sign after the sign changed the amount read", text);
        }
    }
}

// Words a document writes before and after its amount, holding no figure, numeral, unit,
// sign or currency, and none that says what the amount is (a bound, a rate, a unit): those
// stand away from it. None before ends with an opening bracket, so none encloses the amount;
// each after begins with punctuation or a bracket, which may follow bare figures.
constexpr std::string_view kWordsBefore[] = {
    "总金额：",       "大写", "医疗费", "预算金额:", "合计 ",
    "经评估，价值为", "\"",   "“",      "abc ",      "含税价",
};
constexpr std::string_view kWordsAfter[] = {
    "（含税）", "。另付", "\"", "”", "；", "，备注", "，xyz", "（含税价）",
};

// Words holding numerals that belong to them (ordinals, counts, dates, names, levels), which
// keep the amount's value wherever they stand.
constexpr std::string_view kNumeralWordsBefore[] = {
    "第二期款项：", "2025年6月30日前支付", "二审改判赔偿", "收款人李四，", "一次性支付",
};
constexpr std::string_view kNumeralWordsAfter[] = {
    "（第二期）", "，共3笔", "；2025年6月30日", "，统一收取", "（二审）",
};

// Words right beside an amount that make it a bound, a rate or a percentage: each refuses it.
constexpr std::string_view kBoundsBefore[] = {"近", "约", "超过", "不低于", "每件", "单价："};
constexpr std::string_view kBoundsAfter[] = {"以上", "左右", "%", "‰", "/天", "每月"};

// Whether the text holds a figure or a numeral, so that words with another one make two.
bool holdsFigure(std::string_view text) {
    return calc::words::anyFigureFrom(calc::scan::AmountCursor(text));
}

// Figure-free words before and after an amount keep its value, and say that they were passed;
// a figure or a numeral put into those words refuses the text: never another number. Only for
// texts without a line break, which would part the words from the amount.
void checkWords(std::string_view text, const calc::AmountRead& value) {
    if (value.refusal || text.find_first_of("\n\r\v\f") != std::string_view::npos ||
        text.find("\u0085") != std::string_view::npos || !holdsFigure(text)) {
        return;
    }
    // A numeral with 、 or a closing bracket after it numbers a list's item only at the start
    // ("1、被告支付5元"); words before make it a figure.
    if (text.find("、") != std::string_view::npos || text.find(')') != std::string_view::npos ||
        text.find("）") != std::string_view::npos) {
        return;
    }
    const std::size_t pick = text.empty() ? 0 : static_cast<unsigned char>(text.back());
    const std::string before(kWordsBefore[pick % std::size(kWordsBefore)]);
    const std::string after(kWordsAfter[pick / 3 % std::size(kWordsAfter)]);
    for (const std::string& worded : {before + std::string(text), std::string(text) + after,
                                      before + std::string(text) + after}) {
        const calc::AmountRead read = calc::parseAmountText(worded);
        fuzz::require(read == value.value, "words around the amount changed its value", worded);
        fuzz::require(read.readPastWords, "words around the amount were not noted", worded);
    }
    // Numerals that belong to words keep the value, wherever the words stand.
    for (const std::string& worded :
         {std::string(kNumeralWordsBefore[pick % std::size(kNumeralWordsBefore)]) +
              std::string(text),
          std::string(text) +
              std::string(kNumeralWordsAfter[pick / 5 % std::size(kNumeralWordsAfter)])}) {
        fuzz::require(calc::parseAmountText(worded) == value.value,
                      "numerals of words changed the amount's value", worded);
    }
    // Put inside each word, a word character between it and the amount: after the first
    // (none of them a surname, before which a single numeral is a name)
    // character of a word before, before the last character of a word after.
    constexpr std::string_view figures[] = {"7", "５", "五", "零", "十", "廿", "壹"};
    const std::string figure(figures[pick % std::size(figures)]);
    for (const std::string_view word : kWordsBefore) {
        std::size_t first = 0;
        fuzz::nextCodePoint(word, first);
        if (first == word.size()) {
            continue;
        }
        const std::string second = std::string(word.substr(0, first)) + figure +
                                   std::string(word.substr(first)) + std::string(text);
        fuzz::require(calc::parseAmountText(second).refusal.has_value(),
                      "a figure in the words before the amount was not refused", second);
    }
    for (const std::string_view word : kWordsAfter) {
        std::size_t last = 0;
        for (std::size_t pos = 0; pos < word.size();) {
            last = pos;
            fuzz::nextCodePoint(word, pos);
        }
        if (last == 0) {
            continue;
        }
        const std::string second = std::string(text) + std::string(word.substr(0, last)) + figure +
                                   std::string(word.substr(last));
        fuzz::require(calc::parseAmountText(second).refusal.has_value(),
                      "a figure in the words after the amount was not refused", second);
    }
}

// A bound, rate or percentage right beside an amount read without words refuses it, and so
// does a Latin letter touching its digits: never read as the bare figure.
void checkNeighbours(std::string_view text, const calc::AmountRead& value) {
    if (value.refusal || value.readPastWords || !holdsFigure(text) ||
        text.find_first_of("\n\r\v\f") != std::string_view::npos ||
        text.find("\u0085") != std::string_view::npos) {
        return;
    }
    for (const std::string_view word : kBoundsBefore) {
        const std::string worded = std::string(word) + std::string(text);
        fuzz::require(calc::parseAmountText(worded).refusal.has_value(),
                      "a bound or rate before the amount was not refused", worded);
    }
    // A comma after the figures ends the phrase: "1,000，以上" and "2e6, RMB以上" put 以上 in the
    // next one. A grouping comma stands between digits, so only one past the last digit counts.
    const std::size_t lastDigit = text.find_last_of("0123456789");
    const std::string_view tail = text.substr(lastDigit + 1);
    const bool commaAfter =
        tail.find(',') != std::string_view::npos || tail.find("\uFF0C") != std::string_view::npos;
    for (const std::string_view word : kBoundsAfter) {
        if (commaAfter) {
            break;
        }
        const std::string worded = std::string(text) + std::string(word);
        fuzz::require(calc::parseAmountText(worded).refusal.has_value(),
                      "a bound, rate or percentage after the amount was not refused", worded);
    }
    if (calc::scan::isDigit(text.front())) {
        const std::string worded = "l" + std::string(text);
        fuzz::require(calc::parseAmountText(worded) == calc::AmountRefusal::LetterInFigures,
                      "a letter touching the figures was not refused", worded);
    }
    if (calc::scan::isDigit(text.back()) && !text.starts_with('&')) {
        const std::string worded = std::string(text) + "O";
        fuzz::require(calc::parseAmountText(worded).refusal.has_value(),
                      "a letter touching the figures was not refused", worded);
    }
}

}  // namespace

// The shortcut for plain figures reads every text as the full reader does: the text itself,
// and the digits, commas and points picked out of it, which is mostly figures the shortcut
// takes or only just does not (a comma out of place, sixteen digits, a point at the end).
void checkPlainFiguresShortcut(std::string_view text, const calc::AmountRead& value) {
    fuzz::require(value == calc::parseAmountTextInFull(text),
                  "the shortcut for plain figures read a text otherwise", text);
    std::string figures;
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || c == ',' || c == '.') {
            figures += c;
        }
    }
    fuzz::require(calc::parseAmountText(figures) == calc::parseAmountTextInFull(figures),
                  "the shortcut for plain figures read figures otherwise", figures);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const calc::AmountRead value = calc::parseAmountText(text);
    fuzz::require(!std::isnan(value.value), "parseAmountText gave NaN", text);
    fuzz::require(!value.refusal || value.value == 0, "a refused text has a value", text);

    if (fuzz::isPlainDecimal(text) && significantDigits(text) > 15) {
        // More than a double holds exactly: refused, never rounded to the nearest.
        fuzz::require(value == calc::AmountRefusal::TooManyDigits,
                      "a decimal of more than fifteen digits was not refused", text);
    } else if (fuzz::isPlainDecimal(text)) {
        if (const std::optional<double> nearest = fuzz::nearestDouble(text)) {
            fuzz::require(value == *nearest, "a plain decimal did not read as its nearest double",
                          text);
        }
        checkMultipliers(text);
    }

    if (fuzz::isValidUtf8(text)) {
        checkSkippedCharacters(text, value);
    }
    checkPlainFiguresShortcut(text, value);
    checkYuanSigns(text, value);
    checkWords(text, value);
    checkNeighbours(text, value);

    if (!value.refusal && std::isfinite(value.value)) {
        fuzz::checkFormatted(value.value);
    }
    return 0;
}
