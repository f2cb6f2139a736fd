#pragma once

// Printing, in a module of its own: Qt Print Support and what it loads (the CUPS plugin) cost
// the start-up time of every run, and only the few runs that print need them.

class QString;
class QWidget;

namespace window {

class PrintablePage;

/// How a print ended.
enum class PrintOutcome {
    Printed,
    Cancelled,
    Failed,
    ToPdfFile,  ///< the user chose to print into a PDF file, which the caller writes
};

/// The module's function: shows Qt's print dialog over parent and prints the pages on the
/// printer chosen, with the pages' own layout. A PDF file chosen as the printer is not written
/// here but named in `pdfFile`, so that it is written as 导出 PDF… writes it, safely.
using PrintPageFunction = PrintOutcome (*)(QWidget* parent, const PrintablePage& page,
                                           QString& pdfFile);

/// The name the module exports its PrintPageFunction under.
inline constexpr char printPageSymbol[] = "velqorPrintPage";

/// The module's function, loaded on the first call from the program's directory or the
/// installed module directory; null when it cannot be loaded, and then `missing` names the file.
PrintPageFunction loadPrintModule(QString& missing);

}  // namespace window
