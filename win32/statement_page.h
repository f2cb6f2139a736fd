#pragma once

// The fee statement's pages in the Windows window: laid out by form's typesetter, measured in
// the page's faces with GDI, then drawn into one enhanced metafile per A4 page, which the
// preview, the printer and the tests play back.

#include "form/statement.h"
#include "form/statement_layout.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace win32 {

/// The page: A4 portrait with 20 mm margins all round, in millimetres.
inline constexpr int pageWidthMm = 210;
inline constexpr int pageHeightMm = 297;
inline constexpr int pageMarginMm = 20;

/// The statement's pages, each an enhanced metafile whose frame is the whole A4 page; the
/// metafiles go with it.
class StatementPages {
public:
    StatementPages() = default;
    explicit StatementPages(std::vector<HENHMETAFILE> pages) : m_pages(std::move(pages)) {}
    ~StatementPages();
    StatementPages(StatementPages&& other) noexcept : m_pages(std::move(other.m_pages)) {}
    StatementPages& operator=(StatementPages&& other) noexcept;
    StatementPages(const StatementPages&) = delete;
    StatementPages& operator=(const StatementPages&) = delete;

    /// How many pages there are; none when GDI could not make them.
    std::size_t count() const { return m_pages.size(); }
    HENHMETAFILE page(std::size_t index) const { return m_pages[index]; }

private:
    std::vector<HENHMETAFILE> m_pages;
};

/// The statement's pages as form's typesetter sets them, measured in the TrueType Song face
/// (宋体) the pages are drawn in.
std::vector<form::LaidOutPage> layOutStatement(const form::Statement& statement);

/// The pages of layOutStatement, each drawn run by run and rule by rule into a metafile made
/// for `reference` (null: the screen); texts in the Song face, which prints as text.
StatementPages drawStatement(const form::Statement& statement, HDC reference = nullptr);

/// Plays a page into `target`, scaled to fill `page` (device units) edge to edge.
void playStatement(HDC target, HENHMETAFILE metafile, const RECT& page);

/// Prints the pages on `printer`, a printer's device context, as one document named `title`,
/// each scaled to the whole sheet; into the file `output` unless it is empty (a printer on a
/// FILE: port, the PDF printer). False when the printer refused the document or a page.
bool printStatement(HDC printer, const StatementPages& pages, const std::wstring& title,
                    const std::wstring& output);

/// The "HTML Format" clipboard data of an HTML document (UTF-8) that word processors paste:
/// the header of byte offsets they read, then the document with its body's content marked as
/// the fragment. A document without a body is the fragment as a whole.
std::string clipboardHtml(const std::string& html);

}  // namespace win32
