#include "calc/text_scan.h"

namespace calc::scan {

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

bool isPlainVisible(char32_t c) {
    return (c > ' ' && c < 0x7F) || (c > 0x3000 && c < 0xFB1D && c != 0x3164);
}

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

bool showsAsGap(char32_t c) {
    return c == ' ' || c == '\t' || (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0xA0 ||
           c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

bool isLineBreak(char32_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85;
}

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

bool isTemplateMark(char32_t c) {
    return c == '[' || c == ']' || c == 0x3010 || c == 0x3011 || c == 0x3016 || c == 0x3017 ||
           c == 0xFF3B || c == 0xFF3D;
}

bool isAsciiDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

void AmountCursor::settleSlowly() {
    while (m_pos < m_text.size()) {
        const CodePoint decoded = codePointAt(m_text, m_pos);
        const char ascii = asciiReading(decoded.value);
        const bool visible = isPlainVisible(decoded.value) && ascii != ',';
        if (!visible && showsAsGap(decoded.value)) {
            m_afterGap = true;
            m_afterLineBreak = m_afterLineBreak || isLineBreak(decoded.value) ||
                               decoded.value == 0x2028 || decoded.value == 0x2029;
        } else if (isTemplateMark(decoded.value)) {
            // looked through, as if the template had not been there
        } else if (ascii == ',') {
            m_afterComma = true;
            m_afterWideComma = m_afterWideComma || decoded.value == 0xFF0C;
        } else if (visible || !showsAsNothing(decoded.value)) {
            m_code = ascii == kOther ? decoded.value : static_cast<char32_t>(ascii);
            m_length = decoded.length;
            m_wide = decoded.value >= 0xFF01 && decoded.value <= 0xFF5E;
            return;
        }
        m_pos += decoded.length;
    }
    m_code = kEnd;
    m_length = 0;
}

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

}  // namespace calc::scan
