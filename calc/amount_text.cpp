#include "calc/amount_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace calc {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Stands for any character that has no ASCII reading, and for an invalid byte sequence.
constexpr char kOther = '\0';

// The amount reader's own marks. They stand for non-ASCII characters; the values are those of
// control characters, which the amount reader skips, so no text can put them in its way.
constexpr char kYuanSign = '\x01';        // ¥ U+00A5 or ￥ U+FFE5 before the number
constexpr char kTenThousand = '\x02';     // 万 U+4E07 after the number: × 10^4
constexpr char kHundredMillion = '\x03';  // 亿 U+4EBF after the number: × 10^8

// Stands for a byte that does not begin a well-formed UTF-8 sequence.
constexpr char32_t kInvalid = 0xFFFF'FFFF;

struct CodePoint {
    char32_t value;      // the code point, or kInvalid
    std::size_t length;  // bytes taken from the text: 1 for an invalid byte
};

// Decodes the UTF-8 sequence at `pos` (pos < text.size()). An overlong form, a surrogate, a
// stray continuation byte or a sequence cut short is one invalid byte, so that what follows it
// is read on its own.
CodePoint codePointAt(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    unsigned char low = 0x80;  // the range the second byte must fall in
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {kInvalid, 1};
    }
    if (text.size() - pos < length) {
        return {kInvalid, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return {kInvalid, 1};
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    return {value, length};
}

// Reads a character as an input method may type it: the full-width forms U+FF01–U+FF5E as
// their ASCII counterparts, the ideographic full stop as '.', the ideographic space as ' ' and
// U+2212 as '-'. Any other non-ASCII character, and an invalid byte, is kOther.
char asciiReading(char32_t c) {
    if (c < 0x80) {
        return static_cast<char>(c);
    }
    if (c >= 0xFF01 && c <= 0xFF5E) {
        return static_cast<char>(c - 0xFEE0);
    }
    switch (c) {
        case 0x3000:  // ideographic space
            return ' ';
        case 0x3002:  // ideographic full stop
            return '.';
        case 0x2212:  // minus sign
            return '-';
        default:
            return kOther;
    }
}

// The characters an amount box may hold that show as nothing or as a gap, pasted from a
// document or a web page or typed by an input method: every space separator (Unicode
// category Zs), the invisible format characters (zero-width spaces and joiners, direction
// marks and embeddings, word joiner and invisible operators, the byte order mark) and every
// control character (C0, DEL, C1). None of them can be told apart from a blank by the user,
// so none of them may end the number or change it.
bool isInvisibleInAmount(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool spaceSeparator = c == 0x20 || c == 0xA0 || c == 0x1680 ||
                                (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
                                c == 0x3000;
    const bool format = (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
                        (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
    return control || spaceSeparator || format;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of `c` as a digit in the given radix (8, 10 or 16), or -1.
int digitValue(char c, int radix) {
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < radix ? value : -1;
}

// Exponent digits beyond this add nothing: any decimal exponent past a few hundred already
// overflows or underflows a double, and the cap keeps the sums below from overflowing.
constexpr std::int64_t kExponentCap = 100'000'000;

std::int64_t appendExponentDigit(std::int64_t exponent, char digit) {
    return exponent >= kExponentCap ? exponent : exponent * 10 + (digit - '0');
}

// Collects the digits of a decimal number and converts them with std::from_chars, which is
// correctly rounded and independent of the C locale. The digits are kept normalised as
// "d.ddd" with a separate power of ten, so that texts of any length, with any number of
// leading zeros and any exponent, convert in linear time without overflowing an integer.
class DecimalNumber {
public:
    void setNegative(bool negative) { m_negative = negative; }

    void addIntegerDigit(char digit) {
        m_anyDigit = true;
        if (m_digits.empty() && digit == '0') {
            return;
        }
        append(digit);
        ++m_pointPosition;
    }

    void addFractionDigit(char digit) {
        m_anyDigit = true;
        if (m_digits.empty() && digit == '0') {
            --m_pointPosition;
            return;
        }
        append(digit);
    }

    void setExponent(bool negative, std::int64_t magnitude) {
        m_exponent = negative ? -magnitude : magnitude;
    }

    /// Multiplies the number by 10^by exactly, as a larger exponent would (by > 0).
    void raiseExponent(std::int64_t by) { m_exponent = std::min(m_exponent + by, kExponentCap); }

    bool anyDigit() const { return m_anyDigit; }

    double toDouble() {
        const double zero = m_negative ? -0.0 : 0.0;
        if (m_digits.empty()) {
            return zero;
        }
        while (m_digits.back() == '0') {
            m_digits.pop_back();
        }
        if (m_digits.back() == '.') {
            m_digits.pop_back();
        }
        // The first significant digit stands for 10^(position − 1) before the exponent.
        std::int64_t power = m_pointPosition - 1 + m_exponent;
        power = std::clamp(power, -kExponentCap, kExponentCap);
        std::array<char, 24> exponentText{};
        const auto written =
            std::to_chars(exponentText.data(), exponentText.data() + exponentText.size(), power);
        m_digits.push_back('e');
        m_digits.append(exponentText.data(), written.ptr);

        double magnitude = 0;
        const auto [end, error] =
            std::from_chars(m_digits.data(), m_digits.data() + m_digits.size(), magnitude);
        if (error == std::errc::result_out_of_range) {
            // Normalised as d.ddd × 10^power, so only a positive power can overflow.
            magnitude = power > 0 ? kInfinity : 0.0;
        } else if (error != std::errc{}) {
            return zero;  // cannot happen: the text was built from digits alone
        }
        return m_negative ? -magnitude : magnitude;
    }

private:
    void append(char digit) {
        m_digits.push_back(digit);
        if (m_digits.size() == 1) {
            m_digits.push_back('.');
        }
    }

    bool m_negative = false;
    bool m_anyDigit = false;
    std::string m_digits;              // "d.ddd": the significant digits from the first non-zero
    std::int64_t m_pointPosition = 0;  // digits of the integer part from the first significant one
    std::int64_t m_exponent = 0;
};

// Walks an amount text as the lenient reading sees it: commas (full-width ones too) and every
// invisible character (isInvisibleInAmount) do not exist, wherever they stand; the other
// characters read as asciiReading gives them, and the yuan signs, 万 and 亿 as their marks.
class AmountCursor {
public:
    explicit AmountCursor(std::string_view text) : m_text(text) { settle(); }

    /// The current character or mark, or kOther at the end or at a character with no reading.
    char current() const { return m_current; }

    void advance() {
        m_pos += m_length;
        settle();
    }

private:
    void settle() {
        while (m_pos < m_text.size()) {
            const CodePoint decoded = codePointAt(m_text, m_pos);
            const char c = readingInAmount(decoded.value);
            if (c == ',' || isInvisibleInAmount(decoded.value)) {
                m_pos += decoded.length;
                continue;
            }
            m_current = c;
            m_length = decoded.length;
            return;
        }
        m_current = kOther;
        m_length = 0;
    }

    static char readingInAmount(char32_t c) {
        switch (c) {
            case 0x00A5:  // yen and yuan sign
            case 0xFFE5:  // full-width yen and yuan sign
                return kYuanSign;
            case 0x4E07:  // 万
                return kTenThousand;
            case 0x4EBF:  // 亿
                return kHundredMillion;
            default:
                return asciiReading(c);
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_length = 0;
    char m_current = kOther;
};

// Passes over every yuan sign at the cursor; a sign typed before the figure says nothing
// about the figure.
void skipYuanSigns(AmountCursor& cursor) {
    while (cursor.current() == kYuanSign) {
        cursor.advance();
    }
}

// Reads the digits after &H or &O, as many as there are; each step is exact until the value
// passes 2^53, and past the double range it becomes +infinity.
double readRadixInteger(AmountCursor& cursor, int radix) {
    double value = 0;
    for (int digit = digitValue(cursor.current(), radix); digit >= 0;
         digit = digitValue(cursor.current(), radix)) {
        value = value * radix + digit;
        cursor.advance();
    }
    return value;
}

bool isTrimmedBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text with every full-width form, ideographic space and full stop and U+2212 replaced by
// its ASCII reading; all other bytes are kept, so multi-byte separators still match.
std::string mapToAscii(std::string_view text) {
    std::string mapped;
    mapped.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const CodePoint decoded = codePointAt(text, pos);
        const char ascii = asciiReading(decoded.value);
        if (ascii == kOther) {
            mapped.append(text.substr(pos, decoded.length));
        } else {
            mapped.push_back(ascii);
        }
        pos += decoded.length;
    }
    return mapped;
}

// The text without the characters around it that the amount reader skips (blanks of every
// kind, direction marks, zero-width characters, control characters), so that a percentage
// pasted with them reads as one typed without. A separator of the notation's own stays: a
// leading or trailing group separator is a slip, whatever character the notation takes for it.
std::string_view trimInvisible(std::string_view text, std::string_view groupSeparator) {
    std::size_t begin = 0;
    std::size_t end = 0;  // past the last code point kept
    bool kept = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const CodePoint decoded = codePointAt(text, pos);
        const bool separator =
            !groupSeparator.empty() && text.substr(pos).starts_with(groupSeparator);
        if (separator || !isInvisibleInAmount(decoded.value)) {
            if (!kept) {
                begin = pos;
                kept = true;
            }
            end = pos + (separator ? groupSeparator.size() : decoded.length);
            pos = end;
            continue;
        }
        pos += decoded.length;
    }
    return kept ? text.substr(begin, end - begin) : std::string_view();
}

}  // namespace

double parseAmountText(std::string_view text) {
    AmountCursor cursor(text);
    skipYuanSigns(cursor);

    // A hexadecimal or octal integer takes neither a sign nor 万 or 亿: those belong to the
    // decimal figures a fee is written in.
    if (cursor.current() == '&') {
        cursor.advance();
        const char kind = cursor.current();
        const int radix = (kind == 'H' || kind == 'h') ? 16 : (kind == 'O' || kind == 'o') ? 8 : 0;
        if (radix == 0) {
            return 0;
        }
        cursor.advance();
        return readRadixInteger(cursor, radix);
    }

    DecimalNumber number;
    if (cursor.current() == '+' || cursor.current() == '-') {
        number.setNegative(cursor.current() == '-');
        cursor.advance();
        skipYuanSigns(cursor);  // "-¥5" as well as "¥-5"
    }
    while (isDigit(cursor.current())) {
        number.addIntegerDigit(cursor.current());
        cursor.advance();
    }
    if (cursor.current() == '.') {
        cursor.advance();
        while (isDigit(cursor.current())) {
            number.addFractionDigit(cursor.current());
            cursor.advance();
        }
    }
    if (!number.anyDigit()) {
        return 0;
    }

    const char marker = cursor.current();
    if (marker == 'E' || marker == 'e' || marker == 'D' || marker == 'd') {
        const AmountCursor atMarker = cursor;
        cursor.advance();
        bool negative = false;
        if (cursor.current() == '+' || cursor.current() == '-') {
            negative = cursor.current() == '-';
            cursor.advance();
        }
        std::int64_t exponent = 0;
        bool anyExponentDigit = false;
        while (isDigit(cursor.current())) {
            exponent = appendExponentDigit(exponent, cursor.current());
            anyExponentDigit = true;
            cursor.advance();
        }
        if (anyExponentDigit) {
            number.setExponent(negative, exponent);
        } else {
            cursor = atMarker;  // a marker without digits ends the number: "2e" reads 2
        }
    }

    // 万 and 亿 raise the decimal exponent, so that "0.03亿" is exactly 3,000,000 and not the
    // double nearest 0.03 multiplied by 10^8. A run of them multiplies up, as in 万亿 (10^12).
    for (char unit = cursor.current(); unit == kTenThousand || unit == kHundredMillion;
         unit = cursor.current()) {
        number.raiseExponent(unit == kTenThousand ? 4 : 8);
        cursor.advance();
    }
    return number.toDouble();
}

std::optional<double> parsePercentText(std::string_view text, const NumberNotation& notation) {
    const std::string mapped = mapToAscii(trimInvisible(text, notation.groupSeparator));
    const std::string group = mapToAscii(notation.groupSeparator);
    const std::string decimal = mapToAscii(notation.decimalSeparator);

    std::string_view rest = mapped;
    while (!rest.empty() && isTrimmedBlank(rest.front())) {
        rest.remove_prefix(1);
    }
    while (!rest.empty() && isTrimmedBlank(rest.back())) {
        rest.remove_suffix(1);
    }

    const auto startsWithDigit = [](std::string_view s) { return !s.empty() && isDigit(s[0]); };

    DecimalNumber number;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        number.setNegative(rest.front() == '-');
        rest.remove_prefix(1);
    }
    std::size_t leadingDigits = 0;
    while (startsWithDigit(rest)) {
        number.addIntegerDigit(rest.front());
        rest.remove_prefix(1);
        ++leadingDigits;
    }
    // Grouping is read only as the notation writes it: one to three digits, then groups of
    // exactly three. "1,5" or "10,00" is a slip, not fifteen or a thousand, and has no value.
    if (!group.empty() && rest.starts_with(group)) {
        if (leadingDigits == 0 || leadingDigits > 3) {
            return std::nullopt;
        }
        while (rest.starts_with(group)) {
            rest.remove_prefix(group.size());
            for (int i = 0; i < 3; ++i) {
                if (!startsWithDigit(rest)) {
                    return std::nullopt;
                }
                number.addIntegerDigit(rest.front());
                rest.remove_prefix(1);
            }
            if (startsWithDigit(rest)) {
                return std::nullopt;  // a group of four or more
            }
        }
    }
    if (!decimal.empty() && rest.starts_with(decimal)) {
        rest.remove_prefix(decimal.size());
        while (startsWithDigit(rest)) {
            number.addFractionDigit(rest.front());
            rest.remove_prefix(1);
        }
    }
    if (!number.anyDigit()) {
        return std::nullopt;
    }

    if (!rest.empty() && (rest.front() == 'E' || rest.front() == 'e')) {
        rest.remove_prefix(1);
        bool negative = false;
        if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
            negative = rest.front() == '-';
            rest.remove_prefix(1);
        }
        if (!startsWithDigit(rest)) {
            return std::nullopt;
        }
        std::int64_t exponent = 0;
        while (startsWithDigit(rest)) {
            exponent = appendExponentDigit(exponent, rest.front());
            rest.remove_prefix(1);
        }
        number.setExponent(negative, exponent);
    }
    if (!rest.empty()) {
        return std::nullopt;
    }
    return number.toDouble();
}

double roundHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) {
        return value;
    }
    // A double this large is already a whole number; scaling it would only add error.
    constexpr double kAllIntegral = 4503599627370496.0;  // 2^52
    if (decimals >= 0 && std::fabs(value) >= kAllIntegral) {
        return value;
    }
    // Past 400 the scale is infinite anyway; the cap keeps the loop short for any int.
    const int steps = decimals < 0 ? (decimals < -400 ? 400 : -decimals) : std::min(decimals, 400);
    double scale = 1;
    for (int i = 0; i < steps; ++i) {
        scale *= 10;
    }
    // nearbyint in the default rounding mode sends an exact half to the even neighbour.
    if (decimals >= 0) {
        const double scaled = value * scale;
        return std::isfinite(scaled) ? std::nearbyint(scaled) / scale : value;
    }
    return std::isfinite(scale) ? std::nearbyint(value / scale) * scale : 0.0 * value;
}

namespace {

// Appends the digits grouped by threes from the right.
void appendGrouped(std::string& text, std::string_view digits, const std::string& separator) {
    const std::size_t firstGroup = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    text.append(digits.substr(0, firstGroup));
    for (std::size_t pos = firstGroup; pos < digits.size(); pos += 3) {
        text.append(separator);
        text.append(digits.substr(pos, 3));
    }
}

// Large enough for the 309 digits of the largest double, a point and six decimals.
using DigitBuffer = std::array<char, 330>;

// The exact decimal digits of |value| with the given decimals, never an exponent.
std::string_view fixedDigits(DigitBuffer& buffer, double value, int decimals) {
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                       std::fabs(value), std::chars_format::fixed, decimals);
    return {buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data())};
}

}  // namespace

double roundHalfAwayFromZero(double value) {
    const double whole = std::trunc(value);
    // value − whole is exact, so no sum rounds a figure just below a half up past it.
    if (std::fabs(value - whole) >= 0.5) {
        return whole + std::copysign(1.0, value);
    }
    return whole;  // keeps −0, infinities and NaN as they are
}

std::string formatAmount(double value, const NumberNotation& notation) {
    if (!std::isfinite(value)) {
        return {};
    }
    // The display rounds an exact half away from zero, unlike the calculation.
    const double rounded = roundHalfAwayFromZero(value);
    if (rounded == 0) {
        return "000";  // also for -0.4: never "-000"
    }

    DigitBuffer buffer;
    std::string_view digitText = fixedDigits(buffer, rounded, 0);
    std::string padded;
    if (digitText.size() < 3) {
        padded.assign(3 - digitText.size(), '0');
        padded.append(digitText);
        digitText = padded;
    }

    std::string text;
    const std::size_t groups = (digitText.size() + 2) / 3;
    text.reserve(1 + digitText.size() + (groups - 1) * notation.groupSeparator.size());
    if (rounded < 0) {
        text.push_back('-');
    }
    appendGrouped(text, digitText, notation.groupSeparator);
    return text;
}

std::string formatFigure(double value, int decimals, const NumberNotation& notation) {
    if (!std::isfinite(value)) {
        return {};
    }
    decimals = std::clamp(decimals, 0, 6);
    const double rounded = roundHalfEven(value, decimals);

    DigitBuffer buffer;
    const std::string_view digitText = fixedDigits(buffer, rounded, decimals);
    std::string_view whole = digitText;
    std::string_view fraction;
    if (const std::size_t point = digitText.find('.'); point != std::string_view::npos) {
        whole = digitText.substr(0, point);
        fraction = digitText.substr(point + 1);
        while (!fraction.empty() && fraction.back() == '0') {
            fraction.remove_suffix(1);
        }
    }

    std::string text;
    if (rounded < 0 && (whole != "0" || !fraction.empty())) {
        text.push_back('-');  // never "-0"
    }
    appendGrouped(text, whole, notation.groupSeparator);
    if (!fraction.empty()) {
        text.append(notation.decimalSeparator);
        text.append(fraction);
    }
    return text;
}

}  // namespace calc
