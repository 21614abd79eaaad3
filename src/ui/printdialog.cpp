#include "ui/printdialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>

namespace tellura {

namespace {

void namePdfChoice(QPrintDialog& dialog, const QString& suggested) {
    // The choice and the file's field as Qt's dialog names them; Qt's Dutch calls the choice
    // "Naar bestand afdrukken (PDF)".
    const QString qtChoice = QCoreApplication::translate("QPrintDialog", "Print to File (PDF)");
    if (auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"))) {
        for (int i = 0; i < printers->count(); ++i)
            if (printers->itemText(i) == qtChoice) printers->setItemText(i, kPdfChoice);
        printers->setAccessibleName(QStringLiteral("Printer"));
    }
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) {
        file->setText(suggested);
        file->setAccessibleName(QStringLiteral("Bestandsnaam van de PDF"));
    }
}

// Qt's dialog fills its list of printers, and on X11 the file's name, as it is shown.
class PdfChoiceNamer : public QObject {
public:
    PdfChoiceNamer(QPrintDialog& dialog, const QString& suggested)
        : QObject(&dialog), dialog_(dialog), suggested_(suggested) {
        dialog.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Show)
            namePdfChoice(dialog_, suggested_);
        return false;
    }

private:
    QPrintDialog& dialog_;
    QString suggested_;
};

} // namespace

void offerPdfChoice(QPrintDialog& dialog, const QString& suggested) {
    new PdfChoiceNamer(dialog, suggested);
}

bool askPrinter(QPrinter& printer, const QString& title, const QString& suggested,
                QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // The whole test, every time: a part of it or a selection would make another test.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    offerPdfChoice(dialog, suggested);
    return dialog.exec() == QDialog::Accepted;
}

QString quotedPrinterName(const QPrinter& printer) {
    return QLatin1Char('"') + printer.printerName() + QLatin1Char('"');
}

} // namespace tellura
