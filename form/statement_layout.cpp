#include "form/statement_layout.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace form {
namespace {

constexpr double textLeft = pageMargin;
constexpr double textWidth = pageWidth - 2 * pageMargin;
constexpr double textTop = pageMargin;
constexpr double textBottom = pageHeight - pageMargin;

/// Room kept at a wrapped line's end: a device that sets the glyphs on its own pixel grid can
/// come out a little wider than the faces measured.
constexpr double wrapSlack = 6;
/// A line is this many times its face's size apart from the next at the least, whatever the
/// face's own height: lines on every window at the same pitch, so that pages break alike.
constexpr double leading = 1.3;
/// Space above a line of the body, a heading, the footnote; none above a continuation.
constexpr double lineGap = 3;
constexpr double headingGap = 9;
constexpr double footnoteGap = 12;
constexpr double titleGap = 6;
/// A cell's text inside its rules.
constexpr double cellInsetX = 4;
constexpr double cellInsetY = 2;
/// Space between the table and the lines above and below it.
constexpr double tableGap = 6;
/// The schedule's columns, as parts of the text width: 档次, 计费额度, 费率, 本次适用.
constexpr std::array<double, 4> columnShares{0.16, 0.44, 0.26, 0.14};

/// A text's characters, each as its code point and where its bytes start.
struct Character {
    char32_t code;
    std::size_t at;
};

std::vector<Character> charactersOf(std::string_view text) {
    std::vector<Character> characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t code = lead;
        if (lead >= 0xF0) {
            length = 4;
            code = lead & 0x07u;
        } else if (lead >= 0xE0) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xC0) {
            length = 2;
            code = lead & 0x1Fu;
        }
        length = std::min(length, text.size() - i);
        for (std::size_t k = 1; k < length; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        characters.push_back({code, i});
        i += length;
    }
    return characters;
}

bool isWide(char32_t c) {
    return c >= 0x2E80;  // Han, kana, full-width forms and CJK punctuation
}

bool isFigure(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U',' || c == U'.';
}

bool isOneOf(char32_t c, std::u32string_view set) {
    return set.find(c) != std::u32string_view::npos;
}

/// Whether a line may break between `before` and `next`: after a blank, beside a wide
/// character, but never inside a figure or between it and its unit, before closing or after
/// opening punctuation.
bool canBreakBetween(char32_t before, char32_t next) {
    if (before == U' ') {
        return next != U' ';
    }
    const bool unit = before >= U'0' && before <= U'9' && isOneOf(next, U"元万亿角分");
    if ((isFigure(before) && isFigure(next)) || unit ||
        isOneOf(next, U"，。、；：）》」』’”！？%)") || isOneOf(before, U"（《「『‘“¥(")) {
        return false;
    }
    return isWide(before) || isWide(next);
}

/// The text's lines, wrapped to `width` in the role's face.
std::vector<std::string> wrap(const FontMetrics& metrics, FontRole role, std::string_view text,
                              double width) {
    const std::vector<Character> characters = charactersOf(text);
    const std::size_t count = characters.size();
    const auto byteAt = [&](std::size_t character) {
        return character < count ? characters[character].at : text.size();
    };
    const auto fits = [&](std::size_t from, std::size_t to) {
        return metrics.width(role, text.substr(byteAt(from), byteAt(to) - byteAt(from))) <= width;
    };
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < count) {
        // The most characters that fit: by doubling, then halving the difference.
        std::size_t good = start + 1;
        std::size_t step = 1;
        while (good < count && fits(start, std::min(count, good + step))) {
            good = std::min(count, good + step);
            step *= 2;
        }
        for (step /= 2; step > 0 && good < count; step /= 2) {
            if (good + step <= count && fits(start, good + step)) {
                good += step;
            }
        }
        std::size_t end = good;
        if (end < count) {
            std::size_t at = end;
            while (at > start + 1 &&
                   !canBreakBetween(characters[at - 1].code, characters[at].code)) {
                --at;
            }
            if (!canBreakBetween(characters[at - 1].code, characters[at].code)) {
                // Nowhere to break before the line is full: a figure longer than the line goes
                // on after a group separator, anything else where it fills the line.
                at = end;
                while (at > start + 1 && characters[at - 1].code != U',') {
                    --at;
                }
                if (characters[at - 1].code != U',') {
                    at = end;
                }
            }
            end = at;
        }
        std::string line(text.substr(byteAt(start), byteAt(end) - byteAt(start)));
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = end;
        while (start < count && characters[start].code == U' ') {
            ++start;
        }
    }
    if (lines.empty()) {
        lines.emplace_back();
    }
    return lines;
}

/// Places lines on pages, opening a page when one is full.
class Typesetter {
public:
    explicit Typesetter(const FontMetrics& metrics) : m_metrics(metrics), m_pages(1) {}

    double pitch(FontRole role) const {
        return std::max(m_metrics.lineHeight(role), leading * fontPoints(role));
    }

    /// Room for `height` more below what is set on this page, else a page of its own.
    void need(double height) {
        if (m_y + height > textBottom && m_y > textTop) {
            m_pages.emplace_back();
            m_y = textTop;
        }
    }

    /// Space above the next line, but at a page's top.
    void space(double height) {
        if (m_y > textTop) {
            m_y += height;
        }
    }

    void line(const StatementLine& line) {
        FontRole role = FontRole::Body;
        RunAlign align = RunAlign::Left;
        double before = lineGap;
        double keep = 0;  // what has to go with it on its page
        switch (line.kind) {
            case LineKind::Title:
                role = FontRole::Title;
                align = RunAlign::Centre;
                before = 0;
                break;
            case LineKind::Heading:
                role = FontRole::Bold;
                before = headingGap;
                keep = pitch(FontRole::Body) + lineGap;
                break;
            case LineKind::Footnote:
                role = FontRole::Small;
                before = footnoteGap;
                break;
            case LineKind::Continuation:
                before = 0;
                break;
            default:
                break;
        }
        space(before);
        const double height = pitch(role);
        bool first = true;
        for (std::string& text : wrap(m_metrics, role, lineText(line), textWidth - wrapSlack)) {
            need(height + (first ? keep : 0));
            first = false;
            if (!text.empty()) {
                page().runs.push_back(
                    {role, textLeft, m_y, textWidth, height, std::move(text), align});
            }
            m_y += height;
        }
        if (line.kind == LineKind::Title) {
            m_y += titleGap;
        }
    }

    /// The schedule, from its header to its last row: whole on the next page when it does not
    /// fit this one's rest, its header again on each further page of a table longer than one.
    void table(const std::vector<const StatementLine*>& rows) {
        std::vector<Row> laidOut;
        double total = 0;
        for (const StatementLine* each : rows) {
            laidOut.push_back(rowOf(*each));
            total += laidOut.back().height;
        }
        space(tableGap);
        if (m_y + total > textBottom && total <= textBottom - textTop) {
            need(total);
        }
        const Row* header = nullptr;
        for (std::size_t i = 0; i < laidOut.size(); ++i) {
            const Row& row = laidOut[i];
            if (rows[i]->kind == LineKind::ScheduleHeader) {
                header = &row;
                // never alone at a page's foot: with the row after it
                const double next = i + 1 < laidOut.size() ? laidOut[i + 1].height : 0;
                need(row.height + next);
                place(row);
                continue;
            }
            const std::size_t pages = m_pages.size();
            need(row.height);
            if (m_pages.size() != pages && header != nullptr) {
                place(*header);
            }
            place(row);
        }
        m_y += tableGap;
    }

    std::vector<LaidOutPage> finish() {
        const double height = pitch(FontRole::Small);
        const double top = textBottom + (pageMargin - height) / 2;
        for (std::size_t i = 0; i < m_pages.size(); ++i) {
            m_pages[i].runs.push_back(
                {FontRole::Small, textLeft, top, textWidth, height,
                 pageNumberText(static_cast<int>(i + 1), static_cast<int>(m_pages.size())),
                 RunAlign::Centre});
        }
        return std::move(m_pages);
    }

private:
    /// A table row, wrapped into its cells, placed at no height yet.
    struct Row {
        FontRole role;
        std::array<std::vector<std::string>, columnShares.size()> cells;
        double height;
    };

    Row rowOf(const StatementLine& line) const {
        Row row{
            line.kind == LineKind::ScheduleHeader || line.marked ? FontRole::Bold : FontRole::Body,
            {},
            0};
        std::size_t lines = 1;
        for (std::size_t i = 0; i < row.cells.size() && i < line.cells.size(); ++i) {
            row.cells[i] = wrap(m_metrics, row.role, line.cells[i],
                                textWidth * columnShares[i] - 2 * cellInsetX);
            lines = std::max(lines, row.cells[i].size());
        }
        row.height = static_cast<double>(lines) * pitch(row.role) + 2 * cellInsetY;
        return row;
    }

    void place(const Row& row) {
        LaidOutPage& on = page();
        const double height = pitch(row.role);
        double x = textLeft;
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const double cellWidth = textWidth * columnShares[i];
            on.rules.push_back({x, m_y, x, m_y + row.height});
            for (std::size_t k = 0; k < row.cells[i].size(); ++k) {
                if (!row.cells[i][k].empty()) {
                    on.runs.push_back({row.role, x + cellInsetX,
                                       m_y + cellInsetY + static_cast<double>(k) * height,
                                       cellWidth - 2 * cellInsetX, height, row.cells[i][k],
                                       RunAlign::Left});
                }
            }
            x += cellWidth;
        }
        on.rules.push_back({textLeft + textWidth, m_y, textLeft + textWidth, m_y + row.height});
        on.rules.push_back({textLeft, m_y, textLeft + textWidth, m_y});
        on.rules.push_back({textLeft, m_y + row.height, textLeft + textWidth, m_y + row.height});
        m_y += row.height;
    }

    LaidOutPage& page() { return m_pages.back(); }

    const FontMetrics& m_metrics;
    std::vector<LaidOutPage> m_pages;
    double m_y = textTop;
};

bool isTableLine(const StatementLine& line) {
    return line.kind == LineKind::ScheduleHeader || line.kind == LineKind::ScheduleRow;
}

}  // namespace

double fontPoints(FontRole role) {
    switch (role) {
        case FontRole::Body:
        case FontRole::Bold:
            return 10.5;
        case FontRole::Title:
            return 18;
        case FontRole::Small:
            return 9;
    }
    return 10.5;
}

bool isBold(FontRole role) {
    return role == FontRole::Bold || role == FontRole::Title;
}

std::vector<LaidOutPage> layOutStatement(const Statement& statement, const FontMetrics& metrics) {
    Typesetter typesetter(metrics);
    const std::vector<StatementLine>& lines = statement.lines;
    for (std::size_t i = 0; i < lines.size();) {
        if (!isTableLine(lines[i])) {
            typesetter.line(lines[i++]);
            continue;
        }
        std::vector<const StatementLine*> rows;
        for (; i < lines.size() && isTableLine(lines[i]); ++i) {
            rows.push_back(&lines[i]);
        }
        typesetter.table(rows);
    }
    return typesetter.finish();
}

std::string pageText(const LaidOutPage& page) {
    std::vector<const TextRun*> runs;
    for (const TextRun& each : page.runs) {
        runs.push_back(&each);
    }
    std::stable_sort(runs.begin(), runs.end(), [](const TextRun* a, const TextRun* b) {
        return a->top != b->top ? a->top < b->top : a->left < b->left;
    });
    std::string text;
    for (const TextRun* each : runs) {
        text += each->text;
        text += '\n';
    }
    return text;
}

double PreviewZoom::factor(double fitting) const {
    switch (m_mode) {
        case Mode::Legible:
            return std::max(fitting, legible);
        case Mode::FitWidth:
            return fitting;
        case Mode::Fixed:
            return m_factor;
    }
    return fitting;
}

void PreviewZoom::zoomIn(double fitting) {
    const double now = factor(fitting);
    const auto next =
        std::find_if(steps.begin(), steps.end(), [now](double step) { return step > now + 1e-6; });
    m_factor = next != steps.end() ? *next : steps.back();
    m_mode = Mode::Fixed;
}

void PreviewZoom::zoomOut(double fitting) {
    const double now = factor(fitting);
    const auto next = std::find_if(steps.rbegin(), steps.rend(),
                                   [now](double step) { return step < now - 1e-6; });
    m_factor = next != steps.rend() ? *next : steps.front();
    m_mode = Mode::Fixed;
}

void PreviewZoom::wheel(int notches, double fitting) {
    for (int i = 0; i < notches; ++i) {
        zoomIn(fitting);
    }
    for (int i = 0; i > notches; --i) {
        zoomOut(fitting);
    }
}

void PreviewZoom::fitWidth() {
    m_mode = Mode::FitWidth;
}

bool PreviewZoom::take(KeyAction action, double fitting) {
    switch (action) {
        case KeyAction::ZoomIn:
            zoomIn(fitting);
            return true;
        case KeyAction::ZoomOut:
            zoomOut(fitting);
            return true;
        case KeyAction::FitWidth:
            fitWidth();
            return true;
        default:
            return false;
    }
}

double PreviewZoom::fittingFactor(double viewWidth, double gap, double pixelsPerPoint) {
    return std::max(0.05, (viewWidth - 2 * gap) / (pageWidth * pixelsPerPoint));
}

}  // namespace form
