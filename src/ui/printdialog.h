#pragma once

// Qt's print dialog, as every window of the program offers it: the printers of the computer
// and, also without any printer, "Opslaan als PDF".

#include <QPrintDialog>
#include <QPrinter>
#include <QString>

namespace tellura {

inline const QString kPdfChoice = QStringLiteral("Opslaan als PDF");

// Names Qt's own "print to a PDF file" choice "Opslaan als PDF", with `suggested` as its file,
// when the dialog is shown. Leaves the dialog as it is where Qt's dialog has no such choice.
void offerPdfChoice(QPrintDialog& dialog, const QString& suggested);

// Shows the print dialog for `printer`; false when the teacher cancels.
bool askPrinter(QPrinter& printer, const QString& title, const QString& suggested, QWidget* parent);

// The printer's name in quotes, as the messages write it.
QString quotedPrinterName(const QPrinter& printer);

} // namespace tellura
