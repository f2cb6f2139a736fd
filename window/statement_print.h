#pragma once

// Printing, in a module of its own: Qt Print Support and what it loads (the CUPS plugin) cost
// the start-up time of every run, and only the few runs that print need them.

class QString;
class QWidget;

namespace window {

class PrintablePage;

/// How a print ended.
enum class PrintOutcome { Printed, Cancelled, Failed };

/// The module's function: shows Qt's print dialog over parent and prints the page on the
/// printer chosen, with the page's own layout.
using PrintPageFunction = PrintOutcome (*)(QWidget* parent, const PrintablePage& page);

/// The name the module exports its PrintPageFunction under.
inline constexpr char printPageSymbol[] = "velqorPrintPage";

/// The module's function, loaded on the first call from the program's directory or the
/// installed module directory; null when it cannot be loaded, and then `missing` names the file.
PrintPageFunction loadPrintModule(QString& missing);

}  // namespace window
