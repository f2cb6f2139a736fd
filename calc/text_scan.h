#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How the readers see a text: UTF-8 decoded one character at a time, each character sorted into
// what it shows as (a gap, nothing, something that may reorder the display, a visible character),
// and a cursor that walks the characters an amount is read from.
namespace calc::scan {

/// Stands for any character that has no ASCII reading, and for an invalid byte sequence.
constexpr char kOther = '\0';

/// Stands for a byte that does not begin a well-formed UTF-8 sequence.
constexpr char32_t kInvalid = 0xFFFF'FFFF;

/// The end of the text, for AmountCursor::code.
constexpr char32_t kEnd = 0xFFFF'FFFE;

/// One decoded character.
struct CodePoint {
    char32_t value;      ///< the code point, or kInvalid
    std::size_t length;  ///< bytes taken from the text: 1 for an invalid byte
};

/// Decodes the UTF-8 sequence at `pos` (pos < text.size()). An overlong form, a surrogate, a
/// stray continuation byte or a sequence cut short is one invalid byte, so that what follows it
/// is read on its own.
CodePoint codePointAt(std::string_view text, std::size_t pos);

/// Reads a character as an input method may type it: the full-width forms U+FF01–U+FF5E as
/// their ASCII counterparts, the ideographic full stop as '.', the ideographic space as ' ' and
/// U+2212 as '-'. Any other non-ASCII character, and an invalid byte, is kOther.
char asciiReading(char32_t c);

/// Printable ASCII and the run from the CJK punctuation to before the Hebrew presentation forms,
/// Chinese included: characters that are neither gaps nor invisible, and reorder nothing. Lets
/// the common characters pass the other checks in one step.
bool isPlainVisible(char32_t c);

/// Characters that show as nothing, skipped wherever they stand as if they were not there:
/// control characters other than tab and the line breaks, the soft hyphen, the combining
/// grapheme joiner, the Hangul and Khmer fillers, the Mongolian free variation selectors and
/// vowel separator, the zero-width spaces and joiners, the left-to-right mark, the word joiner
/// and invisible operators, the deprecated format characters, the variation selectors, the byte
/// order mark and the tags: every format or ignorable character that leaves the order in which
/// the other characters are shown as it is.
bool showsAsNothing(char32_t c);

/// Characters that show as a gap: the space separators (category Zs), tab, the line breaks and
/// the line and paragraph separators, which a one-line box shows as a space. A gap is skipped,
/// but it may stand between the digits of a figure only to group them by three.
bool showsAsGap(char32_t c);

/// The line breaks a spreadsheet puts between two cells, and a document between two lines.
bool isLineBreak(char32_t c);

/// Characters next to which a box may show the digits in another order than they are read:
/// the directional embeddings, overrides and isolates, the right-to-left and Arabic letter marks
/// and the letters of the right-to-left scripts. Between two of them the bidirectional algorithm
/// reverses the runs of digits: "12", RLM, "34", RLM, "56" shows as 125634.
bool reordersDisplay(char32_t c);

/// An ASCII digit 0–9.
bool isDigit(char c);

/// An ASCII digit 0–9, as the cursor reads a character.
bool isAsciiDigit(char32_t c);

/// The value of `c` as a digit in the given radix (8, 10 or 16), or -1.
int digitValue(char c, int radix);

/// A template's marks around what was filled in: [ ] 【 】 〖 〗. The reader looks through them:
/// 人民币【伍万元整】 is 人民币伍万元整, 【126.5】万元 126.5万元.
bool isTemplateMark(char32_t c);

/// Walks an amount text as the reader sees it: commas (full-width ones too), template marks and
/// the characters that show as nothing are not there; gaps are skipped, and noted; full-width
/// forms, the ideographic full stop and U+2212 read as their ASCII counterparts.
class AmountCursor {
public:
    /// A cursor at the first character of `text`, which must outlive it.
    explicit AmountCursor(std::string_view text) : m_text(text) { settle(); }

    /// The current character, kEnd at the end, kInvalid at a byte that begins no character.
    char32_t code() const { return m_code; }

    /// Whether a gap stands between the character before and this one.
    bool afterGap() const { return m_afterGap; }

    /// Whether a line break stands between the character before and this one.
    bool afterLineBreak() const { return m_afterLineBreak; }

    /// Whether a comma stands between the character before and this one.
    bool afterComma() const { return m_afterComma; }

    /// The byte offset of the current character in the text.
    std::size_t position() const { return m_pos; }

    /// Whether a gap or a comma stands between the character before and this one: between
    /// digits either may only group them by three, "3,000,000", or it parts two numbers.
    bool afterSeparator() const { return m_afterGap || m_afterComma; }

    /// Whether a full-width comma stands between the character before and this one. It groups
    /// full-width digits as an input method types them, "１，０００"; between ASCII digits it is
    /// the list's comma of a Chinese text, "500，600".
    bool afterWideComma() const { return m_afterWideComma; }

    /// Whether the current character is a full-width form read as its ASCII counterpart.
    bool isWide() const { return m_wide; }

    /// Moves to the next character the reader sees.
    void advance() {
        m_pos += m_length;
        settle();
    }

private:
    // Printable ASCII and the common CJK ideographs (U+4000–U+9FFF) are read here at once: they
    // are what amount texts are made of, and nothing about them needs the full checks. The
    // square brackets are a template's marks around what was filled in, and not there.
    void settle() {
        m_afterGap = false;
        m_afterLineBreak = false;
        m_afterComma = false;
        m_afterWideComma = false;
        m_wide = false;
        if (m_pos < m_text.size()) {
            const auto lead = static_cast<unsigned char>(m_text[m_pos]);
            if (lead > ' ' && lead < 0x7F && lead != ',' && lead != '[' && lead != ']') {
                m_code = lead;
                m_length = 1;
                return;
            }
            if (lead >= 0xE4 && lead <= 0xE9 && m_text.size() - m_pos >= 3) {
                const auto second = static_cast<unsigned char>(m_text[m_pos + 1]);
                const auto third = static_cast<unsigned char>(m_text[m_pos + 2]);
                if ((second & 0xC0u) == 0x80 && (third & 0xC0u) == 0x80) {
                    m_code = (char32_t{lead & 0x0Fu} << 12) | (char32_t{second & 0x3Fu} << 6) |
                             char32_t{third & 0x3Fu};
                    m_length = 3;
                    return;
                }
            }
        }
        settleSlowly();
    }

    void settleSlowly();

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_length = 0;
    char32_t m_code = kEnd;
    bool m_afterGap = false;
    bool m_afterLineBreak = false;
    bool m_afterComma = false;
    bool m_afterWideComma = false;
    bool m_wide = false;
};

/// Whether the characters at the cursor spell `word` (ASCII letters in either case); if so, the
/// cursor passes them.
bool skipWord(AmountCursor& cursor, std::u32string_view word);

/// The text with every full-width form, ideographic space and full stop and U+2212 replaced by
/// its ASCII reading; all other bytes are kept, so multi-byte separators still match.
std::string mapToAscii(std::string_view text);

/// The text without the characters around it that the amount reader skips (gaps of every kind
/// and what shows as nothing: the left-to-right mark, zero-width and control characters), so
/// that a percentage pasted with them reads as one typed without. A separator of the notation's
/// own stays: a leading or trailing group separator is a slip, whatever character the notation
/// takes for it.
std::string_view trimInvisible(std::string_view text, std::string_view groupSeparator);

}  // namespace calc::scan
