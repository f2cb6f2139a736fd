#include "calc/amount_text.h"

#include "calc/amount_words.h"
#include "calc/chinese_numerals.h"
#include "calc/decimal_number.h"
#include "calc/text_scan.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace calc {

namespace {

using numerals::chineseDigit;
using numerals::isChinesePoint;
using numerals::isMinus;
using numerals::placeOf;
using numerals::tensNumeral;
using numerals::Unit;
using numerals::unitOf;
using scan::AmountCursor;
using scan::CodePoint;
using scan::codePointAt;
using scan::digitValue;
using scan::isAsciiDigit;
using scan::isLineBreak;
using scan::isPlainVisible;
using scan::reordersDisplay;
using scan::showsAsGap;
using scan::showsAsNothing;
using scan::skipWord;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Reads the digits after &H or &O, as many as there are; each step is exact until the value
// passes 2^53, and past the double range it becomes +infinity.
double readRadixInteger(AmountCursor& cursor, int radix) {
    const auto digitAt = [&] {
        const char32_t c = cursor.code();
        return c < 0x80 ? digitValue(static_cast<char>(c), radix) : -1;
    };
    double value = 0;
    for (int digit = digitAt(); digit >= 0; digit = digitAt()) {
        value = value * radix + digit;
        cursor.advance();
    }
    return value;
}

// What one reading found: a value, a refusal, or no number at all (which reads 0).
struct Reading {
    double value = 0;
    std::optional<AmountRefusal> refusal;
    bool anyNumber = false;
    bool endsInYuan = false;  // ended in 元, 角, 分, 整 or a full stop: no unit may follow
};

// The most significant digits a double holds exactly, whatever they are.
constexpr std::int64_t kExactDigits = 15;

Reading refused(AmountRefusal refusal) {
    return {0, refusal, true};
}

// One figure of an amount with the power of ten of its last digit: its digits are
// AmountReader::m_digits[begin, begin + length), the last of them standing for 10^low.
struct Term {
    std::size_t begin;
    std::size_t length;
    std::int64_t low;

    std::int64_t high() const { return low + static_cast<std::int64_t>(length) - 1; }
};

// The terms read so far; most amounts have one, and none that names less than 10^16 has
// more than eighteen, so they are kept in place unless a text holds more.
class Terms {
public:
    std::size_t size() const { return m_size; }
    Term& operator[](std::size_t i) {
        return i < m_inline.size() ? m_inline[i] : m_more[i - m_inline.size()];
    }

    void push(Term term) {
        if (m_size < m_inline.size()) {
            m_inline[m_size] = term;
        } else {
            m_more.push_back(term);
        }
        ++m_size;
    }

private:
    std::array<Term, 20> m_inline;  // left unset: only the first m_size are read
    std::vector<Term> m_more;
    std::size_t m_size = 0;
};

// Reads one amount as people write it: figures in Arabic digits or Chinese numerals, each
// followed by the unit it counts (十 百 千 万 亿, 元 角 分), the places descending. The value is
// put together from the decimal digits at their places and converted once, exactly, so that
// 0.03亿 and 叁佰万 are exactly the 3,000,000 that "3000000" is. What could be read two
// ways is refused rather than guessed.
class AmountReader {
public:
    explicit AmountReader(AmountCursor& cursor) : m_cursor(cursor) {}

    /// Currency names, a sign, then the number; with `checkFigures`, the figures in brackets
    /// after an amount in Chinese numerals must name the same amount.
    Reading read(bool checkFigures) {
        words::skipYuanMarkers(m_cursor);
        // A hexadecimal or octal integer takes neither a sign nor a unit: those belong to the
        // decimal figures a fee is written in.
        if (m_cursor.code() == '&') {
            m_cursor.advance();
            const char32_t kind = m_cursor.code();
            const int radix = (kind == 'H' || kind == 'h')   ? 16
                              : (kind == 'O' || kind == 'o') ? 8
                                                             : 0;
            if (radix == 0) {
                return {};
            }
            m_cursor.advance();
            return {readRadixInteger(m_cursor, radix), std::nullopt, true};
        }
        bool negative = false;
        if (m_cursor.code() == '+' || isMinus(m_cursor.code())) {
            negative = m_cursor.code() != '+';
            m_cursor.advance();
            words::skipYuanMarkers(m_cursor);  // "-¥5" as well as "¥-5"
        }
        Reading reading = readNumber(negative);
        if (reading.refusal || !reading.anyNumber) {
            return reading;
        }
        // "123。" ends its sentence: what follows is the next one, not a unit.
        reading.endsInYuan =
            m_afterYuan || m_lastUnit == Unit::Whole || (m_trailingPoint && !m_afterUnit);
        if (checkFigures) {
            if (const std::optional<AmountRefusal> refusal =
                    checkFiguresInBrackets(reading.value)) {
                return refused(*refusal);
            }
            if (const std::optional<AmountRefusal> refusal =
                    checkFiguresAfterLabel(reading.value)) {
                return refused(*refusal);
            }
        }
        // Another figure after the amount is a second amount, not the rest of this one, unless
        // it belongs to a word: 5000元，2025年6月30日前.
        if (words::isFigureOrNumeral(m_cursor.code()) &&
            !words::wordNumeralEnd(m_cursor, char32_t{0})) {  // after the amount
            return refused(AmountRefusal::SeveralNumbers);
        }
        return reading;
    }

private:
    // A figure read but not yet placed by its unit.
    struct Figure {
        std::size_t begin = 0;
        std::size_t length = 0;
        std::int64_t integerDigits = 0;
        std::int64_t fractionDigits = 0;
        std::int64_t exponent = 0;
        bool afterGap = false;
        bool hasExponent = false;
        bool pending = false;

        std::int64_t low() const { return exponent - fractionDigits; }
        std::int64_t high() const { return exponent + integerDigits - 1; }
    };

    Reading readNumber(bool negative) {
        for (;;) {
            if (m_afterUnit && m_cursor.afterComma()) {
                break;  // 10万，5000 is a list and 300万，2025年 a sentence, never 3,002,025
            }
            const char32_t c = m_cursor.code();
            const int chinese = chineseDigit(c);
            if (isAsciiDigit(c) || (c == '.' && !m_figure.pending)) {
                if (m_figure.pending || m_exponentTerm) {
                    break;
                }
                if (const std::optional<AmountRefusal> refusal = readArabicFigure()) {
                    return refused(*refusal);
                }
                if (!m_figure.pending) {
                    break;  // a point with no digit: "." reads as no number
                }
                continue;
            }
            if (const int tens = tensNumeral(c); tens >= 0) {
                if (m_figure.pending || m_exponentTerm) {
                    break;
                }
                // 廿 and 卅 are a figure and its 十 in one character: 廿万 is 二十万.
                m_anyChinese = true;
                pushFigure(static_cast<char>('0' + tens));
                if (const std::optional<AmountRefusal> refusal = takeUnit(Unit::Ten)) {
                    return refused(*refusal);
                }
                continue;
            }
            if (chinese >= 0) {
                if (m_figure.pending || m_exponentTerm) {
                    break;
                }
                m_anyChinese = true;
                if (chinese == 0 && m_afterUnit) {
                    m_zeroGap = true;  // 一万零五百: the 零 says that a place is empty
                    m_cursor.advance();
                    continue;
                }
                if (const std::optional<AmountRefusal> refusal = readChineseFigure()) {
                    return refused(*refusal);
                }
                continue;
            }
            Unit unit = unitOf(c);
            if (unit == Unit::None && (m_figure.pending || m_afterUnit)) {
                // 块 and 毛, as people say 元 and 角: 三千块, 五毛.
                if (c == U'块' || c == U'塊') {
                    unit = Unit::Yuan;
                } else if (c == U'毛') {
                    unit = Unit::Jiao;
                }
            }
            if (unit == Unit::None) {
                break;
            }
            m_anyChinese = true;
            if (const std::optional<AmountRefusal> refusal = takeUnit(unit)) {
                return refused(*refusal);
            }
            if (unit == Unit::Whole) {
                break;
            }
        }
        if (m_figure.pending) {
            if (const std::optional<AmountRefusal> refusal = placeBareFigure()) {
                return refused(*refusal);
            }
        }
        if (m_unitWithoutFigure) {
            return refused(AmountRefusal::UnitWithoutFigure);
        }
        if (m_terms.size() == 0) {
            return {};
        }
        return value(negative);
    }

    // Digits, grouped by three with gaps or not, a point and decimals, and for the first figure
    // an exponent: E or D, a sign, digits.
    std::optional<AmountRefusal> readArabicFigure() {
        const AmountCursor atStart = m_cursor;
        Figure figure;
        figure.begin = m_digits.size();
        figure.afterGap = m_cursor.afterGap();
        std::int64_t group = 0;
        bool grouped = false;
        bool groupedByComma = false;
        bool previousWide = false;
        while (isAsciiDigit(m_cursor.code())) {
            if (m_cursor.afterWideComma() && figure.integerDigits > 0 &&
                !(previousWide && m_cursor.isWide())) {
                return AmountRefusal::SeveralNumbers;  // 500，600: a list, not 500,600
            }
            previousWide = m_cursor.isWide();
            if (m_cursor.afterSeparator() && figure.integerDigits > 0) {
                // A gap or comma between digits groups them by three, "3 000 000", or it parts
                // two numbers, "3000000,10000".
                if (grouped ? group != 3 : group > 3) {
                    return groupedByComma && grouped ? AmountRefusal::CommasNotByThree
                                                     : AmountRefusal::SeveralNumbers;
                }
                grouped = true;
                groupedByComma = m_cursor.afterComma() && !m_cursor.afterGap();
                group = 0;
            }
            m_digits.push_back(static_cast<char>(m_cursor.code()));
            ++figure.integerDigits;
            ++group;
            m_cursor.advance();
        }
        if (grouped && group != 3) {
            if (groupedByComma) {
                // 1,5 as some locales write 1.5; 1,0000 grouping by four.
                return group <= 2 && !m_cursor.afterGap() && m_cursor.code() != '.'
                           ? AmountRefusal::CommaAsDecimalMark
                           : AmountRefusal::CommasNotByThree;
            }
            return AmountRefusal::SeveralNumbers;
        }
        if (m_cursor.code() == '.') {
            m_cursor.advance();
            m_trailingPoint = !isAsciiDigit(m_cursor.code());
            while (isAsciiDigit(m_cursor.code())) {
                if (m_cursor.afterSeparator() && figure.fractionDigits > 0) {
                    // 1.234,56: points grouping by three and a comma as the decimal mark.
                    return figure.fractionDigits == 3 && m_cursor.afterComma() && !grouped
                               ? AmountRefusal::CommaAsDecimalMark
                               : AmountRefusal::SeveralNumbers;
                }
                m_digits.push_back(static_cast<char>(m_cursor.code()));
                ++figure.fractionDigits;
                m_cursor.advance();
            }
        }
        figure.length = m_digits.size() - figure.begin;
        if (figure.length == 0) {
            m_cursor = atStart;  // a point with no digit is a full stop, one of the words after
            return std::nullopt;
        }
        if (figure.fractionDigits == 3 && !grouped && figure.integerDigits <= 3 &&
            pointsGroupByThree(m_cursor)) {
            return AmountRefusal::CommaAsDecimalMark;  // 1.234.567,89
        }
        figure.pending = true;
        // An exponent belongs to a figure written alone, as a program writes it; in 1万2e3 the
        // e ends the amount.
        const char32_t marker = m_cursor.code();
        if (m_terms.size() == 0 && !m_afterUnit &&
            (marker == 'E' || marker == 'e' || marker == 'D' || marker == 'd')) {
            const AmountCursor atMarker = m_cursor;
            m_cursor.advance();
            bool negative = false;
            if (m_cursor.code() == '+' || m_cursor.code() == '-') {
                negative = m_cursor.code() == '-';
                m_cursor.advance();
            }
            std::int64_t exponent = 0;
            bool anyDigit = false;
            while (isAsciiDigit(m_cursor.code())) {
                if (m_cursor.afterSeparator() && anyDigit) {
                    return AmountRefusal::SeveralNumbers;
                }
                exponent = appendExponentDigit(exponent, static_cast<char>(m_cursor.code()));
                anyDigit = true;
                m_cursor.advance();
            }
            if (anyDigit) {
                figure.exponent = negative ? -exponent : exponent;
                figure.hasExponent = true;
                m_trailingPoint = false;  // "1.e3" ends in its exponent's digits
            } else {
                m_cursor = atMarker;  // a marker without digits ends the number: "2e" reads 2
            }
        }
        m_figure = figure;
        m_afterUnit = false;
        return std::nullopt;
    }

    // Whether the figure goes on as points grouping by three, with or without a comma and
    // decimals after them: ".567" or ".567,89" after "1.234".
    static bool pointsGroupByThree(AmountCursor cursor) {
        bool any = false;
        while (cursor.code() == '.' && !cursor.afterSeparator()) {
            cursor.advance();
            for (int i = 0; i < 3; ++i) {
                if (!isAsciiDigit(cursor.code()) || cursor.afterSeparator()) {
                    return false;
                }
                cursor.advance();
            }
            any = true;
        }
        return any && !(isAsciiDigit(cursor.code()) && !cursor.afterSeparator());
    }

    // Chinese numerals in a row, as in 二〇二六, and decimals after 点. Two numerals a step apart
    // before a unit are a spoken estimate, 七八千 or 两三万, never the number 78 or 23.
    std::optional<AmountRefusal> readChineseFigure() {
        Figure figure;
        figure.begin = m_digits.size();
        figure.afterGap = m_cursor.afterGap();
        for (int digit = chineseDigit(m_cursor.code()); digit >= 0;
             digit = chineseDigit(m_cursor.code())) {
            m_digits.push_back(static_cast<char>('0' + digit));
            ++figure.integerDigits;
            m_cursor.advance();
        }
        if (figure.integerDigits == 2) {
            const char first = m_digits[figure.begin];
            const char second = m_digits[figure.begin + 1];
            const Unit unit = unitOf(m_cursor.code());
            const bool countsUnit = unit != Unit::None && unit != Unit::Whole &&
                                    unit != Unit::Jiao && unit != Unit::Fen;
            if (first != '0' && second == first + 1 &&
                (countsUnit || m_cursor.code() == U'块' || m_cursor.code() == U'塊')) {
                return AmountRefusal::Estimate;
            }
        }
        if (isChinesePoint(m_cursor.code())) {
            m_cursor.advance();
            for (int digit = chineseDigit(m_cursor.code()); digit >= 0;
                 digit = chineseDigit(m_cursor.code())) {
                m_digits.push_back(static_cast<char>('0' + digit));
                ++figure.fractionDigits;
                m_cursor.advance();
            }
        }
        figure.length = m_digits.size() - figure.begin;
        figure.pending = true;
        m_figure = figure;
        m_afterUnit = false;
        return std::nullopt;
    }

    std::optional<AmountRefusal> takeUnit(Unit unit) {
        std::optional<AmountRefusal> refusal;
        switch (unit) {
            case Unit::Ten:
            case Unit::Hundred:
            case Unit::Thousand:
                refusal = takePlace(unit);
                break;
            case Unit::TenThousand:
            case Unit::HundredMillion:
                refusal = takeGroup(unit);
                break;
            case Unit::Yuan:
                if (m_afterYuan) {
                    return AmountRefusal::UnitsOutOfOrder;
                }
                if (m_figure.pending) {
                    refusal = placeBareFigure();
                }
                m_afterYuan = true;
                m_sectionStart = m_groupStart = m_hundredMillionStart = m_terms.size();
                break;
            case Unit::Jiao:
            case Unit::Fen:
                if (m_figure.pending) {
                    place(placeOf(unit));
                } else if (m_afterUnit && m_zeroGap) {
                    // 元零角叁分: a 零 before 角 or 分 counts none of them.
                    pushFigure('0');
                    place(placeOf(unit));
                } else if (m_afterUnit && !m_zeroGap && m_lastUnit != Unit::Yuan) {
                    return AmountRefusal::UnitsOutOfOrder;
                } else {
                    m_unitWithoutFigure = true;
                }
                m_afterYuan = true;
                break;
            case Unit::Whole:
                if (m_figure.pending) {
                    refusal = placeBareFigure();
                }
                break;
            case Unit::None:
                break;
        }
        if (refusal) {
            return refusal;
        }
        m_cursor.advance();
        m_afterUnit = true;
        m_zeroGap = false;
        m_lastUnit = unit;
        return std::nullopt;
    }

    // 十, 百 or 千 after the figure it counts.
    std::optional<AmountRefusal> takePlace(Unit unit) {
        if (m_afterYuan) {
            return AmountRefusal::UnitsOutOfOrder;
        }
        if (!m_figure.pending) {
            if (unit == Unit::Ten) {
                // 十五, 一百十五: 十 alone is one ten, as everyone writes it.
                pushFigure('1');
            } else if (m_afterUnit && !m_zeroGap) {
                return AmountRefusal::UnitsOutOfOrder;  // 万千
            } else {
                m_unitWithoutFigure = true;
                return std::nullopt;
            }
        }
        place(placeOf(unit));
        return std::nullopt;
    }

    // 万 or 亿: multiplies what was written since the last 万 or 亿 (for 亿, since the last 亿),
    // so that the count of 亿 may itself hold 万, as in 壹万零壹亿; a run of them multiplies up.
    std::optional<AmountRefusal> takeGroup(Unit unit) {
        if (m_afterYuan) {
            return AmountRefusal::UnitsOutOfOrder;
        }
        const int power = placeOf(unit);
        if (m_figure.pending) {
            const bool afterOtherPlaces = m_terms.size() > m_sectionStart;
            if (const std::optional<AmountRefusal> refusal = placeBareFigureIn(afterOtherPlaces)) {
                return refusal;
            }
        } else if (m_afterUnit && !m_zeroGap &&
                   (m_lastUnit == Unit::TenThousand || m_lastUnit == Unit::HundredMillion)) {
            if (unit == Unit::TenThousand && m_lastUnit == Unit::HundredMillion) {
                return AmountRefusal::UnitsOutOfOrder;  // 亿万
            }
            if (unit == m_lastUnit) {
                shift(m_groupStart, power);  // 万万, 亿亿
                return std::nullopt;
            }
        } else if (m_terms.size() == m_sectionStart &&
                   (unit == Unit::TenThousand || m_terms.size() == m_hundredMillionStart)) {
            m_unitWithoutFigure = true;
            return std::nullopt;
        }
        const std::size_t from = unit == Unit::TenThousand ? m_sectionStart : m_hundredMillionStart;
        shift(from, power);
        m_groupStart = from;
        m_sectionStart = m_terms.size();
        if (unit == Unit::HundredMillion) {
            m_hundredMillionStart = m_terms.size();
        }
        return std::nullopt;
    }

    void shift(std::size_t from, int power) {
        for (std::size_t i = from; i < m_terms.size(); ++i) {
            m_terms[i].low = std::min(m_terms[i].low + power, kExponentCap);
        }
    }

    // A figure of one digit, pending, where a character stands for both the figure and its unit.
    void pushFigure(char digit) {
        Figure figure;
        figure.begin = m_digits.size();
        figure.length = 1;
        figure.integerDigits = 1;
        figure.afterGap = m_cursor.afterGap();
        figure.pending = true;
        m_digits.push_back(digit);
        m_figure = figure;
    }

    // Places the pending figure at 10^place.
    void place(int place) {
        m_terms.push({m_figure.begin, m_figure.length, m_figure.low() + place});
        m_exponentTerm = m_figure.hasExponent;
        m_figure.pending = false;
    }

    // A figure with no unit of its own goes to the ones. After a figure with a unit, that is
    // only clear if its digits reach down from the place below that unit, or a 零 says that the
    // places between are empty: 1万2345 and 1万零5 are clear, 10万5 and 一万五 are not (15,000
    // to one reader, 10,005 to another).
    std::optional<AmountRefusal> placeBareFigure() {
        if (m_afterYuan) {
            return ambiguousOrSeveral();  // 3元5 and 5角5: spoken amounts, their last place
                                          // unwritten
        }
        return placeBareFigureIn(m_terms.size() > 0);
    }

    std::optional<AmountRefusal> placeBareFigureIn(bool afterAPlace) {
        if (afterAPlace && !m_zeroGap && m_figure.high() != m_terms[m_terms.size() - 1].low - 1) {
            return ambiguousOrSeveral();
        }
        place(0);
        return std::nullopt;
    }

    AmountRefusal ambiguousOrSeveral() const {
        return m_figure.afterGap ? AmountRefusal::SeveralNumbers
                                 : AmountRefusal::BareFigureAfterUnit;
    }

    // The number of digits from the first to the last that is not 0, across the terms.
    std::int64_t significantDigits() {
        std::int64_t highest = 0;
        std::int64_t lowest = 0;
        bool any = false;
        for (std::size_t i = 0; i < m_terms.size(); ++i) {
            const Term& term = m_terms[i];
            for (std::size_t d = 0; d < term.length; ++d) {
                if (m_digits[term.begin + d] == '0') {
                    continue;
                }
                const std::int64_t power = term.high() - static_cast<std::int64_t>(d);
                if (!any) {
                    highest = power;
                }
                highest = std::max(highest, power);
                lowest = any ? std::min(lowest, power) : power;
                any = true;
            }
        }
        return any ? highest - lowest + 1 : 0;
    }

    // The terms, each below the one before, put together digit by digit and converted once.
    Reading value(bool negative) {
        if (significantDigits() > kExactDigits) {
            // More than a double holds: an identity or account number, never rounded to one.
            return refused(AmountRefusal::TooManyDigits);
        }
        DecimalNumber number;
        number.setNegative(negative);
        bool anyNonZero = false;
        std::int64_t previousLow = 0;
        for (std::size_t i = 0; i < m_terms.size(); ++i) {
            const Term& term = m_terms[i];
            if (i > 0) {
                if (term.high() >= previousLow) {
                    return refused(AmountRefusal::UnitsOutOfOrder);  // 3十2百, 1万12千
                }
                const std::int64_t zeros = previousLow - term.high() - 1;
                if (anyNonZero && zeros > 1000) {
                    // What comes before is at least 10^1000, beyond every double.
                    return {negative ? -kInfinity : kInfinity, std::nullopt, true};
                }
                for (std::int64_t z = 0; anyNonZero && z < zeros; ++z) {
                    number.addIntegerDigit('0');
                }
            }
            for (std::size_t d = 0; d < term.length; ++d) {
                const char digit = m_digits[term.begin + d];
                anyNonZero = anyNonZero || digit != '0';
                number.addIntegerDigit(digit);
            }
            previousLow = term.low;
        }
        number.setPower(previousLow);
        return {number.toDouble(), std::nullopt, true};
    }

    // "（小写：¥10,000.00）" after 人民币壹万元整, or "（人民币壹万元整）" after 10,000.00: the
    // capitals and the figures must name the same amount. Figures in brackets after figures are
    // a second number, left for the words after the amount to refuse.
    std::optional<AmountRefusal> checkFiguresInBrackets(double amount) {
        if (m_cursor.code() != '(') {
            return std::nullopt;
        }
        AmountCursor inside = m_cursor;
        inside.advance();
        skipBracketLabels(inside);
        if (words::isUnitOutsideNumerals(inside.code())) {
            return std::nullopt;  // "（万元）": a unit apart, which the words after refuse
        }
        if (words::wordNumeralEnd(inside, '(')) {
            return std::nullopt;  // "（二审）", "（第二期）": words, for the words after
        }
        AmountReader figures(inside);
        const Reading reading = figures.read(false);
        if (reading.refusal) {
            return reading.refusal;
        }
        if (!reading.anyNumber || !(m_anyChinese || figures.m_anyChinese)) {
            return std::nullopt;
        }
        if (reading.value != amount) {
            return AmountRefusal::CapitalsDisagree;
        }
        if (inside.code() == ')') {
            inside.advance();
        }
        m_cursor = inside;
        return std::nullopt;
    }

    // "大写：伍万元整 小写：50,000.00": the figures after their label, without brackets, must
    // name the same amount as the capitals before them, and the other way round.
    std::optional<AmountRefusal> checkFiguresAfterLabel(double amount) {
        AmountCursor ahead = m_cursor;
        if (!(skipWord(ahead, U"小写") || skipWord(ahead, U"小寫") || skipWord(ahead, U"大写") ||
              skipWord(ahead, U"大寫"))) {
            return std::nullopt;
        }
        skipBracketLabels(ahead);
        AmountReader other(ahead);
        const Reading reading = other.read(false);
        if (reading.refusal) {
            return reading.refusal;
        }
        if (!reading.anyNumber || !(m_anyChinese || other.m_anyChinese)) {
            return std::nullopt;  // for the words after to judge
        }
        if (reading.value != amount) {
            return AmountRefusal::CapitalsDisagree;
        }
        m_cursor = ahead;
        return std::nullopt;
    }

    // The labels a bracket opens with, in any order: 小写：, 人民币大写, ¥.
    static void skipBracketLabels(AmountCursor& cursor) {
        for (bool passed = true; passed;) {
            passed = words::skipYuanMarkers(cursor) || skipWord(cursor, U"小写") ||
                     skipWord(cursor, U"小寫") || skipWord(cursor, U"大写") ||
                     skipWord(cursor, U"大寫");
            if (cursor.code() == ':') {
                cursor.advance();
                passed = true;
            }
        }
    }

    AmountCursor& m_cursor;
    std::string m_digits;  // every figure's digits, one after the other
    Terms m_terms;
    Figure m_figure;
    std::size_t m_sectionStart = 0;         // the first term since the last 万, 亿 or 元
    std::size_t m_hundredMillionStart = 0;  // the first term since the last 亿 or 元
    std::size_t m_groupStart = 0;           // the first term the last 万 or 亿 multiplied
    Unit m_lastUnit = Unit::None;
    bool m_afterUnit = false;  // the last thing read was a unit
    bool m_zeroGap = false;    // a 零 since the last unit
    bool m_afterYuan = false;  // 元, 角 or 分 read: only 角, 分 and 整 may follow
    bool m_exponentTerm = false;
    bool m_unitWithoutFigure = false;
    bool m_anyChinese = false;
    bool m_trailingPoint = false;  // the last figure ended in a point without decimals: "5."
};

// Whether the amount begins with a unit that words or a gap part from the figures after it:
// 金额（万元）123.45, 单位：万元 123.45. A unit right before its figures (万5), or with none
// after it (万), is left for the reader to refuse as counting nothing.
bool unitStandsApart(AmountCursor cursor) {
    if (!words::isUnitOutsideNumerals(cursor.code())) {
        return false;
    }
    while (unitOf(cursor.code()) != Unit::None) {
        cursor.advance();
    }
    if (words::isFigureOrNumeral(cursor.code()) && !cursor.afterGap()) {
        return false;
    }
    return words::anyFigureFrom(cursor);
}

// The length of a printable ASCII character other than the comma, or of a well-formed CJK
// ideograph of U+4000–U+9FFF, at `pos`; 0 for anything else.
std::size_t plainLength(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    if (lead > ' ' && lead < 0x7F && lead != ',') {
        return 1;
    }
    const bool ideograph = lead >= 0xE4 && lead <= 0xE9 && text.size() - pos >= 3 &&
                           (byte(1) & 0xC0u) == 0x80 && (byte(2) & 0xC0u) == 0x80;
    return ideograph ? 3 : 0;
}

// Digits of other scripts and styles, which a font may show as ours: the mathematical digits,
// Arabic-Indic, Devanagari, Bengali, Thai and the other decimal digits of Unicode's scripts.
bool isOtherStyleDigit(char32_t c) {
    if (c >= 0x1D7CE && c <= 0x1D7FF) {
        return true;  // 𝟎 … 𝟿, bold, double-struck, sans-serif, monospace
    }
    if (c >= 0x1FBF0 && c <= 0x1FBF9) {
        return true;  // segmented digits
    }
    static constexpr std::array<char32_t, 38> kZeros{
        0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66,  0x0AE6,  0x0B66,  0x0BE6, 0x0C66,
        0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20,  0x1040,  0x1090,  0x17E0, 0x1810,
        0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0,  0x1C40,  0x1C50,  0xA620, 0xA8D0,
        0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0x104A0, 0x11066, 0x16A60,
    };
    return std::any_of(kZeros.begin(), kZeros.end(),
                       [c](char32_t zero) { return c >= zero && c <= zero + 9; });
}

// What the box shows, checked before it is read.
struct Display {
    std::optional<AmountRefusal> refusal;
    bool content = false;       // something shows, not only gaps
    bool severalLines = false;  // a line break with something on either side
};

// What the box shows, checked before it is read: a character that may reorder the display, or
// digits of another style, mean the figures cannot be read as shown.
Display checkDisplay(std::string_view text) {
    Display display;
    bool breakAfterContent = false;
    bool otherDigits = false;
    for (std::size_t pos = 0; pos < text.size();) {
        // Printable ASCII and the common CJK ideographs (U+4000–U+9FFF) are plain content.
        const std::size_t plain = plainLength(text, pos);
        if (plain != 0) {
            display.content = true;
            display.severalLines = display.severalLines || breakAfterContent;
            pos += plain;
            continue;
        }
        const CodePoint decoded = codePointAt(text, pos);
        pos += decoded.length;
        const char32_t c = decoded.value;
        if (c == ',' || c == 0xFF0C) {
            display.content = true;
            continue;  // skipped wherever they stand, as the reader skips them
        }
        if (isOtherStyleDigit(c)) {
            // Refused once the whole text is seen: a character that reorders the display
            // says more.
            display.content = true;
            otherDigits = true;
            continue;
        }
        if (isPlainVisible(c)) {
            display.content = true;
            display.severalLines = display.severalLines || breakAfterContent;
            continue;
        }
        if (reordersDisplay(c)) {
            display.refusal = AmountRefusal::ReorderedDisplay;
            return display;
        }
        if (isLineBreak(c)) {
            breakAfterContent = display.content;
        } else if (!showsAsGap(c) && !showsAsNothing(c)) {
            display.content = true;
            display.severalLines = display.severalLines || breakAfterContent;
        }
    }
    if (otherDigits) {
        display.refusal = AmountRefusal::OtherDigits;
    }
    return display;
}

// Whether figures stand on more than one line: a column of cells or a figure broken over two
// lines, never one amount. A label line above the amount, 金额（大写）：, is read past.
bool figuresOnSeveralLines(std::string_view text) {
    int lines = 0;
    bool lineHasFigure = false;
    for (AmountCursor cursor(text); cursor.code() != scan::kEnd; cursor.advance()) {
        if (cursor.afterLineBreak()) {
            lineHasFigure = false;
        }
        if (!lineHasFigure && words::isFigureOrNumeral(cursor.code())) {
            lineHasFigure = true;
            if (++lines > 1) {
                return true;
            }
        }
    }
    return false;
}

// Plain figures, the way an amount is typed into the box: 1 to 15 ASCII digits, grouped by
// three with ASCII commas or not at all, and a point with at least one decimal after it. Such a
// text holds no word, unit, sign, gap or second figure, and the full reader only puts its digits
// together: the value is the integer of all the digits, exact below 2^53, over the power of ten
// of the decimals, exact too, and one division of two exact doubles is the double nearest the
// decimal, as DecimalNumber makes it. Anything else, or an empty text, has no plain value here.
std::optional<double> plainFigures(std::string_view text) {
    static constexpr std::array<double, 16> kPowersOfTen{
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
    };
    std::int64_t digits = 0;
    std::int64_t integer = 0;
    std::size_t pos = 0;
    std::size_t group = 0;  // the digits since the last comma, or since the start
    bool grouped = false;
    for (; pos < text.size() && text[pos] != '.'; ++pos) {
        const char c = text[pos];
        if (c == ',') {
            if (group == 0 || group > 3 || (grouped && group != 3)) {
                return std::nullopt;
            }
            grouped = true;
            group = 0;
            continue;
        }
        if (c < '0' || c > '9' || ++digits > kExactDigits) {
            return std::nullopt;
        }
        integer = integer * 10 + (c - '0');
        ++group;
    }
    if (group == 0 || (grouped && group != 3)) {
        return std::nullopt;
    }
    if (pos == text.size()) {
        return static_cast<double>(integer);
    }
    std::size_t decimals = 0;
    for (++pos; pos < text.size(); ++pos, ++decimals) {
        const char c = text[pos];
        if (c < '0' || c > '9' || ++digits > kExactDigits) {
            return std::nullopt;
        }
        integer = integer * 10 + (c - '0');
    }
    if (decimals == 0) {
        return std::nullopt;
    }
    return static_cast<double>(integer) / kPowersOfTen[decimals];
}

}  // namespace

AmountRead parseAmountText(std::string_view text) {
    // Most texts are figures typed one key at a time: read at once what the full reader would
    // only put together.
    if (const std::optional<double> value = plainFigures(text)) {
        return {*value, std::nullopt, false, {}};
    }
    return parseAmountTextInFull(text);
}

AmountRead parseAmountTextInFull(std::string_view text) {
    const Display display = checkDisplay(text);
    if (display.refusal) {
        return {0, display.refusal, false, {}};
    }
    if (display.severalLines && figuresOnSeveralLines(text)) {
        return {0, AmountRefusal::SeveralNumbers, false, {}};
    }
    const auto refusedFor = [](AmountRefusal refusal, std::string word = {}) {
        return AmountRead{0, refusal, false, std::move(word)};
    };
    // Nothing written reads 0; words alone, or the numerals of words alone, are no amount.
    const AmountRead nothing = display.content ? refusedFor(AmountRefusal::NoAmount) : AmountRead{};
    AmountCursor cursor(text);
    const words::Before before = words::skipWordsBefore(cursor);
    if (before.refusal) {
        return refusedFor(*before.refusal);
    }
    if (cursor.code() == scan::kEnd) {
        return before.wordNumeral ? refusedFor(AmountRefusal::NotAnAmount) : nothing;
    }
    if (words::isPercentInWords(cursor)) {
        return refusedFor(AmountRefusal::Percentage);  // 百分之五
    }
    if (const words::Neighbour word = words::checkBeforeAmount(text.substr(0, cursor.position()));
        word.refusal) {
        return refusedFor(*word.refusal, word.word);
    }
    if (unitStandsApart(cursor)) {
        return refusedFor(AmountRefusal::UnitApart);
    }
    const AmountCursor start = cursor;
    AmountReader reader(cursor);
    const Reading reading = reader.read(true);
    if (reading.refusal) {
        return refusedFor(*reading.refusal);
    }
    if (!reading.anyNumber) {
        // A sign that no amount follows: "--5". A sign alone, or before words, is no amount.
        return words::anyFigureFrom(start) ? refusedFor(AmountRefusal::StraySign) : nothing;
    }
    const words::Neighbour word = words::checkAfterAmount(cursor, reading.endsInYuan);
    const words::After after = words::checkWordsAfter(cursor, before.openBracket);
    // A word after bare figures that is no unit of ours says less than a second number or a
    // unit standing apart further on: 100万和200万 is two amounts, not an unclear unit.
    const bool wordSaysLess = word.refusal == AmountRefusal::UnitUnclear && after.refusal &&
                              (after.refusal == AmountRefusal::SeveralNumbers ||
                               after.refusal == AmountRefusal::UnitApart);
    if (word.refusal && !wordSaysLess) {
        return refusedFor(*word.refusal, word.word);
    }
    if (after.refusal) {
        return refusedFor(*after.refusal);
    }
    return {reading.value, std::nullopt, before.anyWord || after.anyWord, {}};
}

}  // namespace calc
