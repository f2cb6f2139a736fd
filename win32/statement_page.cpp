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

/// A point in tenths of a millimetre: 1/72 inch = 0.3528 mm.
constexpr double unitsPerPoint = 25.4 / 72 * unitsPerMm;

/// The schedule's columns, as parts of the text width: 档次, 计费额度, 费率, 本次适用.
constexpr std::array<double, 4> columnShares{0.16, 0.44, 0.26, 0.14};

struct Fonts {
    HFONT body;
    HFONT bold;
    HFONT title;
    HFONT small;
};

HFONT songFont(double points, int weight) {
    const std::wstring face = toWide(form::songFace);
    const int height = -static_cast<int>(std::lround(points * unitsPerPoint));
    return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, GB2312_CHARSET,
                       OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_ROMAN, face.c_str());
}

Fonts makeFonts() {
    return {songFont(10.5, FW_NORMAL), songFont(10.5, FW_BOLD), songFont(18, FW_BOLD),
            songFont(8, FW_NORMAL)};
}

void deleteFonts(const Fonts& fonts) {
    for (HFONT each : {fonts.body, fonts.bold, fonts.title, fonts.small}) {
        DeleteObject(each);
    }
}

/// The height a text takes wrapped to the width, or drawn there when `draw`.
int setText(HDC dc, const std::wstring& text, RECT box, UINT align, bool draw) {
    const UINT format = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | align;
    // A line broken at a space is drawn with the space at its end: the box leaves room for it,
    // so that nothing drawn reaches into the margin.
    SIZE space{};
    GetTextExtentPoint32W(dc, L" ", 1, &space);
    box.right -= space.cx;
    RECT measured = box;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, format | DT_CALCRECT);
    if (draw) {
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format);
    }
    return measured.bottom - measured.top;
}

/// Sets every line from the top of the text area; returns the height used. Draws only when
/// `draw`, so that the same code measures the page first. At a scale below 1 the logical units
/// are that much smaller, and the page that much larger in them.
int setLines(HDC dc, const form::Statement& statement, const Fonts& fonts, double scale,
             bool draw) {
    const int width = static_cast<int>(textWidth / scale);
    const int left = static_cast<int>(margin / scale);
    const int top = left;
    const int bottom = static_cast<int>((margin + textHeight) / scale);
    const int gap = static_cast<int>(1.5 * unitsPerMm);
    int y = top;
    for (const form::StatementLine& line : statement.lines) {
        const bool isTable =
            line.kind == LineKind::ScheduleHeader || line.kind == LineKind::ScheduleRow;
        if (isTable) {
            SelectObject(
                dc, line.kind == LineKind::ScheduleHeader || line.marked ? fonts.bold : fonts.body);
            if (line.kind == LineKind::ScheduleHeader) {
                y += gap;  // the table's top rule clear of the line above
            }
            int rowHeight = 0;
            int x = left;
            std::array<RECT, 4> cells{};
            for (std::size_t i = 0; i < cells.size() && i < line.cells.size(); ++i) {
                const int cellWidth = static_cast<int>(width * columnShares[i]);
                cells[i] =
                    RECT{x + unitsPerMm, y + unitsPerMm / 2, x + cellWidth - unitsPerMm, bottom};
                rowHeight = std::max(rowHeight,
                                     setText(dc, toWide(line.cells[i]), cells[i], DT_LEFT, false));
                x += cellWidth;
            }
            rowHeight += unitsPerMm;
            if (draw) {
                for (std::size_t i = 0; i < cells.size() && i < line.cells.size(); ++i) {
                    setText(dc, toWide(line.cells[i]), cells[i], DT_LEFT, true);
                }
                // The row's rules: above it, and between and around the cells.
                MoveToEx(dc, left, y, nullptr);
                LineTo(dc, left + width, y);
                MoveToEx(dc, left, y + rowHeight, nullptr);
                LineTo(dc, left + width, y + rowHeight);
                int rule = left;
                for (std::size_t i = 0; i <= cells.size(); ++i) {
                    MoveToEx(dc, std::min(rule, left + width), y, nullptr);
                    LineTo(dc, std::min(rule, left + width), y + rowHeight);
                    if (i < cells.size()) {
                        rule += static_cast<int>(width * columnShares[i]);
                    }
                }
            }
            y += rowHeight;
            continue;
        }
        HFONT font = fonts.body;
        UINT align = DT_LEFT;
        int before = gap;
        switch (line.kind) {
            case LineKind::Title:
                font = fonts.title;
                align = DT_CENTER;
                before = 0;
                break;
            case LineKind::Heading:
                font = fonts.bold;
                before = 2 * gap;
                break;
            case LineKind::Footnote:
                font = fonts.small;
                before = 3 * gap;
                break;
            case LineKind::Continuation:
                before = 0;
                break;
            default:
                break;
        }
        SelectObject(dc, font);
        y += before;
        const RECT box{left, y, left + width, bottom};
        y += setText(dc, toWide(form::lineText(line)), box, align, draw);
    }
    return y - top;
}

}  // namespace

HENHMETAFILE drawStatement(const form::Statement& statement, HDC reference) {
    // The frame is in hundredths of a millimetre; the drawing in tenths, mapped onto the
    // reference device's pixels by its size in millimetres.
    const RECT frame{0, 0, pageWidthMm * 100, pageHeightMm * 100};
    HDC dc = CreateEnhMetaFileW(reference, nullptr, &frame, L"Velqor\0司法评估费计算单\0");
    if (dc == nullptr) {
        return nullptr;
    }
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
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));

    // Measured first at full size; a statement taller than the page is set smaller, and wider
    // in proportion, so that it still fills the width.
    double scale = 1;
    const Fonts fonts = makeFonts();
    const HGDIOBJ previous = SelectObject(dc, fonts.body);
    for (int round = 0; round < 8; ++round) {
        SetWindowExtEx(dc, static_cast<int>(mmWide * unitsPerMm / scale),
                       static_cast<int>(mmHigh * unitsPerMm / scale), nullptr);
        const int height = setLines(dc, statement, fonts, scale, false);
        if (height <= textHeight / scale) {
            break;
        }
        scale *= textHeight / (height * scale);
    }
    setLines(dc, statement, fonts, scale, true);
    SelectObject(dc, previous);
    deleteFonts(fonts);
    return CloseEnhMetaFile(dc);
}

void playStatement(HDC target, HENHMETAFILE metafile, const RECT& page) {
    PlayEnhMetaFile(target, metafile, &page);
}

bool printStatement(HDC printer, HENHMETAFILE metafile, const std::wstring& title,
                    const std::wstring& output) {
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = title.c_str();
    document.lpszOutput = output.empty() ? nullptr : output.c_str();
    if (StartDocW(printer, &document) <= 0) {
        return false;
    }
    bool printed = false;
    if (StartPage(printer) > 0) {
        // The printer's page in its own units, from the printable area's corner: the
        // metafile's frame is the whole sheet, its margins included.
        const int left = GetDeviceCaps(printer, PHYSICALOFFSETX);
        const int top = GetDeviceCaps(printer, PHYSICALOFFSETY);
        const RECT sheet{-left, -top, GetDeviceCaps(printer, PHYSICALWIDTH) - left,
                         GetDeviceCaps(printer, PHYSICALHEIGHT) - top};
        playStatement(printer, metafile, sheet);
        printed = EndPage(printer) > 0;
    }
    if (!printed) {
        AbortDoc(printer);
        return false;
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
