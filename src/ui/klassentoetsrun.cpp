// The practice window's part of a class test: START with a code typed runs exactly that test,
// question by question from the code, and after the last one the result screen is shown.

#include "series/klassentoets.h"
#include "series/state.h"
#include "ui/klassentoetsdialog.h"
#include "ui/teltestform.h"

#include <QDateTime>

namespace tellura {

bool TelTestForm::codeTyped() const {
    return tag_ == kTestMode && !ToetsCodeVeld->text().trimmed().isEmpty();
}

const ThemeRegistry& TelTestForm::activeThemes() const {
    return codedRunning_ && coded_ ? coded_->themes() : themes_;
}

RandomSource& TelTestForm::activeRandom() {
    return codedRunning_ && coded_ ? coded_->random() : random_;
}

void TelTestForm::KlassentoetsButtonClick() {
    KlassentoetsDialog dialog(themes_, st_.BarBitmap, CurrentNivo(st_.series), st_.fit.Factor,
                              toetsDialog_, this);
    dialog.exec();
}

void TelTestForm::StartCodedTest() {
    SeriesState& s = st_.series;
    const ToetsCodeResult r = decodeToets(ToetsCodeVeld->text());
    QString why = r.error;
    std::unique_ptr<Klassentoets> test;
    if (r.ok) {
        test = std::make_unique<Klassentoets>(r.keuze);
        if (!test->missingThemes().empty()) why = missingThemesText(test->missingThemes());
    }
    if (!why.isEmpty()) {
        showMessage(this, QMessageBox::Warning, "Toetscode", why, st_.fit.Factor);
        activateWindow();
        ToetsCodeVeld->setFocus();
        ToetsCodeVeld->selectAll();
        return;
    }
    coded_ = std::move(test);
    ToetsCodeVeld->setText(normalisedToetsCode(ToetsCodeVeld->text()));
    // The code fixes the level; the level box shows it and cannot change it during the test.
    NivoItems[r.keuze.nivo - 1]->setChecked(true);
    NivoBoxExit();
    NivoButton->setEnabled(false);
    HulpTabelButton->show();
    CalcButton->show();
    // No help pages or worked examples during a class test; the table and calculator stay.
    HelpButton->hide();
    KeuzeBox->hide();
    NivoBox->hide();
    StartButton->hide();
    ToetsPanel->hide();
    beginSeries(s);
    ScoreLabel->setText("000 uit 000");
    codedRunning_ = true;
    s.ClassTest = codedRunning_;
    endRecordedSeries();
    recorder_.begin(SeriesMode::Klassentoets, encodeToets(coded_->keuze()), r.keuze.nivo, pupil_,
                    coded_->count());
    codedNext_ = 0;
    ContinueButtonClick();
}

void TelTestForm::askCodedQuestion() {
    SeriesState& s = st_.series;
    if (codedNext_ >= coded_->count()) {
        ShowTestResult();
        return;
    }
    const int i = codedNext_++;
    codedItem_ = i + 1;
    s.SeriesTitle = kTestTitle + encodeToets(coded_->keuze()) +
                    QString(", vraag %1 van %2").arg(i + 1).arg(coded_->count());
    setWindowTitle(s.SeriesTitle);
    coded_->ask(i, st_, *this);
    refresh();
}

void TelTestForm::ShowTestResult() {
    SeriesState& s = st_.series;
    s.SeriesRunning = false;
    codedRunning_ = false;
    s.ClassTest = codedRunning_;
    const ToetsKeuze& k = coded_->keuze();
    const int most = 2 * k.nivo * coded_->count();
    endRecordedSeries();
    resultLines_ =
        toetsResultLines(k, s.Points, s.ItemCount, coded_->count(), QDateTime::currentDateTime());
    InvoerPanel->hide();
    GebruikPanel->hide();
    ContinueButton->hide();
    KopImage->setImage(2 * s.Points >= most ? SmileBitmap : SadBitmap);
    drawToetsResult(st_.surf, resultLines_);
    setWindowTitle(kTestTitle + encodeToets(k) + " uitslag");
    setOwnHint("|Laat de uitslag aan je docent zien en druk op 'Einde'");
    refresh();
    EindButton->setFocus();
}

} // namespace tellura
