#include "ui/practicedemohost.h"

#include "ui/practicecontrols.h"

namespace tellura {

void PracticeDemoHost::showContinue() {
    c_.ContinueButton->show();
}

void PracticeDemoHost::hideContinue() {
    c_.ContinueButton->hide();
}

void PracticeDemoHost::focusContinue() {
    c_.ContinueButton->setFocus();
}

void PracticeDemoHost::showHulpTabel() {
    c_.HulpTabelButton->show();
}

void PracticeDemoHost::moveInvoer(int top) {
    c_.InvoerPanel->move(c_.InvoerPanel->x(), top);
}

void PracticeDemoHost::setInvoer(const QString& caption, const QString& hint) {
    c_.InvoerLabel->setText(caption);
    fitCaption(c_.InvoerLabel, kAnswerCaptionPixels, kAnswerCaptionMargin, factor_);
    nameAfterLabel(c_.InvoerVeld, c_.InvoerLabel);
    setHint(c_.InvoerVeld, hint);
}

void PracticeDemoHost::setInvoerText(const QString& text) {
    c_.InvoerVeld->setText(text);
}

QString PracticeDemoHost::invoerText() const {
    return c_.InvoerVeld->text();
}

void PracticeDemoHost::showInvoer() {
    c_.InvoerPanel->show();
    c_.InvoerVeld->setEnabled(true);
    w_.activateWindow();
    // A field that keeps the focus gets no enter event: its new hint is shown here.
    if (c_.InvoerVeld->hasFocus()) emit answerFieldKeptFocus();
    c_.InvoerVeld->setFocus();
    c_.InvoerVeld->selectAll();
}

void PracticeDemoHost::hideInvoer() {
    c_.InvoerPanel->hide();
}

void PracticeDemoHost::message(const QString& text, bool error) {
    showMessage(&w_, error ? QMessageBox::Critical : QMessageBox::Information,
                error ? "Fout" : "Tellura Bovenbouw", text, factor_);
}

void PracticeDemoHost::endDemo() {
    emit endWanted();
}

void PracticeDemoHost::refresh() {
    emit refreshWanted();
}

} // namespace tellura
