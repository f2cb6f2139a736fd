#pragma once

// The fee statement's page as the Windows window sets it: drawn once with GDI into an enhanced
// metafile of one A4 page, which the preview, the printer and the tests play back.

#include "form/statement.h"

#include <windows.h>

#include <string>

namespace win32 {

/// The page: A4 portrait with 20 mm margins all round, in millimetres.
inline constexpr int pageWidthMm = 210;
inline constexpr int pageHeightMm = 297;
inline constexpr int pageMarginMm = 20;

/// The statement drawn into an enhanced metafile whose frame is the whole A4 page, every line
/// inside the margins: long lines wrap, and a statement taller than the page is set smaller to
/// fit. Texts are drawn in a TrueType Song face (宋体), which prints as text. `reference` is
/// the device the metafile is made for (null: the screen). The caller deletes it with
/// DeleteEnhMetaFile; null when GDI cannot make one.
HENHMETAFILE drawStatement(const form::Statement& statement, HDC reference = nullptr);

/// Plays the page into `target`, scaled to fill `page` (device units) edge to edge.
void playStatement(HDC target, HENHMETAFILE metafile, const RECT& page);

/// Prints the page on `printer`, a printer's device context, as one document named `title`,
/// scaled to the whole sheet; into the file `output` unless it is empty (a printer on a FILE:
/// port, the PDF printer). False when the printer refused the document or the page.
bool printStatement(HDC printer, HENHMETAFILE metafile, const std::wstring& title,
                    const std::wstring& output);

/// The "HTML Format" clipboard data of an HTML document (UTF-8) that word processors paste:
/// the header of byte offsets they read, then the document with its body's content marked as
/// the fragment. A document without a body is the fragment as a whole.
std::string clipboardHtml(const std::string& html);

}  // namespace win32
