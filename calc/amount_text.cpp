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

struct Decoded {
    char ascii;          // the ASCII reading, or kOther
    std::size_t length;  // bytes taken from the text
};

// Reads the character at `pos` (pos < text.size()) as an input method may type it: the
// full-width forms U+FF01–U+FF5E as their ASCII counterparts, the ideographic full stop as '.',
// the ideographic space as ' ' and U+2212 as '-'. Every such form is three bytes long, so any
// other non-ASCII byte, valid or not, is passed over one byte at a time as kOther.
Decoded decodeAt(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {static_cast<char>(lead), 1};
    }
    if (text.size() - pos < 3) {
        return {kOther, 1};
    }
    const unsigned char second = byte(1);
    const unsigned char third = byte(2);
    if (lead == 0xEF && second == 0xBC && third >= 0x81 && third <= 0xBF) {
        return {static_cast<char>(third - 0x60), 3};  // U+FF01–U+FF3F → '!'–'_'
    }
    if (lead == 0xEF && second == 0xBD && third >= 0x80 && third <= 0x9E) {
        return {static_cast<char>(third - 0x20), 3};  // U+FF40–U+FF5E → '`'–'~'
    }
    if (lead == 0xE3 && second == 0x80 && third == 0x80) {
        return {' ', 3};  // U+3000 ideographic space
    }
    if (lead == 0xE3 && second == 0x80 && third == 0x82) {
        return {'.', 3};  // U+3002 ideographic full stop
    }
    if (lead == 0xE2 && second == 0x88 && third == 0x92) {
        return {'-', 3};  // U+2212 minus sign
    }
    return {kOther, 1};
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

// Walks an amount text as the lenient reading sees it: blanks, tabs, line feeds and commas
// (after the full-width mapping) do not exist, wherever they stand.
class AmountCursor {
public:
    explicit AmountCursor(std::string_view text) : m_text(text) { settle(); }

    /// The current character, or kOther at the end or at a character with no ASCII reading.
    char current() const { return m_current; }

    void advance() {
        m_pos += m_length;
        settle();
    }

private:
    void settle() {
        while (m_pos < m_text.size()) {
            const Decoded decoded = decodeAt(m_text, m_pos);
            const char c = decoded.ascii;
            if (c == ' ' || c == '\t' || c == '\n' || c == ',') {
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

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_length = 0;
    char m_current = kOther;
};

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
        const Decoded decoded = decodeAt(text, pos);
        if (decoded.ascii == kOther) {
            mapped.push_back(text[pos]);
        } else {
            mapped.push_back(decoded.ascii);
        }
        pos += decoded.length;
    }
    return mapped;
}

}  // namespace

double parseAmountText(std::string_view text) {
    AmountCursor cursor(text);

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
        cursor.advance();
        bool negative = false;
        if (cursor.current() == '+' || cursor.current() == '-') {
            negative = cursor.current() == '-';
            cursor.advance();
        }
        // A marker without digits simply ends the number: "2e" reads 2.
        std::int64_t exponent = 0;
        while (isDigit(cursor.current())) {
            exponent = appendExponentDigit(exponent, cursor.current());
            cursor.advance();
        }
        number.setExponent(negative, exponent);
    }
    return number.toDouble();
}

std::optional<double> parsePercentText(std::string_view text, const NumberNotation& notation) {
    const std::string mapped = mapToAscii(text);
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
    bool afterDigit = false;
    while (!rest.empty()) {
        if (isDigit(rest.front())) {
            number.addIntegerDigit(rest.front());
            rest.remove_prefix(1);
            afterDigit = true;
        } else if (afterDigit && !group.empty() && rest.starts_with(group) &&
                   startsWithDigit(rest.substr(group.size()))) {
            rest.remove_prefix(group.size());
            afterDigit = false;
        } else {
            break;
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

std::string formatAmount(double value, const NumberNotation& notation) {
    if (!std::isfinite(value)) {
        return {};
    }
    // The display rounds an exact half away from zero, unlike the calculation.
    const double rounded = std::round(value);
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
