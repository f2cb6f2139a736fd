#include "win32/statement_page.h"

#include "win32/utf.h"

#include "form/control_table.h"
#include "form/statement_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {
namespace {

using form::FontRole;

/// Logical units of the page: tenths of a millimetre.
constexpr int unitsPerMm = 10;

/// A point in tenths of a millimetre: 1/72 inch = 0.3528 mm.
constexpr double unitsPerPoint = 25.4 / 72 * unitsPerMm;

int units(double points) {
    return static_cast<int>(std::lround(points * unitsPerPoint));
}

/// The Song face (宋体) at a role's size, `height` logical units high (to the character).
HFONT songFont(FontRole role, int height) {
    const std::wstring face = toWide(form::songFace);
    return CreateFontW(-height, 0, 0, 0, form::isBold(role) ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                       FALSE, GB2312_CHARSET, OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN, face.c_str());
}

/// The faces of the page by role, each `unitsPerPoint` logical units a point, made once and
/// deleted with it.
class Fonts {
public:
    explicit Fonts(double unitsPerPoint) {
        for (std::size_t i = 0; i < m_fonts.size(); ++i) {
            const auto role = static_cast<FontRole>(i);
            m_fonts[i] = songFont(
                role, static_cast<int>(std::lround(form::fontPoints(role) * unitsPerPoint)));
        }
    }
    ~Fonts() {
        for (HFONT each : m_fonts) {
            DeleteObject(each);
        }
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    HFONT operator[](FontRole role) const { return m_fonts[static_cast<std::size_t>(role)]; }

private:
    std::array<HFONT, form::fontRoleCount> m_fonts{};
};

/// The page's faces measured by GDI a hundred times their size in a memory device's pixels:
/// measured on the page's own mapping, each character's advance comes back rounded to tenths
/// of a millimetre, and a long line of figures drawn wider than it measured.
class GdiMetrics final : public form::FontMetrics {
public:
    static constexpr double scale = 100;  ///< pixels a point

    GdiMetrics() : m_dc(CreateCompatibleDC(nullptr)), m_fonts(scale) {}
    ~GdiMetrics() override { DeleteDC(m_dc); }
    GdiMetrics(const GdiMetrics&) = delete;
    GdiMetrics& operator=(const GdiMetrics&) = delete;

    double width(FontRole role, std::string_view text) const override {
        SelectObject(m_dc, m_fonts[role]);
        const std::wstring wide = toWide(text);
        SIZE size{};
        GetTextExtentPoint32W(m_dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        return size.cx / scale;
    }

    double lineHeight(FontRole role) const override {
        SelectObject(m_dc, m_fonts[role]);
        TEXTMETRICW metrics{};
        GetTextMetricsW(m_dc, &metrics);
        return (metrics.tmHeight + metrics.tmExternalLeading) / scale;
    }

    /// Where each UTF-16 unit of a text ends from its start, in points.
    std::vector<double> ends(FontRole role, const std::wstring& text) const {
        SelectObject(m_dc, m_fonts[role]);
        std::vector<INT> extents(text.size());
        SIZE size{};
        int fit = 0;
        GetTextExtentExPointW(m_dc, text.c_str(), static_cast<int>(text.size()), 0, &fit,
                              extents.data(), &size);
        std::vector<double> points;
        points.reserve(extents.size());
        for (const INT each : extents) {
            points.push_back(each / scale);
        }
        return points;
    }

private:
    HDC m_dc;
    Fonts m_fonts;
};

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

/// A metafile of the page's size for the reference device, mapped as the pages are.
HDC pageMetafile(HDC reference, const wchar_t* description) {
    // The frame is in hundredths of a millimetre.
    const RECT frame{0, 0, pageWidthMm * 100, pageHeightMm * 100};
    HDC dc = CreateEnhMetaFileW(reference, nullptr, &frame, description);
    if (dc != nullptr) {
        mapPage(dc, reference);
    }
    return dc;
}

/// A run drawn with the advances it was measured with, so that it is as wide on the page as
/// the typesetter took it to be: left in its box or centred, and in the middle of its height.
void drawRun(HDC dc, const form::TextRun& run, const GdiMetrics& metrics) {
    const std::wstring text = toWide(run.text);
    const std::vector<double> ends = metrics.ends(run.role, text);
    std::vector<INT> advances;
    advances.reserve(ends.size());
    int drawn = 0;  // in the page's units, each advance rounded from where the last one ended
    for (const double end : ends) {
        const int next = units(end);
        advances.push_back(next - drawn);
        drawn = next;
    }
    const double width = ends.empty() ? 0 : ends.back();
    const double left =
        run.align == form::RunAlign::Centre ? run.left + (run.width - width) / 2 : run.left;
    const double top = run.top + (run.height - metrics.lineHeight(run.role)) / 2;
    ExtTextOutW(dc, units(left), units(top), 0, nullptr, text.c_str(),
                static_cast<UINT>(text.size()), advances.data());
}

HENHMETAFILE drawPage(const form::LaidOutPage& page, const Fonts& fonts, const GdiMetrics& metrics,
                      HDC reference) {
    HDC dc = pageMetafile(reference, L"Velqor\0司法评估费计算单\0");
    if (dc == nullptr) {
        return nullptr;
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    const HGDIOBJ previous = SelectObject(dc, fonts[FontRole::Body]);
    for (const form::TextRun& run : page.runs) {
        SelectObject(dc, fonts[run.role]);
        drawRun(dc, run, metrics);
    }
    for (const form::PageRule& rule : page.rules) {
        MoveToEx(dc, units(rule.x1), units(rule.y1), nullptr);
        LineTo(dc, units(rule.x2), units(rule.y2));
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

std::vector<form::LaidOutPage> layOutStatement(const form::Statement& statement) {
    return form::layOutStatement(statement, GdiMetrics());
}

StatementPages drawStatement(const form::Statement& statement, HDC reference) {
    const Fonts fonts(unitsPerPoint);
    const GdiMetrics metrics;
    std::vector<HENHMETAFILE> pages;
    for (const form::LaidOutPage& page : form::layOutStatement(statement, metrics)) {
        HENHMETAFILE drawn = drawPage(page, fonts, metrics, reference);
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
