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
#include <vector>

namespace calc {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Stands for any character that has no ASCII reading, and for an invalid byte sequence.
constexpr char kOther = '\0';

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

// Printable ASCII and the run from the CJK punctuation to before the Hebrew presentation forms,
// Chinese included: characters that are neither gaps nor invisible, and reorder nothing. Lets
// the common characters pass the checks below in one step.
bool isPlainVisible(char32_t c) {
    return (c > ' ' && c < 0x7F) || (c > 0x3000 && c < 0xFB1D && c != 0x3164);
}

// Characters that show as nothing, skipped wherever they stand as if they were not there:
// control characters other than tab and the line breaks, the soft hyphen, the combining
// grapheme joiner, the Hangul and Khmer fillers, the Mongolian free variation selectors and
// vowel separator, the zero-width spaces and joiners, the left-to-right mark, the word joiner
// and invisible operators, the deprecated format characters, the variation selectors, the byte
// order mark and the tags: every format or ignorable character that leaves the order in which
// the other characters are shown as it is.
bool showsAsNothing(char32_t c) {
    if (c < 0x20) {
        return c != '\t' && !(c >= 0x0A && c <= 0x0D);
    }
    if (c < 0x7F) {
        return false;
    }
    if (c <= 0x9F) {
        return c != 0x85;  // DEL and the C1 controls, but not the next-line break
    }
    switch (c) {
        case 0x00AD:  // soft hyphen
        case 0x034F:  // combining grapheme joiner
        case 0x115F:  // Hangul fillers
        case 0x1160:
        case 0x3164:
        case 0xFFA0:
        case 0x17B4:  // Khmer inherent vowels
        case 0x17B5:
        case 0xFEFF:  // byte order mark, zero-width no-break space
        case 0xE0001:
            return true;
        default:
            break;
    }
    return (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200E) ||
           (c >= 0x2060 && c <= 0x2064) || (c >= 0x206A && c <= 0x206F) ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1BCA0 && c <= 0x1BCA3) ||
           (c >= 0x1D173 && c <= 0x1D17A) || (c >= 0xE0020 && c <= 0xE007F) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

// Characters that show as a gap: the space separators (category Zs), tab, the line breaks and
// the line and paragraph separators, which a one-line box shows as a space. A gap is skipped,
// but it may stand between the digits of a figure only to group them by three.
bool showsAsGap(char32_t c) {
    return c == ' ' || c == '\t' || (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0xA0 ||
           c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

// The line breaks a spreadsheet puts between two cells, and a document between two lines.
bool isLineBreak(char32_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85;
}

// Characters next to which a box may show the digits in another order than they are read:
// the directional embeddings, overrides and isolates, the right-to-left and Arabic letter marks
// and the letters of the right-to-left scripts. Between two of them the bidirectional algorithm
// reverses the runs of digits: "12", RLM, "34", RLM, "56" shows as 125634.
bool reordersDisplay(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200F ||
           c == 0x061C || (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFE) || (c >= 0x10800 && c <= 0x10FFF) ||
           (c >= 0x1E800 && c <= 0x1EFFF);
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

    /// Sets the power of ten the digits are multiplied by, as an exponent written after them.
    void setPower(std::int64_t power) {
        m_exponent = std::clamp(power, -kExponentCap, kExponentCap);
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

// The end of the text, for AmountCursor::code.
constexpr char32_t kEnd = 0xFFFF'FFFE;

// Walks an amount text as the reader sees it: commas (full-width ones too) and the characters
// that show as nothing are not there; gaps are skipped, and noted; full-width forms, the
// ideographic full stop and U+2212 read as their ASCII counterparts.
class AmountCursor {
public:
    explicit AmountCursor(std::string_view text) : m_text(text) { settle(); }

    /// The current character, kEnd at the end, kInvalid at a byte that begins no character.
    char32_t code() const { return m_code; }

    /// Whether a gap stands between the character before and this one.
    bool afterGap() const { return m_afterGap; }

    /// Whether a gap or a comma stands between the character before and this one: between
    /// digits either may only group them by three, "3,000,000", or it parts two numbers.
    bool afterSeparator() const { return m_afterGap || m_afterComma; }

    void advance() {
        m_pos += m_length;
        settle();
    }

private:
    void settle() {
        m_afterGap = false;
        m_afterComma = false;
        while (m_pos < m_text.size()) {
            const CodePoint decoded = codePointAt(m_text, m_pos);
            const char ascii = asciiReading(decoded.value);
            if (isPlainVisible(decoded.value) && ascii != ',') {
                m_code = ascii == kOther ? decoded.value : static_cast<char32_t>(ascii);
                m_length = decoded.length;
                return;
            }
            if (showsAsGap(decoded.value)) {
                m_afterGap = true;
            } else if (ascii == ',') {
                m_afterComma = true;
            } else if (!showsAsNothing(decoded.value)) {
                m_code = ascii == kOther ? decoded.value : static_cast<char32_t>(ascii);
                m_length = decoded.length;
                return;
            }
            m_pos += decoded.length;
        }
        m_code = kEnd;
        m_length = 0;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_length = 0;
    char32_t m_code = kEnd;
    bool m_afterGap = false;
    bool m_afterComma = false;
};

bool isAsciiDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

// The value of a Chinese numeral, ordinary or capital (大写), simplified or traditional, or -1.
int chineseDigit(char32_t c) {
    switch (c) {
        case 0x96F6:  // 零
        case 0x3007:  // 〇
            return 0;
        case 0x4E00:  // 一
        case 0x58F9:  // 壹
            return 1;
        case 0x4E8C:  // 二
        case 0x8D30:  // 贰
        case 0x8CB3:  // 貳
        case 0x4E24:  // 两
        case 0x5169:  // 兩
            return 2;
        case 0x4E09:  // 三
        case 0x53C1:  // 叁
        case 0x53C3:  // 參
        case 0x53C4:  // 叄
            return 3;
        case 0x56DB:  // 四
        case 0x8086:  // 肆
            return 4;
        case 0x4E94:  // 五
        case 0x4F0D:  // 伍
            return 5;
        case 0x516D:  // 六
        case 0x9646:  // 陆
        case 0x9678:  // 陸
            return 6;
        case 0x4E03:  // 七
        case 0x67D2:  // 柒
            return 7;
        case 0x516B:  // 八
        case 0x634C:  // 捌
            return 8;
        case 0x4E5D:  // 九
        case 0x7396:  // 玖
            return 9;
        default:
            return -1;
    }
}

enum class Unit {
    None,
    Ten,
    Hundred,
    Thousand,
    TenThousand,
    HundredMillion,
    Yuan,
    Jiao,
    Fen,
    Whole
};

Unit unitOf(char32_t c) {
    switch (c) {
        case 0x5341:  // 十
        case 0x62FE:  // 拾
            return Unit::Ten;
        case 0x767E:  // 百
        case 0x4F70:  // 佰
            return Unit::Hundred;
        case 0x5343:  // 千
        case 0x4EDF:  // 仟
            return Unit::Thousand;
        case 0x4E07:  // 万
        case 0x842C:  // 萬
            return Unit::TenThousand;
        case 0x4EBF:  // 亿
        case 0x5104:  // 億
            return Unit::HundredMillion;
        case 0x5143:  // 元
        case 0x5706:  // 圆
        case 0x5713:  // 圓
            return Unit::Yuan;
        case 0x89D2:  // 角
            return Unit::Jiao;
        case 0x5206:  // 分
            return Unit::Fen;
        case 0x6574:  // 整
        case 0x6B63:  // 正
            return Unit::Whole;
        default:
            return Unit::None;
    }
}

// The power of ten a unit stands for.
int placeOf(Unit unit) {
    switch (unit) {
        case Unit::Ten:
            return 1;
        case Unit::Hundred:
            return 2;
        case Unit::Thousand:
            return 3;
        case Unit::TenThousand:
            return 4;
        case Unit::HundredMillion:
            return 8;
        case Unit::Jiao:
            return -1;
        case Unit::Fen:
            return -2;
        default:
            return 0;
    }
}

bool isChinesePoint(char32_t c) {
    return c == 0x70B9 || c == 0x9EDE;  // 点 點
}

bool isMinus(char32_t c) {
    return c == '-' || c == 0x8D1F || c == 0x8CA0;  // 负 負
}

// Whether the characters at the cursor spell `word` (ASCII letters in either case); if so, the
// cursor passes them.
bool skipWord(AmountCursor& cursor, std::u32string_view word) {
    AmountCursor ahead = cursor;
    for (const char32_t expected : word) {
        const char32_t c = ahead.code();
        const char32_t folded = c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
        if (folded != expected) {
            return false;
        }
        ahead.advance();
    }
    cursor = ahead;
    return true;
}

// Passes over every yuan sign and currency name at the cursor, and a colon after a name:
// ¥3,000,000, 人民币：壹万元整, RMB 3,000,000. They say nothing about the figure.
void skipCurrency(AmountCursor& cursor) {
    for (;;) {
        const char32_t c = cursor.code();
        if (c == 0x00A5 || c == 0xFFE5) {  // ¥ ￥
            cursor.advance();
            continue;
        }
        const bool mayBeName = c == U'人' || c == 'R' || c == 'r' || c == 'C' || c == 'c';
        if (mayBeName && (skipWord(cursor, U"人民币") || skipWord(cursor, U"人民幣") ||
                          skipWord(cursor, U"RMB") || skipWord(cursor, U"CNY"))) {
            if (cursor.code() == ':') {
                cursor.advance();
            }
            continue;
        }
        return;
    }
}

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
};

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
        skipCurrency(m_cursor);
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
            skipCurrency(m_cursor);  // "-¥5" as well as "¥-5"
        }
        Reading reading = readNumber(negative);
        if (reading.refusal || !reading.anyNumber) {
            return reading;
        }
        if (checkFigures && m_anyChinese) {
            if (const std::optional<AmountRefusal> refusal =
                    checkFiguresInBrackets(reading.value)) {
                return refused(*refusal);
            }
        }
        // Another figure after the amount is a second amount, not the rest of this one.
        if (isAsciiDigit(m_cursor.code()) || chineseDigit(m_cursor.code()) >= 0) {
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
                readChineseFigure();
                continue;
            }
            const Unit unit = unitOf(c);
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
        Figure figure;
        figure.begin = m_digits.size();
        figure.afterGap = m_cursor.afterGap();
        std::int64_t group = 0;
        bool grouped = false;
        while (isAsciiDigit(m_cursor.code())) {
            if (m_cursor.afterSeparator() && figure.integerDigits > 0) {
                // A gap or comma between digits groups them by three, "3 000 000", or it parts
                // two numbers, "3000000,10000".
                if (grouped ? group != 3 : group > 3) {
                    return AmountRefusal::SeveralNumbers;
                }
                grouped = true;
                group = 0;
            }
            m_digits.push_back(static_cast<char>(m_cursor.code()));
            ++figure.integerDigits;
            ++group;
            m_cursor.advance();
        }
        if (grouped && group != 3) {
            return AmountRefusal::SeveralNumbers;
        }
        if (m_cursor.code() == '.') {
            m_cursor.advance();
            while (isAsciiDigit(m_cursor.code())) {
                if (m_cursor.afterSeparator() && figure.fractionDigits > 0) {
                    return AmountRefusal::SeveralNumbers;
                }
                m_digits.push_back(static_cast<char>(m_cursor.code()));
                ++figure.fractionDigits;
                m_cursor.advance();
            }
        }
        figure.length = m_digits.size() - figure.begin;
        if (figure.length == 0) {
            return std::nullopt;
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
            } else {
                m_cursor = atMarker;  // a marker without digits ends the number: "2e" reads 2
            }
        }
        m_figure = figure;
        m_afterUnit = false;
        return std::nullopt;
    }

    // Chinese numerals in a row, as in 二〇二六, and decimals after 点.
    void readChineseFigure() {
        Figure figure;
        figure.begin = m_digits.size();
        figure.afterGap = m_cursor.afterGap();
        for (int digit = chineseDigit(m_cursor.code()); digit >= 0;
             digit = chineseDigit(m_cursor.code())) {
            m_digits.push_back(static_cast<char>('0' + digit));
            ++figure.integerDigits;
            m_cursor.advance();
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
                Figure one;
                one.begin = m_digits.size();
                one.length = 1;
                one.integerDigits = 1;
                one.pending = true;
                m_digits.push_back('1');
                m_figure = one;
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

    // The terms, each below the one before, put together digit by digit and converted once.
    Reading value(bool negative) {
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

    // "（小写：¥10,000.00）" after 人民币壹万元整: the figures must name the same amount.
    std::optional<AmountRefusal> checkFiguresInBrackets(double amount) {
        if (m_cursor.code() != '(') {
            return std::nullopt;
        }
        AmountCursor inside = m_cursor;
        inside.advance();
        if (!skipWord(inside, U"小写")) {
            skipWord(inside, U"小寫");
        }
        if (inside.code() == ':') {
            inside.advance();
        }
        AmountReader figures(inside);
        const Reading reading = figures.read(false);
        if (reading.refusal) {
            return reading.refusal;
        }
        if (!reading.anyNumber) {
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
};

// What the box shows, checked before it is read: a character that may reorder the display, or
// a line break with something on either side, means the figures cannot be read as shown.
std::optional<AmountRefusal> checkDisplay(std::string_view text) {
    bool content = false;
    bool breakAfterContent = false;
    std::optional<AmountRefusal> refusal;
    for (std::size_t pos = 0; pos < text.size();) {
        const CodePoint decoded = codePointAt(text, pos);
        pos += decoded.length;
        const char32_t c = decoded.value;
        if (c == ',' || c == 0xFF0C) {
            continue;  // skipped wherever they stand, as the reader skips them
        }
        if (isPlainVisible(c)) {
            content = true;
            if (breakAfterContent) {
                refusal = AmountRefusal::SeveralNumbers;
            }
            continue;
        }
        if (reordersDisplay(c)) {
            return AmountRefusal::ReorderedDisplay;
        }
        if (isLineBreak(c)) {
            breakAfterContent = content;
        } else if (!showsAsGap(c) && !showsAsNothing(c)) {
            content = true;
            if (breakAfterContent) {
                refusal = AmountRefusal::SeveralNumbers;
            }
        }
    }
    return refusal;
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

// The text without the characters around it that the amount reader skips (gaps of every kind
// and what shows as nothing: the left-to-right mark, zero-width and control characters), so
// that a percentage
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
        if (separator || !(showsAsGap(decoded.value) || showsAsNothing(decoded.value))) {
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

AmountRead parseAmountText(std::string_view text) {
    if (const std::optional<AmountRefusal> refusal = checkDisplay(text)) {
        return {0, refusal};
    }
    AmountCursor cursor(text);
    AmountReader reader(cursor);
    const Reading reading = reader.read(true);
    return {reading.value, reading.refusal};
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
