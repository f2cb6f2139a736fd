// The printing module (velqor_print): the only code that links Qt Print Support, loaded by
// loadPrintModule when the user first prints.

#include "window/statement_page.h"
#include "window/statement_print.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

extern "C" Q_DECL_EXPORT form::Outcome velqorPrintPage(QWidget* parent,
                                                       const window::PrintablePage& page,
                                                       QString& pdfFile) {
    using form::Outcome;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(page.pageLayout());
    printer.setFullPage(false);
    printer.setDocName(QStringLiteral("Velqor"));
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);  // no range, no selection
    if (dialog.exec() != QDialog::Accepted) {
        return Outcome::Cancelled;
    }
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        pdfFile = printer.outputFileName();
        return Outcome::ToPdfFile;
    }
    // The dialog may have changed the paper; the page's margins are kept.
    printer.setPageMargins(page.pageLayout().margins(), page.pageLayout().units());
    QPainter painter;
    if (!painter.begin(&printer)) {
        return Outcome::Failed;
    }
    bool printed = true;
    for (int i = 0; printed && i < page.pageCount(); ++i) {
        if (i > 0) {
            printed = printer.newPage();
        }
        if (printed) {
            page.paint(painter, printer, i);
        }
    }
    return painter.end() && printed ? Outcome::Done : Outcome::Failed;
}
