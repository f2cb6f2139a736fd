#pragma once

// Printing, in a module of its own: Qt Print Support and what it loads (the CUPS plugin) cost
// the start-up time of every run, and only the few runs that print need them.

#include "form/statement_form.h"

class QString;
class QWidget;

namespace window {

class PrintablePage;

/// The module's function: shows Qt's print dialog over parent and prints the pages on the
/// printer chosen, with the pages' own layout: Done, Cancelled or Failed. A PDF file chosen as
/// the printer is not written here but named in `pdfFile` (ToPdfFile), so that it is written
/// as 导出 PDF… writes it, safely.
using PrintPageFunction = form::Outcome (*)(QWidget* parent, const PrintablePage& page,
                                            QString& pdfFile);

/// The name the module exports its PrintPageFunction under.
inline constexpr char printPageSymbol[] = "velqorPrintPage";

/// The module's function, loaded on the first call from the program's directory or the
/// installed module directory; null when it cannot be loaded, and then `missing` names the file.
PrintPageFunction loadPrintModule(QString& missing);

}  // namespace window
