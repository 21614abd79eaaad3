#include "ui/sidetools.h"

#include "series/series.h"
#include "themes/overigetelmix.h"
#include "ui/telregeltabel.h"
#include "ui/teltestform.h"

namespace tellura {

int HelpTopic(const SeriesState& s, int previousTopic) {
    if (!s.SeriesRunning) return 2;
    if (s.Theme >= 1 && s.Theme <= 9) return 10 * s.Theme;
    if (s.Theme == kMixTheme) return 100 + s.VariantCounter[kMixTheme];
    return previousTopic;
}

SideTools::SideTools(TelTestForm& window, SeriesState& series, double factor)
    : w_(window), series_(series), factor_(factor) {
    QObject::connect(w_.HulpTabelButton, &QPushButton::clicked, &w_,
                     [this] { HulpTabelButtonClick(); });
    QObject::connect(w_.HulpPanel->TerugButton, &QPushButton::clicked, &w_,
                     [this] { TerugButtonClick(); });
    QObject::connect(w_.CalcButton, &QPushButton::clicked, &w_, [this] { CalcButtonClick(); });
    QObject::connect(w_.HelpButton, &QPushButton::clicked, &w_, [this] { HelpButtonClick(); });
}

bool SideTools::shown(const QWidget* w) const {
    // The window itself may be hidden for a moment while the information screen is open.
    return w->isVisibleTo(&w_);
}

void SideTools::focusAnswerOrContinue() {
    if (shown(w_.InvoerPanel))
        w_.InvoerVeld->setFocus();
    else if (shown(w_.ContinueButton))
        w_.ContinueButton->setFocus();
}

void SideTools::focusContinueOrAnswer() {
    if (shown(w_.ContinueButton))
        w_.ContinueButton->setFocus();
    else if (shown(w_.InvoerPanel))
        w_.InvoerVeld->setFocus();
}

void SideTools::HulpTabelButtonClick() {
    w_.HulpPanel->openTable();
    w_.StatusBalk->hide();
}

void SideTools::TerugButtonClick() {
    w_.StatusBalk->show();
    QWidget* target = nullptr;
    if (shown(w_.InvoerPanel))
        target = w_.InvoerVeld;
    else if (shown(w_.ContinueButton))
        target = w_.ContinueButton;
    w_.HulpPanel->closeTable(target);
}

void SideTools::CalcButtonClick() {
    // The practice window keeps the answer field as its focus; a calculator window of its own
    // takes the keyboard until the pupil comes back.
    focusAnswerOrContinue();
    // The question, down to its answer field, and the tools on the status bar stay in sight.
    const auto onScreen = [](const QWidget* c) {
        return QRect(c->mapToGlobal(QPoint(0, 0)), c->size());
    };
    const QRect text = onScreen(w_.Tekst);
    const int questionBottom =
        shown(w_.InvoerPanel) ? onScreen(w_.InvoerPanel).bottom() : text.center().y();
    calculator_.open(
        &w_, factor_,
        {QRect(text.topLeft(), QPoint(text.right(), questionBottom)), onScreen(w_.StatusBalk)});
}

void SideTools::HelpButtonClick() {
    helpTopic_ = HelpTopic(series_, helpTopic_);
    if (w_.OpenHelpScreen) w_.OpenHelpScreen(helpTopic_);
    if (series_.SeriesRunning) focusContinueOrAnswer();
}

} // namespace tellura
