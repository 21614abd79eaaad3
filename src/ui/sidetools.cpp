#include "ui/sidetools.h"

#include "series/series.h"
#include "ui/practicecontrols.h"
#include "ui/telregeltabel.h"

namespace tellura {

int HelpTopic(const SeriesState& s, int previousTopic) {
    if (!s.SeriesRunning) return 2;
    const int kind = s.Theme >= 1 && s.Theme <= kThemeCount ? s.VariantCounter[s.Theme] : 0;
    return themeHelpTopic(s.Theme, kind, previousTopic);
}

SideTools::SideTools(QWidget& window, const PracticeControls& controls, SeriesState& series,
                     double factor)
    : w_(window), c_(controls), series_(series), factor_(factor) {
    QObject::connect(c_.HulpTabelButton, &QPushButton::clicked, &w_,
                     [this] { HulpTabelButtonClick(); });
    QObject::connect(c_.HulpPanel, &TelregelTabel::backWanted, &w_, [this] { TerugButtonClick(); });
    QObject::connect(c_.CalcButton, &QPushButton::clicked, &w_, [this] { CalcButtonClick(); });
    QObject::connect(c_.HelpButton, &QPushButton::clicked, &w_, [this] { HelpButtonClick(); });
}

bool SideTools::shown(const QWidget* w) const {
    // The window itself may be hidden for a moment while the information screen is open.
    return w->isVisibleTo(&w_);
}

void SideTools::focusAnswerOrContinue() {
    if (shown(c_.InvoerPanel))
        c_.InvoerVeld->setFocus();
    else if (shown(c_.ContinueButton))
        c_.ContinueButton->setFocus();
}

void SideTools::focusContinueOrAnswer() {
    if (shown(c_.ContinueButton))
        c_.ContinueButton->setFocus();
    else if (shown(c_.InvoerPanel))
        c_.InvoerVeld->setFocus();
}

void SideTools::HulpTabelButtonClick() {
    c_.HulpPanel->openTable();
    c_.StatusBalk->hide();
}

void SideTools::TerugButtonClick() {
    c_.StatusBalk->show();
    QWidget* target = nullptr;
    if (shown(c_.InvoerPanel))
        target = c_.InvoerVeld;
    else if (shown(c_.ContinueButton))
        target = c_.ContinueButton;
    c_.HulpPanel->closeTable(target);
}

void SideTools::CalcButtonClick() {
    // The practice window keeps the answer field as its focus; a calculator window of its own
    // takes the keyboard until the pupil comes back.
    focusAnswerOrContinue();
    // The question, down to its answer field, and the tools on the status bar stay in sight.
    const auto onScreen = [](const QWidget* c) {
        return QRect(c->mapToGlobal(QPoint(0, 0)), c->size());
    };
    const QRect text = onScreen(c_.Tekst);
    const int questionBottom =
        shown(c_.InvoerPanel) ? onScreen(c_.InvoerPanel).bottom() : text.center().y();
    calculator_.open(
        &w_, factor_,
        {QRect(text.topLeft(), QPoint(text.right(), questionBottom)), onScreen(c_.StatusBalk)});
}

void SideTools::HelpButtonClick() {
    helpTopic_ = HelpTopic(series_, helpTopic_);
    emit helpWanted(helpTopic_);
    if (series_.SeriesRunning) focusContinueOrAnswer();
}

} // namespace tellura
