#pragma once

// What leaves the Qt statement dialog as a file: the PDF written safely, with the system's
// error code for form/ to put in words.

#include "form/statement_form.h"

class QString;

namespace window {

class StatementPage;

/// Writes the statement's pages as PDF into a temporary file beside fileName and renames it
/// over fileName once every write and the close succeeded; on failure Failed, with the
/// system's text and its FileError, and no file left.
form::Result writePdf(const StatementPage& page, const QString& fileName);

}  // namespace window
