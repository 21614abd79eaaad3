// The practice window's part of a class test: START with a code typed asks who takes it, once
// per name and code, then runs exactly that test, its questions in the pupil's own order, and
// after the last one the result screen is shown.

#include "record/recordwriter.h"
#include "record/sqlitestore.h"
#include "series/klassentoets.h"
#include "series/state.h"
#include "series/toetsuitslag.h"
#include "ui/klassentoetsdialog.h"
#include "ui/leerlingdialog.h"
#include "ui/teltestform.h"

#include <QDateTime>
#include <QSettings>

namespace tellura {

namespace {

// Which attempt of this name at this code begins now: one more than the record holds, so that
// the result code of a retake differs from the first one's. Without a record, the first.
int nextAttempt(RecordWriter* record, const QString& name, const QString& code) {
    if (!record || !record->available()) return 1;
    int held = 0;
    record->withStore([&](SqliteStore& store) {
        for (const SeriesResult& s : store.classResults(code))
            held += pupilKey(s.name) == pupilKey(name) ? 1 : 0;
    });
    return held + 1;
}

} // namespace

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
    ToetsCodeVeld->setText(normalisedToetsCode(ToetsCodeVeld->text()));
    if (!askCodedPupil(encodeToets(r.keuze))) {
        activateWindow();
        ToetsCodeVeld->setFocus();
        return;
    }
    coded_ = std::move(test);
    codedOrder_ = pupilOrder(r.keuze, pupil_.name);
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
    codedAttempt_ = nextAttempt(record_, pupil_.name, encodeToets(coded_->keuze()));
    recorder_.begin(SeriesMode::Klassentoets, encodeToets(coded_->keuze()), r.keuze.nivo, pupil_,
                    coded_->count());
    codedNext_ = 0;
    ContinueButtonClick();
}

// Who takes the test: a name and a class, required, remembered for the next time; false when
// the pupil cancels or has taken this test under this name before.
bool TelTestForm::askCodedPupil(const QString& code) {
    QSettings settings(QSettings::UserScope, "Tellura", "leerling");
    const Pupil known = pupil_.name.isEmpty() ? rememberedPupil(settings) : pupil_;
    std::optional<Pupil> given;
    if (AskPupil) {
        given = AskPupil(known);
    } else {
        LeerlingDialog dialog(known, true, st_.fit.Factor, this);
        if (dialog.exec() == QDialog::Accepted) given = dialog.pupil();
    }
    if (!given) return false;
    const QString fault = pupilNameError(given->name, true) + pupilClassError(given->klas, true);
    if (!fault.isEmpty()) {
        showMessage(this, QMessageBox::Warning, "Klassentoets", fault, st_.fit.Factor);
        return false;
    }
    const Pupil who{cleanPupilText(given->name), cleanPupilText(given->klas)};
    setPupil(who);
    rememberPupil(settings, who);
    // Without a record nothing says whether this is a second attempt; the test still runs.
    if (record_ && record_->hasAttempt(who.name, code)) {
        // The name stays out of the message, as out of every message.
        showMessage(this, QMessageBox::Information, "Klassentoets",
                    QString("Met deze naam is de klassentoets %1 al gemaakt. Een klassentoets "
                            "maak je maar één keer. Moet je hem opnieuw maken? Vraag het je "
                            "docent: die kan het toestaan bij \"Uitslagen...\".")
                        .arg(code),
                    st_.fit.Factor);
        return false;
    }
    return true;
}

void TelTestForm::askCodedQuestion() {
    SeriesState& s = st_.series;
    if (codedNext_ >= coded_->count()) {
        ShowTestResult();
        return;
    }
    const int i = codedNext_++;
    const int index = codedOrder_[std::size_t(i)];
    codedItem_ = index + 1;
    // The pupil's count, and the question's number in the printed test that the result and
    // the teacher's overview use.
    s.SeriesTitle =
        kTestTitle + encodeToets(coded_->keuze()) +
        QString(", vraag %1 van %2 (nr. %3)").arg(i + 1).arg(coded_->count()).arg(codedItem_);
    setWindowTitle(s.SeriesTitle);
    coded_->ask(index, st_, *this);
    refresh();
}

void TelTestForm::ShowTestResult() {
    SeriesState& s = st_.series;
    s.SeriesRunning = false;
    codedRunning_ = false;
    s.ClassTest = codedRunning_;
    const ToetsKeuze& k = coded_->keuze();
    endRecordedSeries();
    // The outcomes as the record keeps them, so that the screen, the result code and the
    // teacher's overview say the same.
    const std::vector<Outcome> outcomes = outcomesFromText(recorder_.series().outcomes);
    const ToetsResultLines lines =
        toetsResultLines(k, pupil_, outcomes, QDateTime::currentDateTime(), codedAttempt_);
    resultLines_ = lines.all();
    InvoerPanel->hide();
    GebruikPanel->hide();
    ContinueButton->hide();
    KopImage->setImage(2 * toetsPoints(outcomes, k.nivo) >= toetsMaxPoints(k) ? SmileBitmap
                                                                              : SadBitmap);
    drawToetsResult(st_.surf, lines);
    setWindowTitle(kTestTitle + encodeToets(k) + " uitslag");
    setOwnHint("|Laat de uitslag aan je docent zien en druk op 'Einde'");
    refresh();
    EindButton->setFocus();
}

} // namespace tellura
