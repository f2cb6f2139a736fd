#include "win32/statement_page.h"

#include "win32/utf.h"

#include "form/control_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {
namespace {

using form::LineKind;

/// Logical units of the page: tenths of a millimetre.
constexpr int unitsPerMm = 10;
constexpr int pageWidth = pageWidthMm * unitsPerMm;
constexpr int pageHeight = pageHeightMm * unitsPerMm;
constexpr int margin = pageMarginMm * unitsPerMm;
constexpr int textWidth = pageWidth - 2 * margin;
constexpr int textHeight = pageHeight - 2 * margin;

/// Room kept at a wrapped line's end: GDI measures in the page's units, but sets the glyphs in
/// the device's pixels, where a long line can come out a little wider.
constexpr int wrapSlack = 5 * unitsPerMm;

/// A point in tenths of a millimetre: 1/72 inch = 0.3528 mm.
constexpr double unitsPerPoint = 25.4 / 72 * unitsPerMm;

/// The schedule's columns, as parts of the text width: 档次, 计费额度, 费率, 本次适用.
constexpr std::array<double, 4> columnShares{0.16, 0.44, 0.26, 0.14};

/// The faces of the page, by what they set.
enum Face { Body, Bold, Title, Small, faceCount };

HFONT songFont(double points, int weight) {
    const std::wstring face = toWide(form::songFace);
    const int height = -static_cast<int>(std::lround(points * unitsPerPoint));
    return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, GB2312_CHARSET,
                       OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_ROMAN, face.c_str());
}

/// The four faces, made once and deleted with it.
class Fonts {
public:
    Fonts()
        : m_fonts{songFont(10.5, FW_NORMAL), songFont(10.5, FW_BOLD), songFont(18, FW_BOLD),
                  songFont(8, FW_NORMAL)} {}
    ~Fonts() {
        for (HFONT each : m_fonts) {
            DeleteObject(each);
        }
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    HFONT operator[](Face face) const { return m_fonts[face]; }

private:
    std::array<HFONT, faceCount> m_fonts;
};

/// A line of text set on a page, from its top-left corner (or centred in its width).
struct Run {
    Face face;
    RECT box;
    std::wstring text;
    UINT align;
};

/// A rule of the schedule's table.
struct Rule {
    POINT from;
    POINT to;
};

/// What one page holds once laid out.
struct PageLayout {
    std::vector<Run> runs;
    std::vector<Rule> rules;
};

bool isWide(wchar_t c) {
    return c >= 0x2E80;  // Han, kana, full-width forms and CJK punctuation
}

bool isFigure(wchar_t c) {
    return (c >= L'0' && c <= L'9') || c == L',' || c == L'.';
}

/// Whether a line may break between text[at - 1] and text[at]: after a blank, beside a wide
/// character, but never inside a figure, before closing or after opening punctuation.
bool canBreakBefore(const std::wstring& text, std::size_t at) {
    constexpr std::wstring_view closing = L"，。、；：）》」』’”！？%)";
    constexpr std::wstring_view opening = L"（《「『‘“¥(";
    const wchar_t before = text[at - 1];
    const wchar_t next = text[at];
    if (before == L' ') {
        return next != L' ';
    }
    if ((isFigure(before) && isFigure(next)) || closing.find(next) != std::wstring_view::npos ||
        opening.find(before) != std::wstring_view::npos) {
        return false;
    }
    return isWide(before) || isWide(next);
}

/// The text's lines wrapped to width in the face selected into dc.
std::vector<std::wstring> wrap(HDC dc, const std::wstring& text, int width) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t rest = text.size() - start;
        int fits = 0;
        SIZE size{};
        GetTextExtentExPointW(dc, text.c_str() + start, static_cast<int>(rest), width, &fits,
                              nullptr, &size);
        std::size_t end = start + std::max<std::size_t>(1, static_cast<std::size_t>(fits));
        // What fits by the characters' advances can be wider as a run (kerning, rounding in
        // the device's pixels): the run is measured and shortened until it fits.
        while (end > start + 1 &&
               GetTextExtentPoint32W(dc, text.c_str() + start, static_cast<int>(end - start),
                                     &size) != 0 &&
               size.cx > width) {
            --end;
        }
        if (end < text.size()) {
            std::size_t at = end;
            while (at > start + 1 && !canBreakBefore(text, at)) {
                --at;
            }
            if (at == start + 1 && !canBreakBefore(text, at)) {
                // A figure longer than the line: after a group separator, else where it fills.
                at = end;
                while (at > start + 1 && text[at - 1] != L',') {
                    --at;
                }
                if (text[at - 1] != L',') {
                    at = end;
                }
            }
            end = at;
        } else {
            end = text.size();
        }
        std::wstring line = text.substr(start, end - start);
        while (!line.empty() && line.back() == L' ') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = end;
        while (start < text.size() && text[start] == L' ') {
            ++start;
        }
    }
    if (lines.empty()) {
        lines.emplace_back();
    }
    return lines;
}

/// Lays the statement out on pages of the text area, measuring in dc; every page is numbered.
std::vector<PageLayout> layOut(HDC dc, const form::Statement& statement, const Fonts& fonts) {
    const int top = margin;
    const int bottom = margin + textHeight;
    const int gap = static_cast<int>(1.5 * unitsPerMm);
    std::vector<PageLayout> pages(1);
    int y = top;
    const auto lineHeight = [&dc, &fonts](Face face) {
        SelectObject(dc, fonts[face]);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        return static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading);
    };
    const auto newPage = [&pages, &y] {
        pages.emplace_back();
        y = top;
    };
    for (const form::StatementLine& line : statement.lines) {
        const bool isTable =
            line.kind == LineKind::ScheduleHeader || line.kind == LineKind::ScheduleRow;
        if (isTable) {
            const Face face = line.kind == LineKind::ScheduleHeader || line.marked ? Bold : Body;
            const int height = lineHeight(face);
            if (line.kind == LineKind::ScheduleHeader) {
                y += gap;  // the table's top rule clear of the line above
            }
            std::array<std::vector<std::wstring>, columnShares.size()> cells;
            std::size_t rows = 1;
            for (std::size_t i = 0; i < cells.size() && i < line.cells.size(); ++i) {
                const int cellWidth = static_cast<int>(textWidth * columnShares[i]);
                cells[i] = wrap(dc, toWide(line.cells[i]), cellWidth - 2 * unitsPerMm);
                rows = std::max(rows, cells[i].size());
            }
            const int rowHeight = static_cast<int>(rows) * height + unitsPerMm;
            if (y + rowHeight > bottom && y > top) {
                newPage();
            }
            PageLayout& page = pages.back();
            int x = margin;
            for (std::size_t i = 0; i <= cells.size(); ++i) {
                page.rules.push_back({{x, y}, {x, y + rowHeight}});
                if (i == cells.size()) {
                    break;
                }
                for (std::size_t row = 0; row < cells[i].size(); ++row) {
                    const int lineTop = y + unitsPerMm / 2 + static_cast<int>(row) * height;
                    const int cellWidth = static_cast<int>(textWidth * columnShares[i]);
                    page.runs.push_back(
                        {face,
                         {x + unitsPerMm, lineTop, x + cellWidth - unitsPerMm, lineTop + height},
                         cells[i][row],
                         DT_LEFT});
                }
                x = std::min(x + static_cast<int>(textWidth * columnShares[i]), margin + textWidth);
            }
            page.rules.push_back({{margin, y}, {margin + textWidth, y}});
            page.rules.push_back({{margin, y + rowHeight}, {margin + textWidth, y + rowHeight}});
            y += rowHeight;
            continue;
        }
        Face face = Body;
        UINT align = DT_LEFT;
        int before = gap;
        switch (line.kind) {
            case LineKind::Title:
                face = Title;
                align = DT_CENTER;
                before = 0;
                break;
            case LineKind::Heading:
                face = Bold;
                before = 2 * gap;
                break;
            case LineKind::Footnote:
                face = Small;
                before = 3 * gap;
                break;
            case LineKind::Continuation:
                before = 0;
                break;
            default:
                break;
        }
        const int height = lineHeight(face);
        if (y > top) {
            y += before;
        }
        for (std::wstring& each : wrap(dc, toWide(form::lineText(line)), textWidth - wrapSlack)) {
            if (y + height > bottom && y > top) {
                newPage();
            }
            pages.back().runs.push_back(
                {face, {margin, y, margin + textWidth, y + height}, std::move(each), align});
            y += height;
        }
    }
    const int footHeight = lineHeight(Small);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const int footTop = bottom + (margin - footHeight) / 2;
        pages[i].runs.push_back(
            {Small,
             {margin, footTop, margin + textWidth, footTop + footHeight},
             toWide(form::pageNumberText(static_cast<int>(i + 1), static_cast<int>(pages.size()))),
             DT_CENTER});
    }
    return pages;
}

/// The page's mapping: tenths of a millimetre onto the reference device's pixels by its size
/// in millimetres.
void mapPage(HDC dc, HDC reference) {
    HDC device = reference != nullptr ? reference : GetDC(nullptr);
    const int pixelsWide = GetDeviceCaps(device, HORZRES);
    const int pixelsHigh = GetDeviceCaps(device, VERTRES);
    const int mmWide = GetDeviceCaps(device, HORZSIZE);
    const int mmHigh = GetDeviceCaps(device, VERTSIZE);
    if (reference == nullptr) {
        ReleaseDC(nullptr, device);
    }
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, mmWide * unitsPerMm, mmHigh * unitsPerMm, nullptr);
    SetViewportExtEx(dc, pixelsWide, pixelsHigh, nullptr);
}

HENHMETAFILE drawPage(const PageLayout& page, const Fonts& fonts, HDC reference) {
    // The frame is in hundredths of a millimetre.
    const RECT frame{0, 0, pageWidthMm * 100, pageHeightMm * 100};
    HDC dc = CreateEnhMetaFileW(reference, nullptr, &frame, L"Velqor\0司法评估费计算单\0");
    if (dc == nullptr) {
        return nullptr;
    }
    mapPage(dc, reference);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    const HGDIOBJ previous = SelectObject(dc, fonts[Body]);
    for (const Run& run : page.runs) {
        SelectObject(dc, fonts[run.face]);
        RECT box = run.box;
        DrawTextW(dc, run.text.c_str(), static_cast<int>(run.text.size()), &box,
                  DT_SINGLELINE | DT_NOPREFIX | run.align);
    }
    for (const Rule& rule : page.rules) {
        MoveToEx(dc, rule.from.x, rule.from.y, nullptr);
        LineTo(dc, rule.to.x, rule.to.y);
    }
    SelectObject(dc, previous);
    return CloseEnhMetaFile(dc);
}

}  // namespace

StatementPages::~StatementPages() {
    for (HENHMETAFILE each : m_pages) {
        DeleteEnhMetaFile(each);
    }
}

StatementPages& StatementPages::operator=(StatementPages&& other) noexcept {
    if (this != &other) {
        for (HENHMETAFILE each : m_pages) {
            DeleteEnhMetaFile(each);
        }
        m_pages = std::move(other.m_pages);
        other.m_pages.clear();
    }
    return *this;
}

StatementPages drawStatement(const form::Statement& statement, HDC reference) {
    const Fonts fonts;
    // Measured on a metafile of its own, mapped as the pages are, so that the texts measure as
    // they draw; then drawn page by page.
    const RECT frame{0, 0, pageWidthMm * 100, pageHeightMm * 100};
    HDC measure = CreateEnhMetaFileW(reference, nullptr, &frame, nullptr);
    if (measure == nullptr) {
        return {};
    }
    mapPage(measure, reference);
    const HGDIOBJ previous = SelectObject(measure, fonts[Body]);
    const std::vector<PageLayout> layout = layOut(measure, statement, fonts);
    SelectObject(measure, previous);
    DeleteEnhMetaFile(CloseEnhMetaFile(measure));
    std::vector<HENHMETAFILE> pages;
    for (const PageLayout& page : layout) {
        HENHMETAFILE drawn = drawPage(page, fonts, reference);
        if (drawn == nullptr) {
            for (HENHMETAFILE each : pages) {
                DeleteEnhMetaFile(each);
            }
            return {};
        }
        pages.push_back(drawn);
    }
    return StatementPages(std::move(pages));
}

void playStatement(HDC target, HENHMETAFILE metafile, const RECT& page) {
    PlayEnhMetaFile(target, metafile, &page);
}

bool printStatement(HDC printer, const StatementPages& pages, const std::wstring& title,
                    const std::wstring& output) {
    if (pages.count() == 0) {
        return false;
    }
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = title.c_str();
    document.lpszOutput = output.empty() ? nullptr : output.c_str();
    if (StartDocW(printer, &document) <= 0) {
        return false;
    }
    // The printer's page in its own units, from the printable area's corner: the metafile's
    // frame is the whole sheet, its margins included.
    const int left = GetDeviceCaps(printer, PHYSICALOFFSETX);
    const int top = GetDeviceCaps(printer, PHYSICALOFFSETY);
    const RECT sheet{-left, -top, GetDeviceCaps(printer, PHYSICALWIDTH) - left,
                     GetDeviceCaps(printer, PHYSICALHEIGHT) - top};
    for (std::size_t i = 0; i < pages.count(); ++i) {
        if (StartPage(printer) <= 0) {
            AbortDoc(printer);
            return false;
        }
        playStatement(printer, pages.page(i), sheet);
        if (EndPage(printer) <= 0) {
            AbortDoc(printer);
            return false;
        }
    }
    return EndDoc(printer) > 0;
}

std::string clipboardHtml(const std::string& html) {
    constexpr std::string_view startMark = "<!--StartFragment-->";
    constexpr std::string_view endMark = "<!--EndFragment-->";
    std::string document = html;
    const std::size_t bodyTag = document.find("<body");
    const std::size_t bodyOpen =
        bodyTag == std::string::npos ? std::string::npos : document.find('>', bodyTag);
    const std::size_t bodyClose = document.rfind("</body>");
    if (bodyOpen == std::string::npos || bodyClose == std::string::npos || bodyClose < bodyOpen) {
        document = std::string("<html><body>") + std::string(startMark) + html +
                   std::string(endMark) + "</body></html>";
    } else {
        document.insert(bodyClose, endMark);
        document.insert(bodyOpen + 1, startMark);
    }
    // The offsets are written as ten digits, so the header's length is known before them.
    const auto digits = [](std::size_t offset) {
        std::string text = std::to_string(offset);
        return std::string(10 - std::min<std::size_t>(10, text.size()), '0') + text;
    };
    const std::string layout =
        "Version:0.9\r\nStartHTML:0000000000\r\nEndHTML:0000000000\r\n"
        "StartFragment:0000000000\r\nEndFragment:0000000000\r\n";
    const std::size_t startHtml = layout.size();
    const std::size_t startFragment = startHtml + document.find(startMark) + startMark.size();
    const std::size_t endFragment = startHtml + document.find(endMark);
    const std::size_t endHtml = startHtml + document.size();
    return "Version:0.9\r\nStartHTML:" + digits(startHtml) + "\r\nEndHTML:" + digits(endHtml) +
           "\r\nStartFragment:" + digits(startFragment) + "\r\nEndFragment:" + digits(endFragment) +
           "\r\n" + document;
}

}  // namespace win32
